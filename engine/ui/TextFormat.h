#pragma once
// Numbers as the game's texts show them: the default text form of numbers (shortest form that reads back to the
// same value: 0.7, 10, 1E-05), standard formats (F1 fixed point, N0 with thousands separators, D2 zero-padded
// integers), simple custom formats ("00", "0.0"), and composite format strings ("{0}:{1:00}", "Level {0}",
// "{0} %", "{{" for a brace). Results are appended to a caller's string, so a label's text can be rebuilt without
// allocating once its storage has grown.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Limits on patterns from data: digit counts ("F2", "D5", "000.00") up to 99, alignments ("{0,8}") up to ±256.
inline constexpr int kMaxFormatDigits = 99;
inline constexpr int kMaxFormatAlignment = 256;

// One argument of a composite format.
struct FormatArg {
    enum class Kind : unsigned char { Int, Float, Double, Text };
    Kind kind;
    long long i = 0;
    double d = 0;
    std::string_view s;
    FormatArg(int v) : kind(Kind::Int), i(v) {}
    FormatArg(long long v) : kind(Kind::Int), i(v) {}
    FormatArg(float v) : kind(Kind::Float), d(v) {}
    FormatArg(double v) : kind(Kind::Double), d(v) {}
    FormatArg(std::string_view v) : kind(Kind::Text), s(v) {}
    FormatArg(const char* v) : kind(Kind::Text), s(v) {}
    FormatArg(const std::string& v) : kind(Kind::Text), s(v) {}
};

// Appends `arg` formatted with `pattern` ("" for the default form). An unknown pattern gives the default form.
void AppendFormatted(std::string& out, const FormatArg& arg, std::string_view pattern = {});
// Appends the composite format `format` filled with `args`. A placeholder without an argument is kept as written
// and logged once per call.
void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args);
// The same, into a new string.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
// The default text form of a float ("0.7", "10", "1E-05").
std::string FloatToText(float value);

}  // namespace engine
