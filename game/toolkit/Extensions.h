#pragma once
// Small helpers used across the game: activation, vector and colour tweaks, integer vectors, random picks,
// remapping, layer masks, hierarchy chores, interface insets, waiting for several routines, dates and texts.
//
// Sections: [objects] [vectors] [random] [numbers and masks] [hierarchy] [interface] [routines] [dates]
// [texts] [graphics] [records].
//
// The graphics helpers are thin here: the engine has no blend shapes, readable textures or editor gizmos, so
// they log what they cannot do and return their input.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "toolkit/ColorSerializable.h"
#include "toolkit/QuaternionSerializable.h"
#include "toolkit/Vector2Serializable.h"
#include "toolkit/Vector3Serializable.h"

namespace engine {
class RectTransform;
struct Sprite;
}  // namespace engine

class Extensions {
public:
    // A point in time (UTC).
    using Date = std::chrono::system_clock::time_point;
    // A length of time in seconds; fractions are ignored where whole units are shown.
    using TimeSpan = std::chrono::duration<double>;

    // ---- [objects] ----
    // Activates or deactivates the component's (or object's) scene object; nothing for null.
    static void SetActive(engine::Component* component);
    static void SetActive(engine::SceneObject* object);
    static void SetInactive(engine::Component* component);
    static void SetInactive(engine::SceneObject* object);
    // The interface rect transform on the component's object, or nullptr.
    static engine::RectTransform* GetRectTransform(engine::Component* component);

    // ---- [vectors] ----
    // The vector with one component replaced.
    static engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    // The vector with values added.
    static engine::Vector3 AddX(engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static engine::Vector3 AddY(engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
    static engine::Vector3 AddZ(engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
    static engine::Vector3 Add(engine::Vector3 v, float x, float y, float z) { return {v.x + x, v.y + y, v.z + z}; }
    // (x, 0, y): a screen or map direction laid on the ground.
    static engine::Vector3 YtoZ(engine::Vector2 v) { return {v.x, 0, v.y}; }
    // The colour with its alpha replaced.
    static engine::Color WithAlpha(engine::Color c, float alpha) { return {c.x, c.y, c.z, alpha}; }
    // Component-wise absolute value.
    static engine::Vector2 Abs(engine::Vector2 v) { return glm::abs(v); }
    static engine::Vector3 Abs(engine::Vector3 v) { return glm::abs(v); }
    // Component-wise integer vectors; RoundToInt rounds halves to even.
    static engine::Vector2Int FloorToInt(engine::Vector2 v);
    static engine::Vector3Int FloorToInt(engine::Vector3 v);
    static engine::Vector2Int CeilToInt(engine::Vector2 v);
    static engine::Vector3Int CeilToInt(engine::Vector3 v);
    static engine::Vector2Int RoundToInt(engine::Vector2 v);
    static engine::Vector3Int RoundToInt(engine::Vector3 v);

    // ---- [random] ----
    // A uniform float in [range.x, range.y].
    static float GetRandom(engine::Vector2 range) { return engine::Random::Range(range.x, range.y); }
    // True with probability p (clamped to [0, 1]).
    static bool RandomBool(float p = 0.5f);
    // -1 with probability p (clamped to [0, 1]), otherwise 1.
    static int RandomSign(float p = 0.5f);
    // A uniform integer in [min, max) other than `exclusion`; min when no other value exists.
    static int RandomRangeWithout(int min, int max, int exclusion);
    // Random red, green and blue in [0, 1], alpha 1.
    static engine::Color RandomColor();
    // Shuffles in place with a new generator (seeded from the world's random source, so seeded runs repeat):
    // for n from the count down to 2, swaps element k = random in [0, n) with element n - 1. Returns `list`.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        engine::RandomSource generator(engine::Random::Source().NextU32());
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = generator.Range(0, n);
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
        }
        return list;
    }

    // ---- [numbers and masks] ----
    // newMin + (newMax - newMin) * clamp01((value - oldMin) / (oldMax - oldMin)); the fraction is 0 when
    // oldMin == oldMax. The integer form computes in float and truncates.
    static float Remap(float value, float oldMin, float oldMax, float newMin, float newMax);
    static int Remap(int value, int oldMin, int oldMax, int newMin, int newMax);
    // Whether bit `layer` (0 .. 31) of the mask is set, or clear; layers outside 0 .. 31 are never included.
    static bool Includes(int mask, int layer);
    static bool Excludes(int mask, int layer) { return !Includes(mask, layer); }

    // ---- [hierarchy] ----
    // Parents with the world placement kept, then resets local position and rotation.
    static void SetToParent(engine::Transform& transform, engine::Transform* parent);
    // Destroys every child object (at the end of the frame).
    static void DestroyAllChild(engine::Transform& transform);
    // The number of ancestors.
    static int GetParentsCount(const engine::Transform& transform);

    // ---- [interface] ----
    // Sets one inset of a stretched rectangle (positive inwards); returns the rectangle.
    static engine::RectTransform* SetLeft(engine::RectTransform* rect, float value);
    static engine::RectTransform* SetRight(engine::RectTransform* rect, float value);
    static engine::RectTransform* SetTop(engine::RectTransform* rect, float value);
    static engine::RectTransform* SetBottom(engine::RectTransform* rect, float value);

    // ---- [routines] ----
    // A routine that starts every routine on `host` and ends once all of them have ended.
    static engine::Routine WaitAll(engine::Component* host, std::vector<engine::Routine> routines);

    // ---- [dates] ----
    // Whole seconds since 0001-01-01 00:00:00.
    static int64_t InSeconds(Date date);
    // Unix time (seconds since 1970-01-01 00:00:00 UTC) to a date and back (rounded, halves to even).
    static Date ConvertFromTimestamp(double seconds);
    static int64_t ConvertToTimestamp(Date date);
    // Days, hours, minutes and seconds joined by `spliter`, leading zero parts left out; minutes and seconds after
    // the first part have two digits (1:05:03 for 1 h 5 min 3 s, 1:05 for 65 s, 7 for 7 s).
    static std::string FormatedDateTime(TimeSpan span, const std::string& spliter = ":");

    // ---- [texts] ----
    // The text with the first occurrence of `part` removed (unchanged when there is none).
    static std::string Remove(const std::string& text, const std::string& part);
    // The first letter and every lower-case letter after a space made upper case (ASCII letters).
    static std::string UppercaseWords(const std::string& text);
    // The text without digits and hyphens.
    static std::string RemoveNumbers(const std::string& text);
    // The word form for a count (1 title1, 2-4 title2, 5-20 title5, by the last two digits), put into `format`
    // in place of {0} (the number) and {1} (the word).
    static std::string DeclOfNum(int number, const std::string& title1, const std::string& title2,
                                 const std::string& title5, const std::string& format = "{0} {1}");

    // ---- [graphics] ----
    // Would tween a blend-shape weight; the engine's meshes have none, so this logs a warning and does nothing.
    static void DoBlendShape(engine::Component* renderer, float endValue, float duration, const engine::Curve& curve);
    static void DoBlendShape(engine::Component* renderer, int index, float endValue, float duration,
                             const engine::Curve& curve);
    static void DoBlendShape(engine::Component* renderer, float endValue, float duration, engine::Ease ease);
    static void DoBlendShape(engine::Component* renderer, int index, float endValue, float duration,
                             engine::Ease ease);
    // Interface pictures are already readable by name: the copy is the same sprite.
    static engine::Sprite CreateReadableTexture(const engine::Sprite& sprite);
    // Pictures are scaled when drawn, not resized: logs a warning and returns the same sprite.
    static engine::Sprite MyResize(const engine::Sprite& texture, int width, int height);
    // Editor gizmo line: there is no current editor camera outside the editor, so it logs
    // "Camera.current is null".
    static void DrawLine(engine::Vector3 from, engine::Vector3 to, float width);

    // ---- [records] ----
    static Vector3Serializable ToVector3Serializable(engine::Vector3 v) { return Vector3Serializable(v); }
    static Vector2Serializable ToVector2Serializable(engine::Vector2 v) { return Vector2Serializable(v); }
    static QuaternionSerializable ToQuaternionSerializable(engine::Quaternion q) { return QuaternionSerializable(q); }
    static ColorSerializable ToColorSerializable(engine::Color c) { return ColorSerializable(c); }
};
