#pragma once
// A sprite by name: a picture of the interface's sprite library ("star", "coin", or a PNG file
// assets/ui/<name>.png). Scene files write it as a string; null or "" is no sprite.

#include <string>

#include "engine/core/Fields.h"

namespace engine {

struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

template <>
struct FieldCodec<Sprite> {
    static const char* Name() { return "Sprite"; }
    static bool Read(Sprite& v, const Json& j, FieldReader& r, std::string& e);
    static void Write(const Sprite& v, Json& j, FieldWriter& w);
    static void Copy(Sprite& d, const Sprite& s, FieldCopier&) { d = s; }
};

}  // namespace engine
