/*
 * Turns a UTF-8 string into positioned glyph quads in three passes. The first decodes characters,
 * applies rich-text tags to a style stack and fetches a glyph for each character; the second cuts
 * the items into lines; the third aligns the lines in the rect and writes the quads and caret.
 * Items and lines live in static vectors shared by all calls, so LayoutText must not run twice at
 * the same time. Font measures are in pixels and are divided by the scale to give canvas units.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ui/FontSystem.h"

namespace engine {

// Needs i < s.size(). Each path moves i on by at least one byte, which lets the decoding loops
// end.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the string is invalid: a two-byte lead at the last index
    // gives i + 1 >= size. For ASCII the added 1 keeps this test false.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Skips just the lead byte, so the character after a broken sequence survives: C3 41
            // gives U+FFFD, then 'A'.
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        DecodeUtf8(s, i);
        ++n;
    }
    return n;
}

namespace {

struct Item {
    char32_t cp;
    bool bold;
    float size;
    Color color;
    bool hasColor;
    const GlyphInfo* glyph;
    float advance;  // canvas units
};
struct Line {
    size_t begin, end;  // items [begin, end)
    float width;
    float height;
    float ascender;
};

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Without a fourth pair of digits alpha stays 255: #FF8000 gives 255, 128, 0, 255, or about (1,
// 0.5, 0, 1). out is written only on success.
bool ParseHexColor(std::string_view v, Color& out) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    unsigned vals[4] = {255, 255, 255, 255};
    for (size_t k = 0; k < (v.size() - 1) / 2; ++k) {
        unsigned x = 0;
        for (size_t d = 0; d < 2; ++d) {
            const char ch = v[1 + k * 2 + d];
            const int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (digit < 0) return false;
            x = x * 16 + static_cast<unsigned>(digit);
        }
        vals[k] = x;
    }
    out = Color(vals[0], vals[1], vals[2], vals[3]) / 255.0f;
    return true;
}

bool ParseColor(std::string_view v, Color& out) {
    if (ParseHexColor(v, out)) return true;
    static const struct {
        const char* name;
        Color c;
    } kNamed[] = {{"white", Colors::white}, {"black", Colors::black}, {"red", Colors::red},
                  {"green", Colors::green}, {"blue", Colors::blue}, {"yellow", Colors::yellow},
                  {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& n : kNamed) {
        if (v == n.name) {
            out = n.c;
            return true;
        }
    }
    return false;
}

// Style stacks of the rich-text parser; deeper nesting than this is shown as literal tags.
struct Style {
    static constexpr int kDepth = 16;
    int bold = 0;
    Color colors[kDepth];
    int colorDepth = 0;
    float sizes[kDepth];
    int sizeDepth = 0;
};

// Applies the tag `tag` (without brackets); false when it is not one of ours.
bool ApplyTag(std::string_view tag, Style& st) {
    if (tag == "b") {
        ++st.bold;
        return true;
    }
    if (tag == "/b") {
        if (st.bold == 0) return false;
        --st.bold;
        return true;
    }
    if (tag == "/color") {
        if (st.colorDepth == 0) return false;
        --st.colorDepth;
        return true;
    }
    if (tag == "/size") {
        if (st.sizeDepth == 0) return false;
        --st.sizeDepth;
        return true;
    }
    if (tag.starts_with("color=") && st.colorDepth < Style::kDepth) {
        std::string_view v = tag.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        Color c;
        if (!ParseColor(v, c)) return false;
        st.colors[st.colorDepth++] = c;
        return true;
    }
    if (tag.starts_with("size=") && st.sizeDepth < Style::kDepth) {
        const std::string_view v = tag.substr(5);
        char buf[16];
        if (v.empty() || v.size() >= sizeof(buf)) return false;
        // strtof needs a terminated string, which a string_view does not promise, hence the copy
        // of at most 15 characters.
        std::copy(v.begin(), v.end(), buf);
        buf[v.size()] = 0;
        char* end = nullptr;
        const float size = std::strtof(buf, &end);
        // The number has to fill the whole value, so "12px" is refused. !(size > 0) also refuses
        // NaN, which size <= 0 would let through.
        if (end != buf + v.size() || !(size > 0) || size > 1000) return false;
        st.sizes[st.sizeDepth++] = size;
        return true;
    }
    return false;
}

std::vector<Item>& Items() {
    static std::vector<Item> items;  // main thread only; reused so layout does not allocate once warm
    return items;
}
std::vector<Line>& Lines() {
    static std::vector<Line> lines;
    return lines;
}

}  // namespace

void LayoutText(std::string_view text, const TextLayoutSettings& s, TextLayoutResult& out) {
    out.glyphs.clear();
    out.lineCount = 0;
    out.size = Vector2(0);
    FontSystem& fonts = FontSystem::Instance();
    const float scale = s.pixelScale > 0 ? s.pixelScale : 1;
    std::vector<Item>& items = Items();
    items.clear();

    // 1. Characters with their styles.
    Style st;
    for (size_t i = 0; i < text.size();) {
        if (s.richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && close - i <= 40) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                // A tag containing '<' is refused so that a stray '<' does not swallow a real tag:
                // in "a < b <b>c</b>" the first '<' is shown and the bold tag still works.
                if (tag.find('<') == std::string_view::npos && ApplyTag(tag, st)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const char32_t cp = DecodeUtf8(text, i);
        // Dropping '\r' makes "\r\n" a single line break.
        if (cp == '\r') continue;
        Item it{};
        it.cp = cp == '\t' ? U' ' : cp;
        it.bold = st.bold > 0;
        it.size = st.sizeDepth ? st.sizes[st.sizeDepth - 1] : s.fontSize;
        it.hasColor = st.colorDepth > 0;
        it.color = it.hasColor ? st.colors[st.colorDepth - 1] : Colors::white;
        if (it.cp != '\n') {
            // Size 15 at scale 1.5 is 22.5, rasterised at 23 pixels.
            const int px = static_cast<int>(std::lround(it.size * scale));
            // The pointer is read again in the third pass, so the glyph has to stay at its address
            // while later ones are fetched.
            it.glyph = &fonts.Glyph(it.bold ? s.boldFont : s.font, it.cp, px);
            // Advances are taken at the rasterised size so the layout matches what is drawn.
            it.advance = it.glyph->advance / scale;
        }
        items.push_back(it);
    }

    // 2. Lines: hard breaks, then greedy wrapping at the last break opportunity.
    std::vector<Line>& lines = Lines();
    lines.clear();
    const float maxWidth = s.rectSize.x;
    size_t begin = 0;
    // The <= gives empty text one line, and a final break an empty line after it: "a\n" makes two
    // lines.
    while (begin <= items.size()) {
        float x = 0;
        size_t breakAfter = SIZE_MAX;  // last item after which the line may break
        size_t end = begin;
        size_t next = items.size() + 1;
        for (; end < items.size(); ++end) {
            const Item& it = items[end];
            if (it.cp == '\n') {
                next = end + 1;
                break;
            }
            // end > begin keeps at least one item on a wrapped line, so a rect narrower than a
            // character still makes progress. Spaces may run past the edge, since trailing ones
            // are not counted in the width. The 0.01 absorbs rounding on a line that just fits.
            if (s.wrap && end > begin && !IsSpace(it.cp) && x + it.advance > maxWidth + 0.01f) {
                if (IsCjk(it.cp)) breakAfter = end - 1;
                if (breakAfter == SIZE_MAX) breakAfter = end - 1;  // one long word: break inside it
                // For "ab cd" with room for four equal advances, 'd' at index 4 overflows and
                // breakAfter is 2, the space: this line is [0, 3) and the next begins at 3.
                end = breakAfter + 1;
                next = end;
                while (next < items.size() && IsSpace(items[next].cp)) ++next;
                break;
            }
            if (IsSpace(it.cp) || IsCjk(it.cp)) breakAfter = end;
            if (end + 1 < items.size() && IsCjk(items[end + 1].cp)) breakAfter = end;
            x += it.advance;
        }
        Line line{begin, end, 0, 0, 0};
        // Width without trailing spaces; height from the largest size on the line.
        size_t visibleEnd = end;
        while (visibleEnd > begin && IsSpace(items[visibleEnd - 1].cp)) --visibleEnd;
        float largest = 0;
        for (size_t k = begin; k < end; ++k) {
            if (k < visibleEnd) line.width += items[k].advance;
            largest = std::max(largest, items[k].size);
        }
        if (largest == 0) largest = st.sizeDepth ? st.sizes[st.sizeDepth - 1] : s.fontSize;
        // Metrics come from s.font for tagged bold text too, so a bold word does not change the
        // line height.
        const FontMetrics m = fonts.Metrics(s.font, static_cast<int>(std::lround(largest * scale)));
        line.height = m.lineHeight / scale * s.lineSpacing;
        line.ascender = m.ascender / scale;
        lines.push_back(line);
        if (next > items.size()) break;
        begin = next;
    }

    // 3. Alignment and glyph quads.
    float total = 0, widest = 0;
    for (const Line& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    const int a = static_cast<int>(s.alignment);
    // Relies on the enum's order of three columns per row: MiddleRight is 5, so column 2 and row
    // 1.
    const int column = a % 3, row = a / 3;
    const float top = s.rectMin.y + s.rectSize.y;
    // Local y points up and blockTop is the upper edge of the text. In a rect from y 0 to 100 with
    // 40 of text, it is 100 for upper, 70 for middle and 40 for lower; taller text overflows the
    // rect.
    float blockTop = row == 0 ? top : row == 1 ? s.rectMin.y + (s.rectSize.y + total) * 0.5f : s.rectMin.y + total;
    for (const Line& l : lines) {
        const float baseline = blockTop - l.ascender;
        float pen = column == 0 ? s.rectMin.x
                    : column == 1 ? s.rectMin.x + (s.rectSize.x - l.width) * 0.5f
                                  : s.rectMin.x + s.rectSize.x - l.width;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& it = items[k];
            // Not null: a line ends before its '\n', the one kind of item without a glyph.
            const GlyphInfo& g = *it.glyph;
            if (g.size.x > 0 && g.size.y > 0) {
                LaidOutGlyph lg;
                lg.min = Vector2(pen + g.bearing.x / scale, baseline + (g.bearing.y - g.size.y) / scale);
                lg.max = lg.min + g.size / scale;
                lg.uvMin = g.uvMin;
                lg.uvMax = g.uvMax;
                lg.page = g.page;
                lg.face = g.face;
                lg.glyphIndex = g.glyphIndex;
                lg.codepoint = it.cp;
                lg.color = it.color;
                lg.hasColor = it.hasColor;
                out.glyphs.push_back(lg);
            }
            pen += it.advance;
        }
        // Overwritten for each line, so the last one counts. The pen has passed trailing spaces
        // too, although the line's width leaves them out.
        out.caret = Vector2(pen, baseline);
        out.caretHeight = l.height;
        blockTop -= l.height;
    }
    out.lineCount = static_cast<int>(lines.size());
    out.size = Vector2(widest, total);
}

}  // namespace engine
