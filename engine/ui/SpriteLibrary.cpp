/*
 * Turns sprite names into ids, and reads and writes sprite fields as plain strings. A lookup tries
 * the sprites already held, then the names known to fail, then a PNG file, then the drawings made
 * by code, so a file wins over a drawing of the same name. An id is an index into a list that
 * grows at the end, so it stays valid, while a reference from Get may not outlast a Find that adds
 * a sprite.
 */
#include "engine/ui/SpriteLibrary.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/detail/SpriteArt.h"

namespace engine {

int SpriteLibrary::Find(std::string_view name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i].name == name) return static_cast<int>(i);
    }
    // A name that failed once is not looked up again, so a file added later under it goes
    // unnoticed by this library.
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return -1;

    SpriteData data;
    data.name.assign(name);
    const std::string file = assetsDir_ + "/ui/" + std::string(name) + ".png";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
        if (pixels) {
            data.width = w;
            data.height = h;
            // The 4 passed to stbi_load forces RGBA, so the size holds whatever channels the file
            // has.
            data.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            stbi_image_free(pixels);
            sprites_.push_back(std::move(data));
            return static_cast<int>(sprites_.size() - 1);
        }
        Log::Warning("UI: sprite file " + file + " could not be read (" + stbi_failure_reason() + ")");
    }
    if (detail::DrawBuiltinSprite(name, data)) {
        sprites_.push_back(std::move(data));
        return static_cast<int>(sprites_.size() - 1);
    }
    Log::Warning("UI: no sprite named '" + std::string(name) + "'; the image draws as a plain rectangle");
    missing_.emplace_back(name);
    return -1;
}

const std::vector<std::string>& SpriteLibrary::BuiltinNames() { return detail::BuiltinSpriteNames(); }

// ---- the sprite field codec ----

bool FieldCodec<Sprite>::Read(Sprite& v, const Json& j, FieldReader&, std::string& e) {
    if (json_access::IsNull(j)) {
        v.name.clear();
        return true;
    }
    if (!json_access::IsString(j)) {
        e = "expected a sprite name, found " + json_access::TypeName(j);
        return false;
    }
    v.name = json_access::GetString(j);
    return true;
}

void FieldCodec<Sprite>::Write(const Sprite& v, Json& j, FieldWriter&) { json_access::SetString(j, v.name); }

}  // namespace engine
