#include "director/DirectorSchedule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonFile.h"

namespace {

// Walks the file with the place of every value, so that a refusal names it.
class Reader {
public:
    Reader(const std::string& file, engine::LoadError& error) : file_(file), error_(error) {}

    bool Fail(const std::string& place, const std::string& reason) {
        error_ = {file_, place.empty() ? "/" : place, reason};
        return false;
    }
    bool Number(const nlohmann::json& j, const std::string& place, float lo, float hi, float& out) {
        if (!j.is_number()) return Fail(place, "expected a number, found " + engine::JsonExcerpt(j));
        const double v = j.get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) {
            return Fail(place, "must lie in [" + Short(lo) + ", " + Short(hi) + "], found " + engine::JsonExcerpt(j));
        }
        out = static_cast<float>(v);
        return true;
    }
    bool Count(const nlohmann::json& j, const std::string& place, int lo, int hi, int& out) {
        if (!j.is_number_integer()) return Fail(place, "expected a whole number, found " + engine::JsonExcerpt(j));
        const long long v = j.get<long long>();
        if (v < lo || v > hi) {
            return Fail(place, "must lie in [" + std::to_string(lo) + ", " + std::to_string(hi) + "], found " +
                                   engine::JsonExcerpt(j));
        }
        out = static_cast<int>(v);
        return true;
    }
    bool List(const nlohmann::json& j, const std::string& place, bool mayBeEmpty) {
        if (!j.is_array()) return Fail(place, "expected a list, found " + engine::JsonExcerpt(j));
        if (!mayBeEmpty && j.empty()) return Fail(place, "must not be empty");
        if (j.size() > kMaxDirectorEntries) return Fail(place, "more than " + std::to_string(kMaxDirectorEntries) + " entries");
        return true;
    }
    bool Text(const nlohmann::json& j, const std::string& place, std::string& out) {
        if (!j.is_string()) return Fail(place, "expected a text, found " + engine::JsonExcerpt(j));
        out = j.get<std::string>();
        return true;
    }
    // The index of a kind named at `place`.
    bool Kind(const nlohmann::json& j, const std::string& place, const std::vector<std::string>& names, int& out) {
        std::string name;
        if (!Text(j, place, name)) return false;
        const auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) return Fail(place, "no kind named \"" + engine::ShortText(name) + "\" in /kinds");
        out = static_cast<int>(it - names.begin());
        return true;
    }

private:
    static std::string Short(float v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
        return buffer;
    }
    const std::string& file_;
    engine::LoadError& error_;
};

constexpr float kLongest = 86400;  // a day: no run lasts longer

bool ReadWave(Reader& r, const nlohmann::json& j, const std::string& at, const DirectorSchedule& s, DirectorWave& w) {
    if (!j.is_object()) return r.Fail(at, "expected an object, found " + engine::JsonExcerpt(j));
    for (const char* key : {"at", "shape", "kind", "count"}) {
        if (!j.contains(key)) return r.Fail(at, std::string("missing \"") + key + "\"");
    }
    std::string shape;
    if (!r.Number(j["at"], at + "/at", 0, kLongest, w.at) || !r.Text(j["shape"], at + "/shape", shape)) return false;
    if (shape == "ring") w.shape = WaveShape::Ring;
    else if (shape == "stampede") w.shape = WaveShape::Stampede;
    else if (shape == "boss") w.shape = WaveShape::Boss;
    else return r.Fail(at + "/shape", "expected \"ring\", \"stampede\" or \"boss\", found " + engine::JsonExcerpt(j["shape"]));
    if (!r.Kind(j["kind"], at + "/kind", s.kindNames, w.kind)) return false;
    if (!r.Count(j["count"], at + "/count", 0, kMaxWaveCount, w.count)) return false;
    if (j.contains("escort") && !r.Kind(j["escort"], at + "/escort", s.kindNames, w.escort)) return false;
    if (w.shape == WaveShape::Boss && w.count > 0 && w.escort < 0) return r.Fail(at, "a boss wave with a count needs an \"escort\" kind");
    if (j.contains("radius") && !r.Number(j["radius"], at + "/radius", 0.5f, 200, w.radius)) return false;
    if (j.contains("distance") && !r.Number(j["distance"], at + "/distance", 0, 200, w.distance)) return false;
    if (j.contains("width") && !r.Number(j["width"], at + "/width", 0, 400, w.width)) return false;
    if (j.contains("banner") && !r.Text(j["banner"], at + "/banner", w.banner)) return false;
    return true;
}

}  // namespace

float DirectorSchedule::RateAt(float seconds) const {
    if (spawnRate.empty()) return 0;
    const float minute = std::max(0.0f, seconds) / 60;
    const size_t i = static_cast<size_t>(minute);
    if (i + 1 >= spawnRate.size()) return spawnRate.back();
    const float f = minute - static_cast<float>(i);
    return spawnRate[i] + (spawnRate[i + 1] - spawnRate[i]) * f;
}

const DirectorMix* DirectorSchedule::MixAt(float seconds) const {
    const DirectorMix* found = nullptr;
    for (const DirectorMix& m : mix) {
        if (m.from * 60 > seconds) break;
        found = &m;
    }
    return found;
}

bool ParseDirectorSchedule(const nlohmann::json& j, const std::string& file, DirectorSchedule& out,
                           engine::LoadError& error) {
    Reader r(file, error);
    if (!j.is_object()) return r.Fail("", "expected an object, found " + engine::JsonExcerpt(j));
    for (const char* key : {"kinds", "spawnRate", "mix"}) {
        if (!j.contains(key)) return r.Fail("", std::string("missing \"") + key + "\"");
    }
    DirectorSchedule s;

    const nlohmann::json& kinds = j["kinds"];
    if (!r.List(kinds, "/kinds", false)) return false;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string at = "/kinds/" + std::to_string(i);
        const nlohmann::json& k = kinds[i];
        if (!k.is_object() || !k.contains("name") || !k.contains("template")) {
            return r.Fail(at, "expected {\"name\": ..., \"template\": ...}, found " + engine::JsonExcerpt(k));
        }
        std::string name, templ;
        if (!r.Text(k["name"], at + "/name", name) || !r.Text(k["template"], at + "/template", templ)) return false;
        if (name.empty() || templ.empty()) return r.Fail(at, "a kind needs a name and a template");
        if (std::find(s.kindNames.begin(), s.kindNames.end(), name) != s.kindNames.end()) {
            return r.Fail(at + "/name", "the kind \"" + engine::ShortText(name) + "\" is named twice");
        }
        s.kindNames.push_back(name);
        s.kinds.push_back(templ);
    }

    const nlohmann::json& rate = j["spawnRate"];
    if (!r.List(rate, "/spawnRate", false)) return false;
    for (size_t i = 0; i < rate.size(); ++i) {
        float v = 0;
        if (!r.Number(rate[i], "/spawnRate/" + std::to_string(i), 0, 600, v)) return false;
        s.spawnRate.push_back(v);
    }

    const nlohmann::json& mix = j["mix"];
    if (!r.List(mix, "/mix", false)) return false;
    for (size_t i = 0; i < mix.size(); ++i) {
        const std::string at = "/mix/" + std::to_string(i);
        const nlohmann::json& m = mix[i];
        if (!m.is_object() || !m.contains("from") || !m.contains("weights") || !m["weights"].is_object()) {
            return r.Fail(at, "expected {\"from\": minute, \"weights\": {kind: share}}, found " + engine::JsonExcerpt(m));
        }
        DirectorMix step;
        if (!r.Number(m["from"], at + "/from", 0, kLongest / 60, step.from)) return false;
        if (i == 0 && step.from != 0) return r.Fail(at + "/from", "the first shares must hold from minute 0");
        if (i > 0 && step.from <= s.mix.back().from) return r.Fail(at + "/from", "must come after the step before it");
        step.weights.assign(s.kinds.size(), 0.0f);
        float total = 0;
        for (const auto& [name, weight] : m["weights"].items()) {
            int kind = 0;
            if (!r.Kind(nlohmann::json(name), at + "/weights/" + name, s.kindNames, kind)) return false;
            if (!r.Number(weight, at + "/weights/" + name, 0, 1000, step.weights[static_cast<size_t>(kind)])) return false;
            total += step.weights[static_cast<size_t>(kind)];
        }
        if (total <= 0) return r.Fail(at + "/weights", "no kind has a share above 0");
        s.mix.push_back(std::move(step));
    }

    if (j.contains("bossEvery") && !r.Number(j["bossEvery"], "/bossEvery", 0, kLongest, s.bossEvery)) return false;
    if (j.contains("bosses")) {
        if (!r.List(j["bosses"], "/bosses", true)) return false;
        for (size_t i = 0; i < j["bosses"].size(); ++i) {
            int kind = 0;
            if (!r.Kind(j["bosses"][i], "/bosses/" + std::to_string(i), s.kindNames, kind)) return false;
            s.bosses.push_back(kind);
        }
    }
    if (s.bossEvery > 0 && s.bosses.empty()) return r.Fail("/bossEvery", "bosses come every so often, but /bosses names none");
    if (j.contains("warning") && !r.Number(j["warning"], "/warning", 0, 60, s.warning)) return false;

    if (j.contains("waves")) {
        if (!r.List(j["waves"], "/waves", true)) return false;
        for (size_t i = 0; i < j["waves"].size(); ++i) {
            const std::string at = "/waves/" + std::to_string(i);
            DirectorWave w;
            if (!ReadWave(r, j["waves"][i], at, s, w)) return false;
            if (!s.waves.empty() && w.at < s.waves.back().at) return r.Fail(at + "/at", "waves must come in order of time");
            s.waves.push_back(std::move(w));
        }
    }
    out = std::move(s);
    return true;
}
