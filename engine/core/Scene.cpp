#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/core/detail/SceneObjectAccess.h"

namespace engine {

SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        // Several roots may share a name: for "A/B/C", each root called "A" is searched for "B/C"
        // until one has it.
        if (root->name != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Transform* t = root->transform.Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

SceneList::~SceneList() = default;

namespace {
// A scene path of the build list is relative to the data folder and stays in it.
// Longer than the system's own path limit: no such file could be opened.
constexpr size_t kMaxScenePath = 4096;

// A scene path of the build list is relative to the data folder and stays in it.
bool InsideDataFolder(const std::string& path) {
    // Backslashes are refused outright, which leaves '/' as the only separator the loop below has
    // to split on.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        // Compares whole segments: "a/../b" is refused at its second segment, while "a..b" passes.
        if (path.compare(start, slash - start, "..") == 0) return false;
        start = slash + 1;
    }
    return true;
}
}  // namespace

bool SceneList::LoadBuildList(const std::string& assetsDir, std::string& error) {
    nlohmann::json j;
    LoadError e;
    const std::string file = assetsDir + "/build.json";
    if (!ReadJsonFile(file, j, e)) {
        error = e.ToString();
        return false;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty()) {
        error = file + ": /scenes: expected a list of scene files (index 0 is the root scene)";
        return false;
    }
    std::vector<std::string> paths;
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& p = j["scenes"][i];
        if (!p.is_string()) {
            error = file + ": /scenes/" + std::to_string(i) + ": expected a file name";
            return false;
        }
        const std::string path = p.get<std::string>();
        if (path.size() > kMaxScenePath) {
            error = file + ": /scenes/" + std::to_string(i) + ": '" + ShortText(path) + "' is longer than a path may be (" +
                    std::to_string(kMaxScenePath) + " characters)";
            return false;
        }
        if (!InsideDataFolder(path)) {
            error = file + ": /scenes/" + std::to_string(i) + ": '" + path.substr(0, kMaxQuotedValue) +
                    "' must name a file inside the data folder (a relative path without ..)";
            return false;
        }
        paths.push_back(path);
    }
    buildList_ = std::move(paths);
    return true;
}

Scene* SceneList::GetSceneAt(int position) const {
    return position >= 0 && position < sceneCount() ? loaded_[static_cast<size_t>(position)].get() : nullptr;
}

Scene* SceneList::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : loaded_) {
        if (s->buildIndex == buildIndex) return s.get();
    }
    return nullptr;
}

namespace {
// Shared by every SceneList, so two lists never hold the same generation number, nor does a new
// list repeat one from an earlier list.
uint64_t gLastGeneration = 0;
}

SceneList::SceneList(WorldBase& world) : world_(world) { Changed(); }

void SceneList::Changed() { generation_ = ++gLastGeneration; }

bool SceneList::SetActiveScene(Scene* scene) {
    for (const auto& s : loaded_) {
        // Only the address is compared, so null or a scene that is not in this list returns false
        // and leaves the active scene alone.
        if (s.get() == scene) {
            active_ = scene;
            return true;
        }
    }
    return false;
}

Scene* SceneList::LoadScene(int buildIndex, std::string& error) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        error = "build list: no scene with index " + std::to_string(buildIndex);
        return nullptr;
    }
    const std::string& path = buildList_[static_cast<size_t>(buildIndex)];
    std::vector<std::unique_ptr<SceneObject>> roots;
    LoadError e;
    // Objects are read into a local list, so a failure returns before the scene list is touched.
    if (!SceneLoader::LoadFile(world_, path, false, roots, e)) {
        error = e.ToString();
        return nullptr;
    }
    std::string name = path;
    // Derives the scene name from the path: "levels/Intro.json" becomes "Intro". Only the last
    // extension is cut.
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    loaded_.push_back(std::make_unique<Scene>(name, path, buildIndex));
    Scene* scene = loaded_.back().get();
    if (!active_) active_ = scene;
    for (auto& root : roots) {
        // World, scene and activity flags are set on every root before any hook runs, since the
        // loop below relies on activeInHierarchy.
        SceneObjectAccess::SetWorldRecursive(*root, &world_);
        SceneObjectAccess::SetSceneRecursive(*root, scene);
        SceneObjectAccess::ComputeHierarchyFlags(*root, true);
        scene->roots_.push_back(std::move(root));
    }
    scene->loaded_ = true;
    ++loadCount_;
    Changed();
    // Creation hooks run once the whole scene is in place, so look-ups in them find their neighbours.
    for (size_t i = 0; i < scene->roots_.size(); ++i) {
        SceneObject& root = *scene->roots_[i];
        if (root.activeInHierarchy()) world_.OnActivated(root);
    }
    return scene;
}

Scene* SceneList::CreateScene(std::string name) {
    loaded_.push_back(std::make_unique<Scene>(std::move(name), "", -1));
    Scene* scene = loaded_.back().get();
    scene->loaded_ = true;
    if (!active_) active_ = scene;
    Changed();
    return scene;
}

std::shared_ptr<AsyncOperation> SceneList::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // The request frame is stored so that ProcessPending can hold the operation back until the
    // frame count has moved past it.
    pending_.push_back({true, buildIndex, nullptr, world_.time.frameCount, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneList::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({false, -1, scene, world_.time.frameCount, op});
    return op;
}

void SceneList::ProcessPending(int frameCount) {
    if (pending_.empty()) return;
    // Operations asked for in this frame wait for the next one; completion hooks may queue more.
    std::vector<Pending> due;
    // Due operations are moved out in request order before any of them runs, so requests queued by
    // hooks cannot disturb the list being worked through. After an erase, i already points at the
    // next item.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].requestFrame < frameCount) {
            due.push_back(std::move(pending_[i]));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (Pending& p : due) {
        if (p.load) {
            std::string error;
            Scene* s = LoadScene(p.buildIndex, error);
            if (!s) {
                p.op->error_ = error;
                Log::Error("Scenes: " + error);
            }
            p.op->scene_ = s;
        } else {
            // The scene may have gone since the request, even through an earlier operation in this
            // batch, so its address is looked up before it is used.
            const bool present = std::any_of(loaded_.begin(), loaded_.end(),
                                             [&](const auto& s) { return s.get() == p.scene; });
            if (present) {
                Unload(p.scene);
            } else {
                p.op->error_ = "the scene is not loaded";
            }
        }
        // Set on failure as well, with error_ holding the reason, and before the event is raised
        // so that its listeners see a finished operation.
        p.op->done_ = true;
        p.op->completed.Raise();
    }
}

// The scene must be in loaded_, because the iterator found below is dereferenced without a check.
void SceneList::Unload(Scene* scene) {
    // Roots last to first, each destroyed at once with its whole hierarchy.
    while (!scene->roots_.empty()) {
        SceneObject& root = *scene->roots_.back();
        const size_t before = scene->roots_.size();
        world_.DestroyNow(root);
        // Removes the root here if DestroyNow left it in the list; without this the loop would
        // never end.
        if (scene->roots_.size() == before) scene->roots_.pop_back();
    }
    scene->loaded_ = false;
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
    // Ownership moves to a local, so the Scene object lives until the function returns, after the
    // active scene and the generation are updated.
    std::unique_ptr<Scene> dying = std::move(*it);
    loaded_.erase(it);
    // The longest-loaded remaining scene takes over as the active one.
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    Changed();
}

void SceneList::UnloadAll() {
    // Queued operations are dropped before the scenes go, newest first; they are not run and their
    // completed event is not raised.
    pending_.clear();
    while (!loaded_.empty()) Unload(loaded_.back().get());
}

}  // namespace engine
