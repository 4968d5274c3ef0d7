#include "report/TimelineJson.h"

#include <cmath>

namespace {
// Figures rounded to a tenth: the timeline is read by charts, and a full run's report stays small.
double Tenth(double v) { return std::round(v * 10) / 10; }
}  // namespace

nlohmann::json TimelineJson(const RunTimeline& timeline) {
    nlohmann::json second = nlohmann::json::array(), health = nlohmann::json::array(),
                   healed = nlohmann::json::array(), experience = nlohmann::json::array(),
                   level = nlohmann::json::array(), kills = nlohmann::json::array();
    nlohmann::json alive = nlohmann::json::object(), damage = nlohmann::json::object();
    for (const std::string& kind : timeline.kinds) alive[kind] = nlohmann::json::array();
    for (const std::string& kind : timeline.weapons) damage[kind] = nlohmann::json::array();
    for (const RunTimeline::Sample& s : timeline.samples) {
        second.push_back(s.second);
        health.push_back(Tenth(s.health));
        healed.push_back(Tenth(s.healed));
        experience.push_back(Tenth(s.experience));
        level.push_back(s.playerLevel);
        kills.push_back(s.kills);
        for (size_t k = 0; k < timeline.kinds.size() && k < kTimelineKinds; ++k) alive[timeline.kinds[k]].push_back(s.alive[k]);
        for (size_t k = 0; k < timeline.weapons.size() && k < kTimelineWeapons; ++k) {
            damage[timeline.weapons[k]].push_back(Tenth(s.damage[k]));
        }
    }
    nlohmann::json levelUps = nlohmann::json::array(), picks = nlohmann::json::array(),
                   waves = nlohmann::json::array(), bosses = nlohmann::json::array();
    for (float t : timeline.levelUps) levelUps.push_back(Tenth(t));
    for (const auto& [t, kind] : timeline.picks) picks.push_back({{"t", Tenth(t)}, {"kind", kind}});
    for (const RunTimeline::Wave& w : timeline.waves) {
        waves.push_back({{"warned", Tenth(w.warned)},
                         {"came", w.came < 0 ? nlohmann::json(nullptr) : nlohmann::json(Tenth(w.came))},
                         {"shape", w.shape}});
    }
    for (const RunTimeline::Boss& b : timeline.bosses) {
        bosses.push_back({{"came", Tenth(b.came)},
                          {"killed", b.killed < 0 ? nlohmann::json(nullptr) : nlohmann::json(Tenth(b.killed))}});
    }
    return {{"second", second},     {"alive", alive},          {"health", health},
            {"healed", healed},     {"experience", experience}, {"player_level", level},
            {"kills", kills},       {"damage_by_weapon", damage}, {"level_ups", levelUps},
            {"picks", picks},       {"waves", waves},          {"bosses", bosses}};
}
