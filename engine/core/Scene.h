#pragma once
// Scenes and the scene list.
//
// The build list (assets/build.json) names the scene files by build index; index 0 is the root scene. Scenes are
// loaded additively and asynchronously: LoadSceneAsync returns at once and the scene appears at the end of a later
// frame; routines wait for it with `co_await WaitFor(operation)`. Unloading is asynchronous the same way.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace engine {

class WorldBase;

class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex) : name(std::move(name)), path(std::move(path)),
                                                                 buildIndex(buildIndex) {}
    const std::string name;
    const std::string path;  // file, relative to the assets folder
    const int buildIndex;
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<SceneObject>>& rootObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // Room for `count` root objects, so that objects laid at the root later (shots leaving a launcher) do not
    // grow the list.
    void ReserveRoots(size_t count) { roots_.reserve(count); }
    // Object by "Root/Child" path, or nullptr.
    SceneObject* Find(std::string_view path) const;

private:
    friend class WorldBase;
    friend class SceneList;
    friend class Transform;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool loaded_ = false;
};

// An asynchronous scene load or unload.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Empty on success; the one-line reason when the load failed (the scene is then not loaded).
    const std::string& error() const { return error_; }
    // The scene that was loaded (nullptr for unloads and failed loads).
    Scene* scene() const { return scene_; }
    Event<> completed;

private:
    friend class SceneList;
    bool done_ = false;
    std::string error_;
    Scene* scene_ = nullptr;
};

class SceneList {
public:
    explicit SceneList(WorldBase& world);
    ~SceneList();

    // Reads the build list file (JSON: {"scenes": ["scenes/root.json", ...]}); false with `error` on failure.
    bool LoadBuildList(const std::string& assetsDir, std::string& error);
    void SetBuildList(std::vector<std::string> paths) { buildList_ = std::move(paths); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }

    // Loads at once (start-up). Returns the scene, or nullptr with `error` set.
    Scene* LoadScene(int buildIndex, std::string& error);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // A new empty loaded scene (tools and tests); it becomes active when none is.
    Scene* CreateScene(std::string name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    // Loaded scenes in load order ("load position").
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* GetSceneAt(int position) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* activeScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    // Scene loads completed since start-up (counts the root scene too).
    int loadCount() const { return loadCount_; }
    // Changes whenever a scene is loaded, created or unloaded (a level change); never 0, and no two worlds
    // share a value, so a remembered value tells whether the loaded scenes are still the ones seen then.
    uint64_t generation() const { return generation_; }

    // Runs requested operations that were asked for in an earlier frame. Called by World at the end of a frame.
    void ProcessPending(int frameCount);
    void UnloadAll();

private:
    struct Pending {
        bool load;
        int buildIndex;
        Scene* scene;
        int requestFrame;
        std::shared_ptr<AsyncOperation> op;
    };
    void Unload(Scene* scene);
    void Changed();

    WorldBase& world_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<Pending> pending_;
    Scene* active_ = nullptr;
    int loadCount_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace engine
