#pragma once
// Reading scene and template files (JSON with comments) into objects.
//
// Scene file:    {"objects": [ <object>, ... ]}
// Template file: <object>
// <object>:      {"name": "Car", "active": true, "layer": "Player", "tag": "Player",
//                 "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                 "template": "cars/basic",           (optional: start from a copy of a template)
//                 "components": [ {"type": "RigidBody", "enabled": true, "<field>": <value>, ...}, ... ],
//                 "children": [ <object>, ... ]}
// References in field values: {"ref": "Root/Child"} (an object of the same file), with "component": "Type" for a
// component on it (otherwise the first component of the field's type), {"template": "name"}, or null.
// A bad file is refused with one error naming the file, the place (JSON pointer) and the reason; nothing that was
// built from it is kept.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class WorldBase;

struct LoadError {
    std::string file;
    std::string place;   // JSON pointer or object path; may be "line L, column C" for syntax errors
    std::string reason;
    bool empty() const { return reason.empty(); }
    // "file: place: reason"
    std::string ToString() const;
};

class SceneLoader {
public:
    // Reads `relativePath` (below the assets folder). For a scene file fills `roots`; for a template file `roots`
    // holds the one template root. False with `error` on any fault.
    static bool LoadFile(WorldBase& world, const std::string& relativePath, bool templateFile,
                         std::vector<std::unique_ptr<SceneObject>>& roots, LoadError& error);
};

}  // namespace engine
