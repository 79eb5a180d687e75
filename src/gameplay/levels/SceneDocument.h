// Scene documents: JSON that becomes scene objects through the reflection registry.
//
//   { "about": "...", "root": OBJECT }
//   OBJECT = { "name": "Stop1", "tag": "Env", "layer": 0, "active": true,
//              "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//              "prefab": "stop",            (start as a copy of prefabs/stop.json's root)
//              "components": [ { "class": "BusStop", "fields": { "busStopTypes": "Pick", ... } } ],
//              "children": [ OBJECT, ... ] }
//
// Components are made by their registered class name and their fields set by reflected name.
// A field holding objects or components takes paths relative to the document's root ("" or
// "." for the root itself, "Route/Stop1/Spot0" below it), resolved once the whole tree is
// built; inside a prefab, paths are relative to the prefab's root. An object may list several
// components of one class (a body of several meshes). On a prefab instance the n-th listed
// component of a class gets its fields set on the prefab's n-th component of that class (a new
// one past those), and a child named like one of the prefab's children is applied onto that
// child.
//
// Everything is built with the engine's lifecycle held, so every field is set before any
// `created` runs. A document with any problem leaves nothing behind: each problem is reported
// with its file, JSON pointer and reason, and the half-built tree is destroyed unwoken.
#pragma once

#include <map>
#include <string>

#include "gameplay/levels/DocumentProblem.h"
#include "gameplay/levels/DocumentValues.h"
#include "platform/engine/Object.h"

namespace levels {

struct LoadedObjects {
  eng::Object* root = nullptr;  // null when there were problems
  Problems problems;
  // Where each object was described, for rules checked on the built tree.
  std::map<const eng::Object*, std::string> paths;
  bool ok() const { return root != nullptr && problems.empty(); }
};

// Builds the object described by `node` (at JSON pointer `path` of `file`) under `parent`.
// Prefab names are looked up as `prefabDir`/NAME.json.
LoadedObjects buildObjects(const Json& node, const std::string& path, const std::string& file, eng::Object* parent,
                           const std::string& prefabDir);

// Reads a whole scene document ({"root": OBJECT}) from `file` and builds it under `parent`.
LoadedObjects loadSceneDocument(const std::string& file, eng::Object* parent, const std::string& prefabDir);

}  // namespace levels
