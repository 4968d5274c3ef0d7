#pragma once
// Designer warnings: data that loads and runs but leaves a feature dead without a word (a launcher that never
// fires, a grade outside its weapon's steps, a loot box with nothing inside). Each is told once at start-up,
// naming the file and the field; the game still runs with the data as it is.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

// "file: place: reason" lines for the objects of a loaded scene file and the templates they use, in order;
// a template's line is given once however many scenes use it (`told` keeps their names across calls).
void FindDataWarnings(engine::World& world, const std::string& sceneFile,
                      const std::vector<std::unique_ptr<engine::SceneObject>>& roots, std::vector<std::string>& told,
                      std::vector<std::string>& out);
