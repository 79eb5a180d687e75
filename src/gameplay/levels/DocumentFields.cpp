/*
 * Pairs a class name and a key with a setter that checks a value and applies it to a component.
 * The lookup scans one table, built on first use. The setters downcast the component and
 * dereference the typed value unchecked, so both must already match the entry's class, type and
 * element.
 */
#include "gameplay/levels/DocumentFields.h"

#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/MeshRenderer.h"

namespace levels {

namespace {

std::string setShape(eng::Component& c, const eng::Value& v) {
  const std::string& name = *v.as<std::string>();
  eng::MeshShape shape;
  if (!eng::MeshRenderer::shapeFromName(name, shape))
    return "unknown shape '" + name + "' (known: box, cylinder, capsule, sphere, plane)";
  static_cast<eng::MeshRenderer&>(c).shape = shape;
  return {};
}

// Passengers walk by an animator's "isWalking"; the parameters an animator offers are authored.
std::string declareBools(eng::Component& c, const eng::Value& v) {
  auto& animator = static_cast<eng::Animator&>(c);
  for (const eng::Value& name : *v.as<eng::ValueList>()) {
    const std::string& n = *name.as<std::string>();
    if (n.empty()) return "a parameter needs a name";
    // Names ahead of a refused one stay declared: ["a", "a"] declares a, then fails.
    if (animator.hasParameter(n)) return "parameter '" + n + "' is declared twice";
    animator.declareBool(n);
  }
  return {};
}

const std::vector<DocumentField>& table() {
  static const std::vector<DocumentField> fields = {
      {"MeshRenderer", "shape", eng::ValueType::String, eng::ValueType::None, setShape},
      {"Animator", "bools", eng::ValueType::List, eng::ValueType::String, declareBools},
  };
  return fields;
}

}  // namespace

const DocumentField* findDocumentField(const std::string& className, const std::string& key) {
  for (const DocumentField& f : table())
    if (key == f.key && className == f.className) return &f;
  return nullptr;
}

}  // namespace levels
