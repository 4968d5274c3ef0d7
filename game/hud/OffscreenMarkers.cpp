#include "hud/OffscreenMarkers.h"

#include <algorithm>
#include <cmath>

#include "director/RunDirector.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "pickups/Box.h"
#include "pickups/BoxC.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/LevelC.h"
#include "session/PlayerC.h"
#include "session/PlayerCharacter.h"

ENGINE_REGISTER_COMPONENT(OffscreenMarkers)

void OffscreenMarkers::Describe(engine::Fields& f) {
    f("markers", markers)("waveColor", waveColor)("bossColor", bossColor)("boxColor", boxColor);
    f("edgeInset", edgeInset).Range(0, 1000)("boxReach", boxReach).Range(0, 10000);
}

void OffscreenMarkers::Awake() {
    marks_.reserve(markers.size());
    boxTargets_.reserve(128);
    for (const auto& m : markers) {
        if (m) m->gameObject().SetActive(false);
    }
}

bool OffscreenMarkers::EdgePoint(engine::Vector3 v, engine::Vector2 size, float inset, Mark& out) {
    engine::Vector2 d{v.x - 0.5f, v.y - 0.5f};
    if (v.z > 0 && std::abs(d.x) <= 0.5f && std::abs(d.y) <= 0.5f) return false;
    if (v.z <= 0) d = -d;  // behind the camera the projection mirrors
    d *= size;
    const float length = glm::length(d);
    if (length < 1e-4f) d = {0, -1};
    const engine::Vector2 half = glm::max(size * 0.5f - engine::Vector2(inset), engine::Vector2(1));
    const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                             std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
    out.position = d * t;
    out.angle = glm::degrees(std::atan2(d.y, d.x));
    return true;
}

void OffscreenMarkers::Consider(engine::Vector3 world, engine::Color color) {
    if (marks_.size() >= markers.size()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    Mark mark;
    if (!EdgePoint(camera->WorldToViewportPoint(world), size_, edgeInset, mark)) return;
    mark.color = color;
    marks_.push_back(mark);
}

void OffscreenMarkers::LateUpdate() {
    marks_.clear();
    LevelC* level = LevelC::Instance();
    if (level && !lookedUp_) {
        lookedUp_ = true;
        boxes_ = level->gameObject().GetComponentInChildren<BoxC>();
        director_ = level->gameObject().GetComponentInChildren<RunDirector>();
    }
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>(); rect && rect->size().x > 0) size_ = rect->size();
    const PlayerC* player = level ? level->playerC.Get() : nullptr;
    const PlayerCharacter* car = player ? player->charecterC.Get() : nullptr;
    if (level && car && !car->isDeath) {
        engine::Vector3 from;
        if (const RunDirector* director = director_.Get(); director && director->ComingWave(from)) Consider(from, waveColor);
        if (const EnemysC* horde = level->enemysC.Get()) {
            for (const auto& ref : horde->bosses) {
                const EnemyCharacter* enemy = ref.Get();
                if (enemy && enemy->isBoss && enemy->helth > 0) Consider(enemy->Position(), bossColor);
            }
        }
        if (const BoxC* spawner = boxes_.Get()) {
            boxTargets_.clear();
            const engine::Vector3 p = car->Position();
            const engine::Transform& t = spawner->transform();
            for (int i = 0; i < t.childCount(); ++i) {
                const Box* box = t.GetChild(i)->gameObject().GetComponent<Box>();
                if (!box || !box->isCupClosed || !box->gameObject().activeInHierarchy()) continue;
                const float distance = glm::length(box->Position() - p);
                if (distance <= boxReach && boxTargets_.size() < boxTargets_.capacity()) boxTargets_.emplace_back(distance, box->Position());
            }
            std::sort(boxTargets_.begin(), boxTargets_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [distance, at] : boxTargets_) Consider(at, boxColor);
        }
    }
    for (size_t i = 0; i < markers.size(); ++i) {
        engine::RectTransform* marker = markers[i].Get();
        if (!marker) continue;
        const bool shown = i < marks_.size();
        if (marker->gameObject().activeSelf() != shown) marker->gameObject().SetActive(shown);
        if (!shown) continue;
        marker->SetAnchoredPosition(marks_[i].position);
        marker->transform().SetLocalEulerAngles({0, 0, marks_[i].angle});
        if (auto* image = marker->gameObject().GetComponent<engine::Image>()) image->color = marks_[i].color;
    }
}
