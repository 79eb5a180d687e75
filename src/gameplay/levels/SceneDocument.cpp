#include "gameplay/levels/SceneDocument.h"

#include <map>
#include <memory>
#include <set>
#include <typeindex>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "gameplay/levels/DocumentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/Colliders.h"

namespace levels {

namespace {

using eng::Object;

const std::initializer_list<std::string_view> kObjectKeys = {
    "about", "name", "prefab", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};

// Keeps the engine from waking anything until the whole tree is built and wired.
struct LifecycleHold {
  LifecycleHold() { eng::Engine::current().holdLifecycle(); }
  ~LifecycleHold() { eng::Engine::current().releaseLifecycle(); }
  LifecycleHold(const LifecycleHold&) = delete;
  LifecycleHold& operator=(const LifecycleHold&) = delete;
};

bool isReference(eng::ValueType t) { return t == eng::ValueType::Object || t == eng::ValueType::Component; }

class Builder {
 public:
  Builder(Problems& problems, std::map<const Object*, std::string>& paths, std::string prefabDir)
      : problems_(problems), paths_(paths), prefabDir_(std::move(prefabDir)) {}

  Object* build(const Json& node, const std::string& path, const std::string& file, Object* parent) {
    Object* root = create(node, path, Source{file, &problems_}, parent, nullptr);
    resolveReferences();
    return root;
  }

 private:
  // A reference field waits until every object of its document exists.
  struct PendingReference {
    eng::Component* component;
    const eng::FieldInfo* field;
    const Json* value;
    std::string path;
    Source source;
    Object* documentRoot;
  };

  // The object for `node`: a fresh one, or a prefab's copy, with the node applied on top.
  // `documentRoot` is null for the root of a document (which is then its own root).
  Object* create(const Json& node, const std::string& path, const Source& src, Object* parent, Object* documentRoot) {
    Object* o = nullptr;
    const Json* prefab = memberOf(node, "prefab");
    if (prefab) {
      if (!prefab->is_string()) {
        src.report(childPath(path, "prefab"), "expected a prefab name, got " + describe(*prefab));
      } else {
        o = instantiatePrefab(prefab->get<std::string>(), childPath(path, "prefab"), src, parent);
      }
    }
    if (!o) o = &Object::create("", parent);
    apply(node, path, src, *o, documentRoot ? *documentRoot : *o, prefab != nullptr);
    return o;
  }

  Object* instantiatePrefab(const std::string& name, const std::string& path, const Source& src, Object* parent) {
    for (const std::string& open : building_)
      if (open == name) {
        src.report(path, "prefab '" + name + "' includes itself");
        return nullptr;
      }
    const std::string file = prefabDir_ + "/" + name + ".json";
    const Json* doc = prefabDocument(file);
    if (!doc) {
      src.report(path, "prefab '" + name + "' is not usable (see " + file + ")");
      return nullptr;
    }
    Source prefabSource{file, &problems_};
    ObjectReader top(prefabSource, *doc, "", {"about", "root"});
    if (!top.require("root")) return nullptr;
    building_.push_back(name);
    Object* o = create(doc->at("root"), "/root", prefabSource, parent, nullptr);
    building_.pop_back();
    return o;
  }

  // A broken prefab's own problems are reported once, not by every level that uses it.
  const Json* prefabDocument(const std::string& file) {
    auto it = prefabs_.find(file);
    if (it == prefabs_.end()) it = prefabs_.emplace(file, readJsonFile(file, problems_, false)).first;
    return it->second.get();
  }

  void apply(const Json& node, const std::string& path, const Source& src, Object& o, Object& root, bool fromPrefab) {
    ObjectReader r(src, node, path, kObjectKeys);
    if (!r.isObject()) return;
    if (building_.empty()) paths_[&o] = path;  // objects of the outer document, not of its prefabs
    if (!fromPrefab) r.require("name");
    if (r.has("name")) {
      o.name = r.text("name", o.name);
      if (o.name.empty() || o.name.find('/') != std::string::npos)
        src.report(r.pathOf("name"), "a name must be non-empty and contain no '/'");
    }
    o.tag = r.text("tag", o.tag);
    o.layer = r.integer("layer", o.layer);
    if (r.has("position")) o.setLocalPosition(r.vec3("position", o.localPosition()));
    if (r.has("rotation")) o.setLocalEuler(r.vec3("rotation", o.localEuler()));
    if (r.has("scale")) o.setLocalScale(r.vec3("scale", o.localScale()));
    if (r.has("active")) o.setActive(r.flag("active", true));
    if (const Json* list = r.get("components")) applyComponents(*list, r.pathOf("components"), src, o, root);
    if (const Json* list = r.get("children")) applyChildren(*list, r.pathOf("children"), src, o, root);
  }

  void applyComponents(const Json& list, const std::string& path, const Source& src, Object& o, Object& root) {
    if (!list.is_array()) {
      src.report(path, "expected an array of components, got " + describe(list));
      return;
    }
    listedOfType_.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      ObjectReader c(src, list[i], path, i, {"about", "class", "fields"});
      if (!c.require("class")) continue;
      const std::string className = c.text("class", "");
      const eng::TypeInfo* type = eng::Reflection::find(className);
      if (!type) {
        src.report(c.pathOf("class"), "unknown class '" + className + "'");
        continue;
      }
      eng::Component* component = existing(o, *type, listedBefore(type));
      if (!component) {
        if (!type->create) {
          src.report(c.pathOf("class"), "class '" + className + "' cannot be made from a document");
          continue;
        }
        component = &o.attach(type->create());
      }
      if (const Json* fields = c.get("fields")) applyFields(*fields, c, *type, *component, root);
    }
  }

  // How many components of `type` the object's list named before this one (an object lists
  // few classes, so a short list is searched).
  size_t listedBefore(const eng::TypeInfo* type) {
    for (auto& [t, n] : listedOfType_)
      if (t == type) return n++;
    listedOfType_.emplace_back(type, 1);
    return 0;
  }

  // The n-th component of a class listed on an object takes the n-th one the object already
  // has from its prefab; past those, a new one is made (a body of several meshes, say). A
  // class is registered once, so its exact type says it without a look-up.
  static eng::Component* existing(const Object& o, const eng::TypeInfo& type, size_t n) {
    for (auto& c : o.components())
      if (std::type_index(typeid(*c)) == type.type && n-- == 0) return c.get();
    return nullptr;
  }

  // A field's path is put together only for a problem, or for a reference resolved later.
  void applyFields(const Json& fields, const ObjectReader& listed, const eng::TypeInfo& type,
                   eng::Component& component, Object& root) {
    const Source& src = listed.source();
    if (!fields.is_object()) {
      src.report(listed.pathOf("fields"), "expected an object of fields, got " + describe(fields));
      return;
    }
    auto at = [&](const std::string& key) { return childPath(listed.pathOf("fields"), key); };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const std::string& key = it.key();
      if (const DocumentField* extra = findDocumentField(type.name, key)) {
        std::string why;
        auto v = toValue(it.value(), extra->type, extra->element, why);
        if (v) why = extra->apply(component, *v);
        if (!why.empty()) src.report(at(key), why);
        continue;
      }
      const eng::FieldInfo* field = type.field(key);
      if (!field) {
        src.report(at(key), "unknown field '" + key + "' of class '" + type.name + "'");
        continue;
      }
      if (field->isStatic) {
        src.report(at(key), "'" + key + "' is shared by the whole class and cannot be authored on an object");
        continue;
      }
      const bool reference = isReference(field->type) ||
                             (field->type == eng::ValueType::List && isReference(field->elementType));
      if (reference) {
        pending_.push_back({&component, field, &it.value(), at(key), src, &root});
        continue;
      }
      std::string why;
      auto v = toValue(it.value(), field->type, field->elementType, why);
      if (v) why = field->set(&component, *v);
      if (!why.empty()) src.report(at(key), why);
    }
  }

  void applyChildren(const Json& list, const std::string& path, const Source& src, Object& o, Object& root) {
    if (!list.is_array()) {
      src.report(path, "expected an array of objects, got " + describe(list));
      return;
    }
    std::set<std::string_view> listed;  // the names as the document holds them
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = childPath(path, i);
      const Json& node = list[i];
      const Json* name = memberOf(node, "name");
      if (name && name->is_string()) {
        const std::string& n = name->get_ref<const std::string&>();
        if (!listed.insert(n).second) {
          src.report(childPath(at, "name"), "a second child named '" + n + "': paths would be ambiguous");
          continue;
        }
        if (Object* fromPrefab = o.child(n)) {
          apply(node, at, src, *fromPrefab, root, true);
          continue;
        }
      }
      create(node, at, src, &o, &root);
    }
  }

  void resolveReferences() {
    for (const PendingReference& p : pending_) {
      std::string why;
      eng::Value value;
      if (p.field->type == eng::ValueType::List) {
        if (!p.value->is_array()) {
          p.source.report(p.path, "expected an array of object paths, got " + describe(*p.value));
          continue;
        }
        eng::ValueList list;
        for (size_t i = 0; i < p.value->size() && why.empty(); ++i) {
          Object* target = resolve((*p.value)[i], *p.documentRoot, why);
          if (!why.empty()) why = "element " + std::to_string(i) + ": " + why;
          list.emplace_back(target);
        }
        value = eng::Value(std::move(list));
      } else if (Object* target = resolve(*p.value, *p.documentRoot, why)) {
        value = eng::Value(target);
      }
      if (why.empty()) why = p.field->set(p.component, value);
      if (!why.empty()) p.source.report(p.path, why);
    }
  }

  // null in JSON is an empty reference; a path that finds nothing is a problem.
  static Object* resolve(const Json& j, Object& root, std::string& why) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) {
      why = "expected an object path relative to the document root, got " + describe(j);
      return nullptr;
    }
    const std::string path = j.get<std::string>();
    if (path.empty() || path == ".") return &root;
    Object* target = root.find(path);
    if (!target) why = "'" + path + "' resolves to nothing below '" + root.name + "'";
    return target;
  }

  Problems& problems_;
  std::map<const Object*, std::string>& paths_;
  std::string prefabDir_;
  std::vector<PendingReference> pending_;
  std::vector<std::pair<const eng::TypeInfo*, size_t>> listedOfType_;  // of the component list being read
  std::map<std::string, std::shared_ptr<const Json>> prefabs_;
  std::vector<std::string> building_;  // prefabs being built, innermost last
};

// The nearest object with a path of its own in the document (prefab parts have none).
std::string describedAt(const Object& o, const std::map<const Object*, std::string>& paths, const std::string& fallback) {
  for (const Object* p = &o; p; p = p->parent())
    if (auto it = paths.find(p); it != paths.end()) return it->second;
  return fallback;
}

// A collider the physics world would refuse (a zero or negative size) is dropped when the level
// runs, so a brake zone or a stop without its trigger would never fire: refused here, with the
// world's own reason.
void checkColliders(const Object& o, const std::map<const Object*, std::string>& paths, const Source& src,
                    const std::string& rootPath) {
  for (const eng::Collider* c : o.getAll<eng::Collider>()) {
    std::string why;
    if (!c->makeShape(o.lossyScale(), why)) src.report(describedAt(o, paths, rootPath), c->describe() + ": " + why);
  }
  for (const auto& child : o.children()) checkColliders(*child, paths, src, rootPath);
}

}  // namespace

LoadedObjects buildObjects(const Json& node, const std::string& path, const std::string& file, Object* parent,
                           const std::string& prefabDir) {
  LoadedObjects out;
  LifecycleHold hold;
  Builder builder(out.problems, out.paths, prefabDir);
  Object* root = builder.build(node, path, file, parent);
  if (out.problems.empty()) checkColliders(*root, out.paths, Source{file, &out.problems}, path);
  if (out.problems.empty()) {
    out.root = root;
  } else {
    Object::destroy(*root);  // destroyed before the hold ends, so nothing of it ever wakes
    out.paths.clear();
  }
  return out;
}

LoadedObjects loadSceneDocument(const std::string& file, Object* parent, const std::string& prefabDir) {
  LoadedObjects out;
  auto doc = readJsonFile(file, out.problems);
  if (!doc) return out;
  const Source src{file, &out.problems};
  ObjectReader top(src, *doc, "", {"about", "root"});
  if (!top.require("root") || !out.problems.empty()) return out;
  return buildObjects(doc->at("root"), "/root", file, parent, prefabDir);
}

}  // namespace levels
