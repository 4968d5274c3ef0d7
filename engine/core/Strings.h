#pragma once
// The strings a player reads, one table per language: assets/strings/<code>.json, {"language": "English",
// "strings": {"pause.title": "PAUSED", ...}}. Labels name a string by its id (TextLabel's textKey) and code asks
// Text(id); a language without the id falls back to English and says so once in the log; an id that no table
// holds is taken as the text itself, so code and data may also pass plain text.
//
// The tables are read once, from the current world's assets folder, the first time a string is asked for. A
// table that cannot be read is left out with one error naming the file, the place and the reason.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Strings {
public:
    static constexpr const char* kEnglish = "en";

    // The text of `id` in the current language (English when that language lacks it; `id` itself when no table
    // has it).
    static std::string Text(std::string_view id);
    // The same without a copy: a view of the table's text (valid until the tables are read again), or of `id`.
    static std::string_view View(std::string_view id);
    // Switches the language (a code with a table: "en", "zh"); an unknown code selects English. Labels that name
    // their string follow at the next frame.
    static void SetLanguage(std::string_view code);
    static const std::string& language();
    // Raised by every change of language (and of the tables): what shows a string compares it with its own.
    static int version();
    // The languages with a table, English first: code and the language's own name.
    struct Language {
        std::string code;
        std::string name;
    };
    static const std::vector<Language>& Languages();
    // The language of the desktop's locale ("zh_CN.UTF-8" -> "zh") when it has a table, else English.
    static std::string DesktopLanguage();
    // Reads the tables of `dir` now (tests, tools); later asks use them.
    static void Load(const std::string& dir);
};

}  // namespace engine
