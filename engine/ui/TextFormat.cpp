/*
 * Turns numbers and text arguments into the strings that labels show, appending to the caller's
 * string. AppendFormat scans a composite format, splits each placeholder into index, alignment and
 * pattern, and hands the argument to AppendFormatted. That function picks fixed notation for a
 * pattern it understands and the shortest form otherwise. Digit counts and widths are capped while
 * they are parsed, which the fixed-size buffer in AppendFixed relies on.
 */
#include "engine/ui/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Shortest round-trip digits in the style of the game's original runtime: fixed notation for exponents from
// -4 to 14, scientific ("1.5E+20") outside.
void AppendShortest(std::string& out, double v, bool isFloat) {
    // NaN and the infinities are handled first because the parsing below expects digits and an
    // 'e', which their text lacks.
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-Infinity" : "Infinity";
        return;
    }
    char buf[64];
    // A float is narrowed back before conversion so that its own shortest digits are found: 0.7f
    // gives 0.7, where its value as a double would give 0.699999988079071.
    const auto r = isFloat ? std::to_chars(buf, buf + sizeof(buf), static_cast<float>(v), std::chars_format::scientific)
                           : std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    // sci = [-]d[.ddd]e[+-]XX
    const size_t e = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string_view mantissa = sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }
    // Zero returns before the sign is written, so negative zero also shows as "0".
    if (digits == "0") {
        out += '0';
        return;
    }
    if (negative) out += '-';
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        char ex[16];
        std::snprintf(ex, sizeof(ex), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += ex;
        return;
    }
    // The exponent counts the places after the point: 0.05 arrives as 5e-02, so one zero goes
    // between "0." and the digit.
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return;
    }
    // The integer part takes exponent + 1 digits. 123.4 has digits 1234 and exponent 2, giving
    // "123" and ".4"; 1200 has digits 12 and exponent 3, so two zeros are added.
    const size_t intDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, intDigits);
        out += '.';
        out.append(digits, intDigits);
    }
}

void AppendFixed(std::string& out, double v, int decimals, bool groups, int minIntDigits) {
    // Large enough for the longest case: a double has up to 309 integer digits, and the callers
    // cap the decimals at 99, with a sign and a point besides.
    char buf[512];
    std::snprintf(buf, sizeof(buf), "%.*f", decimals, v);
    std::string_view s(buf);
    // Rounding can leave a minus on nothing but zeros: -0.04 with one decimal prints as "-0.0" and
    // becomes "0.0".
    if (s == "-0" || (s.starts_with("-0.") && s.find_first_not_of("0.", 1) == std::string_view::npos)) s.remove_prefix(1);
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) {
        out += '-';
        s.remove_prefix(1);
    }
    const size_t dot = s.find('.');
    const std::string_view intPart = s.substr(0, dot);
    // The sign is already out, so the padding falls between it and the digits: -5 with a minimum
    // of 2 gives "-05".
    if (static_cast<int>(intPart.size()) < minIntDigits) out.append(static_cast<size_t>(minIntDigits) - intPart.size(), '0');
    for (size_t k = 0; k < intPart.size(); ++k) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one with 6 left
        // and one with 3 left.
        if (groups && k > 0 && (intPart.size() - k) % 3 == 0) out += ',';
        out += intPart[k];
    }
    if (dot != std::string_view::npos) out.append(s.substr(dot));
}

int PatternDigits(std::string_view pattern, int fallback) {
    // A letter alone takes the fallback, and -1 marks a tail that is not a number, which sends the
    // caller on to the default form. The cap applies at each digit, so "F250" runs 2, 25, 99 and
    // cannot overflow.
    if (pattern.size() < 2) return fallback;
    int n = 0;
    for (char c : pattern.substr(1)) {
        if (c < '0' || c > '9') return -1;
        n = std::min(kMaxFormatDigits, n * 10 + (c - '0'));
    }
    return n;
}

// "{0,8}" pads on the left, "{0,-8}" on the right; the width is held to ±kMaxFormatAlignment (saturating, so
// that no figure from data can overflow it).
int ParseAlignment(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative || (i < text.size() && text[i] == '+')) ++i;
    int n = 0;
    // Reading stops at the first character that is not a digit. "-300" builds 3, 30, 256 and
    // returns -256.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = std::min(kMaxFormatAlignment, n * 10 + (text[i] - '0'));
    return negative ? -n : n;
}

}  // namespace

void AppendFormatted(std::string& out, const FormatArg& arg, std::string_view pattern) {
    if (arg.kind == FormatArg::Kind::Text) {
        out += arg.s;
        return;
    }
    const bool isInt = arg.kind == FormatArg::Kind::Int;
    const double v = isInt ? static_cast<double>(arg.i) : arg.d;
    if (!pattern.empty()) {
        // Clearing this bit also turns '0', '#' and '.' into codes that match no letter, so custom
        // patterns pass on to the last branch.
        const char kind = static_cast<char>(pattern[0] & ~0x20);  // upper case
        if (kind == 'F' || kind == 'N') {
            const int digits = PatternDigits(pattern, 2);
            if (digits >= 0) {
                AppendFixed(out, v, digits, kind == 'N', 1);
                return;
            }
        } else if (kind == 'D' && isInt) {
            // The number here is a minimum of integer digits, not decimals: 7 with "D3" gives
            // "007". A Float or Double argument with this pattern gets the default form.
            const int digits = PatternDigits(pattern, 1);
            if (digits >= 0) {
                AppendFixed(out, v, 0, false, digits);
                return;
            }
        } else if (pattern.find_first_not_of("0#.") == std::string_view::npos) {
            // Custom pattern: zeros before the point set the minimum integer digits, the characters after it
            // the decimals.
            const size_t dot = pattern.find('.');
            const std::string_view intPart = pattern.substr(0, dot);
            int minInt = 0;
            // A '#' before the point asks for no digit. "00.0" gives a minimum of 2 and one
            // decimal, so 7.5 becomes "07.5".
            for (char c : intPart) minInt += c == '0';
            minInt = std::min(minInt, kMaxFormatDigits);
            const int decimals = dot == std::string_view::npos
                                     ? 0
                                     : static_cast<int>(std::min<size_t>(pattern.size() - dot - 1, kMaxFormatDigits));
            AppendFixed(out, v, decimals, false, minInt);
            return;
        }
    }
    if (isInt) {
        char buf[32];
        // The default form converts the integer itself, without the detour through double that the
        // patterns take.
        const auto r = std::to_chars(buf, buf + sizeof(buf), arg.i);
        out.append(buf, r.ptr);
        return;
    }
    AppendShortest(out, v, arg.kind == FormatArg::Kind::Float);
}

void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
    bool warned = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const size_t close = format.find('}', i);
        // An unclosed brace ends the scan, and the rest of the format is copied as written.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            return;
        }
        const std::string_view body = format.substr(i + 1, close - i - 1);
        // The pattern is cut off first, so a comma after the colon is not taken for an alignment.
        const size_t colon = body.find(':');
        std::string_view head = body.substr(0, colon);
        const std::string_view pattern = colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
        int width = 0;
        if (const size_t comma = head.find(','); comma != std::string_view::npos) {
            width = ParseAlignment(head.substr(comma + 1));
            head = head.substr(0, comma);
        }
        size_t index = 0;
        // An empty index or one with a character other than a digit, even a space, counts as a
        // missing argument.
        bool valid = !head.empty();
        for (char d : head) {
            if (d < '0' || d > '9') valid = false;
            else index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (!valid || index >= args.size()) {
            if (!warned) {
                warned = true;
                Log::Warning("UI: format '" + std::string(format) + "' names a missing argument {" +
                             std::string(body) + "}");
            }
            out.append(format.substr(i, close - i + 1));
            i = close;
            continue;
        }
        // Padding is worked out after the argument is written, in bytes. For 42, "{0,5}" inserts
        // three spaces at this position and "{0,-5}" appends three.
        const size_t start = out.size();
        AppendFormatted(out, *(args.begin() + index), pattern);
        const int written = static_cast<int>(out.size() - start);
        if (width > written) out.insert(start, static_cast<size_t>(width - written), ' ');
        else if (-width > written) out.append(static_cast<size_t>(-width - written), ' ');
        // Stops on the closing brace; the loop's own step moves past it.
        i = close;
    }
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    AppendFormat(out, format, args);
    return out;
}

std::string FloatToText(float value) {
    std::string out;
    AppendFormatted(out, FormatArg(value));
    return out;
}

}  // namespace engine
