#pragma once
// Loader entry used by the template store: `onBuilt` sees the template root after every object of the file exists
// and before fields are read, so a template may refer to itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneLoader.h"

namespace engine {

bool LoadObjectsFile(WorldBase& world, const std::string& relativePath, bool templateFile,
                     std::vector<std::unique_ptr<SceneObject>>& roots, LoadError& error,
                     const std::function<void(SceneObject&)>& onBuilt);

}  // namespace engine
