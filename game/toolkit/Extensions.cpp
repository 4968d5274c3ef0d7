/*
 * Implements static helpers that keep no state of their own between calls; the random ones also
 * advance the engine's random source. Some build on others: the sign draw goes through the boolean
 * draw, the integer remap through the float one, and the plural form through a local text
 * replacement. Null pointers, out-of-range layers and empty ranges are mostly caught at the top of
 * a function, which then gives a neutral result. WaitAll is the exception in form: a coroutine
 * that stays suspended until the routines it started have ended.
 */
#include "toolkit/Extensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;

// ---- objects ----

void Extensions::SetActive(engine::Component* component) {
    // The switch acts on the whole scene object, so the other components on it are affected as
    // well.
    if (component) component->gameObject().SetActive(true);
}
void Extensions::SetActive(engine::SceneObject* object) {
    if (object) object->SetActive(true);
}
void Extensions::SetInactive(engine::Component* component) {
    if (component) component->gameObject().SetActive(false);
}
void Extensions::SetInactive(engine::SceneObject* object) {
    if (object) object->SetActive(false);
}

// ---- vectors ----

Vector2Int Extensions::FloorToInt(Vector2 v) { return Vector2Int(glm::floor(v)); }
// Flooring comes before the conversion because a plain cast cuts towards zero: -0.5 must give -1,
// not 0.
Vector3Int Extensions::FloorToInt(Vector3 v) { return Vector3Int(glm::floor(v)); }
Vector2Int Extensions::CeilToInt(Vector2 v) { return Vector2Int(glm::ceil(v)); }
Vector3Int Extensions::CeilToInt(Vector3 v) { return Vector3Int(glm::ceil(v)); }
Vector2Int Extensions::RoundToInt(Vector2 v) { return {engine::RoundToInt(v.x), engine::RoundToInt(v.y)}; }
Vector3Int Extensions::RoundToInt(Vector3 v) {
    return {engine::RoundToInt(v.x), engine::RoundToInt(v.y), engine::RoundToInt(v.z)};
}

// ---- random ----

bool Extensions::RandomBool(float p) { return engine::Random::Range(0.0f, 1.0f) < engine::Clamp01(p); }

int Extensions::RandomSign(float p) { return RandomBool(p) ? -1 : 1; }

int Extensions::RandomRangeWithout(int min, int max, int exclusion) {
    // The range is half open, so an exclusion equal to max is already outside it and needs no
    // special draw.
    const bool excludedInside = exclusion >= min && exclusion < max;
    if (!excludedInside) return engine::Random::Range(min, max);
    if (max - min <= 1) return min;  // nothing else to pick: never loop for ever looking for one
    // Draw from one value fewer and step over the exclusion: uniform over the others.
    const int r = engine::Random::Range(min, max - 1);
    // With min 0, max 5 and exclusion 2, r is 0 to 3: 0 and 1 stay, 2 becomes 3 and 3 becomes 4.
    return r >= exclusion ? r + 1 : r;
}

engine::Color Extensions::RandomColor() {
    // Braced initialisers are evaluated left to right, so red, green and blue take successive
    // draws in that order and a seeded run repeats its colours.
    return {engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f),
            1.0f};
}

// ---- numbers and masks ----

float Extensions::Remap(float value, float oldMin, float oldMax, float newMin, float newMax) {
    // The equality test avoids a division by zero. Clamping keeps the result between the new
    // bounds, while a reversed old range still works: 15 from 20..10 gives -5 / -10 = 0.5.
    const float fraction = oldMax == oldMin ? 0.0f : engine::Clamp01((value - oldMin) / (oldMax - oldMin));
    return newMin + (newMax - newMin) * fraction;
}

int Extensions::Remap(int value, int oldMin, int oldMax, int newMin, int newMax) {
    // The float casts select the float overload; without them this would call itself. Remapping 1
    // from 0..4 to 0..10 gives 2.5, returned as 2.
    return static_cast<int>(Remap(static_cast<float>(value), static_cast<float>(oldMin), static_cast<float>(oldMax),
                                  static_cast<float>(newMin), static_cast<float>(newMax)));
}

bool Extensions::Includes(int mask, int layer) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are answered before the shift.
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}

// ---- hierarchy ----

void Extensions::SetToParent(engine::Transform& transform, engine::Transform* parent) {
    transform.SetParent(parent, true);
    // Overwrites the local position and rotation that SetParent worked out. The local scale is not
    // reset and stays as SetParent left it.
    transform.SetLocalPositionAndRotation(Vector3(0), engine::Quaternion(1, 0, 0, 0));
}

void Extensions::DestroyAllChild(engine::Transform& transform) {
    engine::WorldBase* world = transform.gameObject().world();
    if (!world) return;
    // The rising index relies on Destroy taking effect at the end of the frame: if children left
    // the list at once, the rest would shift down and every second one would be skipped.
    for (int i = 0; i < transform.childCount(); ++i) world->Destroy(&transform.GetChild(i)->gameObject());
}

int Extensions::GetParentsCount(const engine::Transform& transform) {
    int count = 0;
    // Counting begins at the parent, so a root gives 0 and its direct child 1.
    for (const engine::Transform* t = transform.parent(); t; t = t->parent()) ++count;
    return count;
}

// ---- routines ----

engine::Routine Extensions::WaitAll(engine::Component* host, std::vector<engine::Routine> routines) {
    // Holds the host by reference object and looks it up again for each start, since a routine may
    // run code that destroys it. With no host nothing starts and the wait ends at once.
    engine::Ref<engine::Component> owner(host);
    std::vector<engine::RoutineHandle> handles;
    handles.reserve(routines.size());
    for (const engine::Routine& r : routines) {
        if (engine::Component* h = owner.Get()) handles.push_back(h->StartRoutine(r));
    }
    // All routines are started before the first wait, so they run side by side: one of 2 s and one
    // of 5 s take about 5 s together, not 7.
    for (const engine::RoutineHandle& h : handles) co_await h;
}

// ---- dates ----

namespace {
// Seconds from 0001-01-01 to 1970-01-01 (719162 days).
constexpr int64_t kSecondsBeforeUnixEpoch = 62135596800LL;
}  // namespace

int64_t Extensions::InSeconds(Date date) {
    // Floor rounds towards the past also before 1970, where a cast would round towards zero: half
    // a second before the epoch counts as -1.
    const auto since = std::chrono::floor<std::chrono::seconds>(date.time_since_epoch());
    return since.count() + kSecondsBeforeUnixEpoch;
}

Extensions::Date Extensions::ConvertFromTimestamp(double seconds) {
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(seconds)));
}

int64_t Extensions::ConvertToTimestamp(Date date) {
    const double seconds = std::chrono::duration<double>(date.time_since_epoch()).count();
    return static_cast<int64_t>(std::nearbyint(seconds));  // default rounding mode: halves to even
}

std::string Extensions::FormatedDateTime(TimeSpan span, const std::string& spliter) {
    const auto total = static_cast<int64_t>(span.count());
    // The days are not wrapped, while the other parts are remainders: 90061 s splits into 1, 1, 1
    // and 1, written "1:1:01:01" because hours are never padded.
    const int64_t parts[4] = {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
    std::string out;
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        // The seconds are always written, so a zero span reads "0" rather than nothing.
        if (first && parts[i] == 0 && i < 3) continue;
        std::string number = std::to_string(parts[i]);
        // Once a part has been written, later zeros are kept, so 3600 s reads "1:00:00".
        if (!first) {
            out += spliter;
            if (i >= 2 && number.size() < 2) number.insert(0, "0");
        }
        out += number;
        first = false;
    }
    return out;
}

// ---- texts ----

std::string Extensions::Remove(const std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    // Searching for an empty part succeeds at position 0, so it is tested separately and returns
    // the text as it is.
    if (at == std::string::npos || part.empty()) return text;
    std::string out = text;
    out.erase(at, part.size());
    return out;
}

std::string Extensions::UppercaseWords(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char may hold
        // for non-ASCII bytes.
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if ((i == 0 || out[i - 1] == ' ') && std::islower(c)) out[i] = static_cast<char>(std::toupper(c));
    }
    return out;
}

std::string Extensions::RemoveNumbers(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-') out += c;
    }
    return out;
}

namespace {
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not expanded again. The pattern must not be empty, or the search would match without end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}
}  // namespace

std::string Extensions::DeclOfNum(int number, const std::string& title1, const std::string& title2,
                                  const std::string& title5, const std::string& format) {
    // Indexed by the last digit, with 5 to 9 sharing the last entry: 0 picks title5, 1 title1, 2
    // to 4 title2.
    static constexpr int kCases[6] = {2, 0, 1, 1, 1, 2};
    const std::string* titles[3] = {&title1, &title2, &title5};
    // The word form depends on the magnitude; a negative count would otherwise index outside the table.
    const int n = std::abs(number);
    const int lastTwo = n % 100;
    // The last two digits are tested first because 11 to 14 take title5 despite their last digit:
    // 12 gives title5, but 22 goes to the table and gives title2.
    const std::string& word = (lastTwo > 4 && lastTwo < 20) ? title5 : *titles[kCases[std::min(n % 10, 5)]];
    std::string out = format;
    // The number goes in first, so a word that happens to contain "{0}" is left as written.
    ReplaceAll(out, "{0}", std::to_string(number));
    ReplaceAll(out, "{1}", word);
    return out;
}

// ---- graphics ----

namespace {
// Shared by the DoBlendShape overloads, which differ only in the arguments they ignore; the
// renderer is passed on so the log entry can refer to it.
void NoBlendShapes(engine::Component* renderer) {
    engine::Log::Warning("Extensions: DoBlendShape: meshes have no blend shapes; nothing to tween", renderer);
}
}  // namespace

void Extensions::DoBlendShape(engine::Component* renderer, float, float, const engine::Curve&) {
    NoBlendShapes(renderer);
}
void Extensions::DoBlendShape(engine::Component* renderer, int, float, float, const engine::Curve&) {
    NoBlendShapes(renderer);
}
void Extensions::DoBlendShape(engine::Component* renderer, float, float, engine::Ease) { NoBlendShapes(renderer); }
void Extensions::DoBlendShape(engine::Component* renderer, int, float, float, engine::Ease) {
    NoBlendShapes(renderer);
}

void Extensions::DrawLine(Vector3, Vector3, float) { engine::Log::Info("Camera.current is null"); }
