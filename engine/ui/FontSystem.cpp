#include "engine/core/JsonFile.h"
#include "engine/ui/FontSystem.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct FontSystem::Impl {
    struct Face {
        // Copies of this struct share the handle; `~FontSystem` releases it once, through the
        // entry in `faces`.
        FT_Face face = nullptr;
        std::string family;
        std::string file;
        bool bold = false;  // the face itself is bold (no synthetic emboldening needed)
    };
    struct Font {
        std::string request;
        bool bold = false;
        // Index into `faces`; it stays -1 when even the default font could not be opened.
        int face = -1;
    };
    struct Page {
        std::vector<unsigned char> pixels;
        uint32_t version = 0;
    };

    FT_Library library = nullptr;
    bool fontconfigReady = false;
    std::vector<Face> faces;
    std::vector<Font> fonts;
    std::vector<int> fallbacks;                       // faces tried after a font's own face, in order
    std::unordered_map<uint32_t, int> codepointFace;  // fontconfig answers per character (-1: none has it)
    // Keyed by font, size and character. References to elements survive a rehash, which lets
    // `Glyph` hand out references while the map grows.
    std::unordered_map<uint64_t, GlyphInfo> glyphs;
    std::vector<Page> pages;
    // The packing cursor, which belongs to the last page only: once a new page starts, space left
    // on earlier ones is not used.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    bool cjkTried = false;
    bool warnedNoFont = false;
    int defaultFace = -2;  // -2: not looked up yet
    std::vector<std::string> warned;  // requests already reported missing (regular and bold share one line)

    void WarnOnce(const std::string& request, const std::string& text) {
        if (std::find(warned.begin(), warned.end(), request) != warned.end()) return;
        warned.push_back(request);
        Log::Warning(text);
    }

    // Reuses a face that is already open for the same file and index, so different requests that
    // resolve to one file share a handle and an index. Returns -1 on failure, which is not
    // remembered here.
    int OpenFace(const std::string& file, int index) {
        for (size_t i = 0; i < faces.size(); ++i) {
            if (faces[i].file == file && faces[i].face && faces[i].face->face_index == index) return static_cast<int>(i);
        }
        FT_Face face = nullptr;
        if (!library || FT_New_Face(library, file.c_str(), index, &face) != 0) return -1;
        Face f;
        f.face = face;
        f.file = file;
        f.family = face->family_name ? face->family_name : "";
        f.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        faces.push_back(f);
        return static_cast<int>(faces.size() - 1);
    }

    // fontconfig's best match for `pattern` (consumed), opened as a face.
    int MatchPattern(FcPattern* pattern) {
        if (!fontconfigReady || !pattern) {
            if (pattern) FcPatternDestroy(pattern);
            return -1;
        }
        // fontconfig expects both substitutions before a match: they apply the configured aliases
        // and fill in the properties the request left out.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) return -1;
        int face = -1;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = OpenFace(reinterpret_cast<const char*>(file), index);
        }
        // `file` points into `match`, so the match is freed only after `OpenFace` has copied the
        // path.
        FcPatternDestroy(match);
        return face;
    }

    int DefaultFace() {
        if (defaultFace != -2) return defaultFace;
        defaultFace = MatchPattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
        if (defaultFace < 0) {
            // fontconfig unusable: try the file Debian's fonts-dejavu-core installs.
            defaultFace = OpenFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
        }
        if (defaultFace < 0 && !warnedNoFont) {
            warnedNoFont = true;
            Log::Warning("UI: no usable font was found (install fonts-dejavu-core); text will not be drawn");
        }
        return defaultFace;
    }

    void AddCjkFallback() {
        if (cjkTried) return;
        // Set before the search, so a failed one is neither repeated nor reported again for the
        // next missing character.
        cjkTried = true;
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        if (!p) return;
        // Plain "zh" matches DejaVu, which lacks the characters; zh-cn finds a real CJK font.
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
        FcPatternAddLangSet(p, FC_LANG, langs);
        FcLangSetDestroy(langs);
        const int face = MatchPattern(p);
        // A match is only the closest font and may still lack the characters, so the face must
        // prove it has a glyph for a sample one.
        if (face >= 0 && FT_Get_Char_Index(faces[static_cast<size_t>(face)].face, 0x51B0) != 0) {
            fallbacks.push_back(face);
        } else {
            Log::Warning("UI: no Chinese font found (install fonts-wqy-microhei); Chinese text shows boxes");
        }
    }

    // A face holding `cp`, asked of fontconfig once per character.
    int FaceForCodepoint(char32_t cp) {
        auto it = codepointFace.find(cp);
        if (it != codepointFace.end()) return it->second;
        int face = -1;
        if (fontconfigReady) {
            FcPattern* p = FcPatternCreate();
            FcCharSet* cs = FcCharSetCreate();
            FcCharSetAddChar(cs, cp);
            FcPatternAddCharSet(p, FC_CHARSET, cs);
            // The pattern keeps its own hold on the set, so the local one can be released here.
            FcCharSetDestroy(cs);
            face = MatchPattern(p);
            // As the closest match need not contain the character, index 0 turns the answer into
            // -1. That is stored too, and the character is not searched for again.
            if (face >= 0 && FT_Get_Char_Index(faces[static_cast<size_t>(face)].face, cp) == 0) face = -1;
        }
        codepointFace.emplace(cp, face);
        return face;
    }

    // Packs bitmaps left to right on shelves, each as tall as its tallest entry. The padding
    // leaves one empty pixel on every side: a 20 x 30 bitmap with the cursor at (100, 0) lands at
    // (101, 1), moves `shelfX` to 122 and makes the shelf at least 32 high.
    bool Place(int w, int h, int& page, int& x, int& y) {
        constexpr int kPad = 2;
        // The largest side that fits is 1022 pixels. Checked first, so an oversized bitmap neither
        // starts a page nor gets written past its end.
        if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
        if (pages.empty()) NewPage();
        if (shelfX + w + kPad > kPageSize) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        // Tested after the shelf change because that moves `shelfY` down. `NewPage` also resets
        // the cursor, so the position below is read from the fresh page.
        if (shelfY + h + kPad > kPageSize) {
            NewPage();
        }
        page = static_cast<int>(pages.size() - 1);
        x = shelfX + 1;
        y = shelfY + 1;
        shelfX += w + kPad;
        shelfHeight = std::max(shelfHeight, h + kPad);
        return true;
    }
    void NewPage() {
        Page p;
        p.pixels.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        // White everywhere: glyph edges blend towards the text colour, not towards black.
        for (size_t i = 0; i < p.pixels.size(); i += 4) p.pixels[i] = p.pixels[i + 1] = p.pixels[i + 2] = 255;
        pages.push_back(std::move(p));
        shelfX = shelfY = shelfHeight = 0;
    }

    // Each early return still gives a usable record: with `size` zero there is nothing to draw,
    // and whatever advance was set by then is kept.
    GlyphInfo Rasterise(int faceIndex, uint32_t glyphIndex, int pixelSize, bool embolden) {
        GlyphInfo g;
        g.face = faceIndex;
        g.glyphIndex = glyphIndex;
        FT_Face face = faces[static_cast<size_t>(faceIndex)].face;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        // Embedded bitmaps are skipped so that the slot holds an outline, the form that
        // emboldening works on.
        if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
        FT_GlyphSlot slot = face->glyph;
        // The em height in 1/64 pixel, divided by 28: at 28 pixels that is 1792 / 28 = 64, so
        // strokes grow by one pixel. This must precede rendering, which replaces the outline with
        // a bitmap.
        const FT_Pos strength = embolden ? FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 28 : 0;
        if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, strength);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
        // FreeType advances are in 1/64 pixel. The added strength makes room for the thicker
        // strokes.
        g.advance = static_cast<float>(slot->advance.x + strength) / 64.0f;
        const FT_Bitmap& bm = slot->bitmap;
        g.bearing = Vector2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
        g.size = Vector2(static_cast<float>(bm.width), static_cast<float>(bm.rows));
        if (bm.width == 0 || bm.rows == 0) return g;
        int page = 0, x = 0, y = 0;
        if (!Place(static_cast<int>(bm.width), static_cast<int>(bm.rows), page, x, y)) {
            g.size = Vector2(0);
            return g;
        }
        // Taken only after `Place`, which may append a page and move the vector's elements.
        Page& p = pages[static_cast<size_t>(page)];
        for (unsigned row = 0; row < bm.rows; ++row) {
            // Rows lie `pitch` bytes apart, which can differ from the width; the signed cast keeps
            // the offset right for a negative pitch.
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            unsigned char* dst = &p.pixels[(static_cast<size_t>(y + static_cast<int>(row)) * kPageSize +
                                            static_cast<size_t>(x)) * 4];
            for (unsigned col = 0; col < bm.width; ++col) dst[col * 4 + 3] = src[col];
        }
        ++p.version;
        g.page = page;
        const float inv = 1.0f / static_cast<float>(kPageSize);
        // The rectangle covers the bitmap without its padding: x = 1 and width 20 give 1/1024 to
        // 21/1024.
        g.uvMin = Vector2(static_cast<float>(x) * inv, static_cast<float>(y) * inv);
        g.uvMax = Vector2(static_cast<float>(x + static_cast<int>(bm.width)) * inv,
                          static_cast<float>(y + static_cast<int>(bm.rows)) * inv);
        return g;
    }
};

FontSystem& FontSystem::Instance() {
    static FontSystem instance;
    return instance;
}

FontSystem::FontSystem() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        // Null is what `OpenFace` and the destructor test for, so later requests end with face -1
        // instead of calling into FreeType.
        impl_->library = nullptr;
        Log::Warning("UI: FreeType could not start; text will not be drawn");
    }
    impl_->fontconfigReady = FcInit() == FcTrue;
    if (!impl_->fontconfigReady) Log::Warning("UI: fontconfig could not start; using built-in font paths");
}

FontSystem::~FontSystem() {
    // Faces go before the library, because closing the library frees any that are left and their
    // handles would dangle.
    for (auto& f : impl_->faces) {
        if (f.face) FT_Done_Face(f.face);
    }
    if (impl_->library) FT_Done_FreeType(impl_->library);
    if (impl_->fontconfigReady) FcFini();
}

int FontSystem::FontId(std::string_view family, bool bold) {
    Impl& m = *impl_;
    for (size_t i = 0; i < m.fonts.size(); ++i) {
        if (m.fonts[i].request == family && m.fonts[i].bold == bold) return static_cast<int>(i);
    }
    Impl::Font font;
    font.request.assign(family);
    font.bold = bold;
    const std::string request(family);
    const bool isFile = request.find('/') != std::string::npos || request.ends_with(".ttf") ||
                        request.ends_with(".otf") || request.ends_with(".ttc");
    if (isFile) {
        font.face = m.OpenFace(request, 0);
        if (font.face < 0) {
            m.WarnOnce(request, "UI: font file '" + request + "' could not be opened; using the default font");
        }
    } else if (m.fontconfigReady && !request.empty()) {
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(request.c_str()));
        if (p && bold) FcPatternAddInteger(p, FC_WEIGHT, FC_WEIGHT_BOLD);
        font.face = m.MatchPattern(p);
        static const char* const kGeneric[] = {"sans-serif", "sans", "serif", "monospace", "system-ui"};
        const bool generic = std::any_of(std::begin(kGeneric), std::end(kGeneric),
                                         [&](const char* g) { return request == g; });
        if (font.face >= 0 && !generic) {
            // fontconfig always answers with something; a different family means the requested one is missing.
            std::string want = request.substr(0, request.find(':'));
            std::string got = m.faces[static_cast<size_t>(font.face)].family;
            auto lower = [](std::string s) {
                for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return s;
            };
            if (lower(want) != lower(got)) {
                m.WarnOnce(request, "UI: font '" + ShortText(want) + "' is not installed; using '" + got + "'");
            }
        }
    }
    if (font.face < 0) {
        if (!isFile && !request.empty() && m.fontconfigReady) {
            m.WarnOnce(request, "UI: font '" + request + "' was not found; using the default font");
        }
        font.face = m.DefaultFace();
    }
    m.fonts.push_back(font);
    return static_cast<int>(m.fonts.size() - 1);
}

const GlyphInfo& FontSystem::Glyph(int font, char32_t codepoint, int pixelSize) {
    Impl& m = *impl_;
    pixelSize = std::clamp(pixelSize, 4, 256);
    // The character takes the low 24 bits, the size the next 16 and the font the rest: font 1,
    // size 16, 'A' gives 0x10010000041. Clamping comes first, so sizes 2 and 4 share an entry.
    const uint64_t key = (static_cast<uint64_t>(font) << 40) | (static_cast<uint64_t>(pixelSize) << 24) |
                         static_cast<uint64_t>(codepoint & 0xFFFFFF);
    auto it = m.glyphs.find(key);
    if (it != m.glyphs.end()) return it->second;

    const Impl::Font& f = m.fonts[static_cast<size_t>(font)];
    int face = f.face;
    uint32_t index = face >= 0 ? FT_Get_Char_Index(m.faces[static_cast<size_t>(face)].face, codepoint) : 0;
    if (index == 0 && face >= 0 && codepoint >= 0x20) {
        // Per-glyph fallback: the CJK font first, then whatever font fontconfig says holds the character.
        m.AddCjkFallback();
        for (int fb : m.fallbacks) {
            if (const uint32_t i = FT_Get_Char_Index(m.faces[static_cast<size_t>(fb)].face, codepoint)) {
                face = fb;
                index = i;
                break;
            }
        }
        if (index == 0) {
            const int any = m.FaceForCodepoint(codepoint);
            if (any >= 0) {
                face = any;
                index = FT_Get_Char_Index(m.faces[static_cast<size_t>(any)].face, codepoint);
                // Remembered as a fallback, so further characters this face holds are found
                // without asking fontconfig.
                if (std::find(m.fallbacks.begin(), m.fallbacks.end(), any) == m.fallbacks.end()) {
                    m.fallbacks.push_back(any);
                }
            }
        }
        if (index == 0) face = f.face;  // draw the primary face's missing-glyph box
    }
    GlyphInfo g;
    if (face >= 0) {
        // Judged on the face finally chosen, so a fallback that is already bold is not thickened
        // twice.
        const bool embolden = f.bold && !m.faces[static_cast<size_t>(face)].bold;
        g = m.Rasterise(face, index, pixelSize, embolden);
    } else {
        g.advance = static_cast<float>(pixelSize) * 0.5f;  // no font at all: keep the layout's proportions
    }
    return m.glyphs.emplace(key, g).first->second;
}

// Uses the primary face alone, so glyphs from fallback faces do not change the line height.
FontMetrics FontSystem::Metrics(int font, int pixelSize) {
    Impl& m = *impl_;
    pixelSize = std::clamp(pixelSize, 4, 256);
    const int face = m.fonts[static_cast<size_t>(font)].face;
    FontMetrics fm;
    if (face < 0) {
        fm.ascender = static_cast<float>(pixelSize) * 0.8f;
        fm.descender = static_cast<float>(pixelSize) * 0.2f;
        fm.lineHeight = static_cast<float>(pixelSize) * 1.15f;
        return fm;
    }
    FT_Face f = m.faces[static_cast<size_t>(face)].face;
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
    fm.ascender = static_cast<float>(f->size->metrics.ascender) / 64.0f;
    // FreeType measures the descender upwards, so it is normally negative; the sign is flipped to
    // give a positive depth.
    fm.descender = -static_cast<float>(f->size->metrics.descender) / 64.0f;
    fm.lineHeight = static_cast<float>(f->size->metrics.height) / 64.0f;
    return fm;
}

std::string FontSystem::FaceFamily(int face) const {
    if (face < 0 || face >= static_cast<int>(impl_->faces.size())) return "";
    return impl_->faces[static_cast<size_t>(face)].family;
}

int FontSystem::PrimaryFace(int font) const {
    if (font < 0 || font >= static_cast<int>(impl_->fonts.size())) return -1;
    return impl_->fonts[static_cast<size_t>(font)].face;
}

int FontSystem::pageCount() const { return static_cast<int>(impl_->pages.size()); }
const unsigned char* FontSystem::pagePixels(int page) const {
    return impl_->pages[static_cast<size_t>(page)].pixels.data();
}
// A page gets its first glyph in the same call that creates it, so callers see 1 or more, rising
// by one per glyph.
uint32_t FontSystem::pageVersion(int page) const { return impl_->pages[static_cast<size_t>(page)].version; }

}  // namespace engine
