#pragma once
// The screens' number texts: composite format strings ("{0:00}:{1:00}", "Kills {0}") and the default text form of
// numbers, written into a label's own string so that a label updated every second or every hit does not allocate
// once its text storage has grown.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/ui/TextFormat.h"

namespace engine {
class TextLabel;
}

class Format {
public:
    // `out` = `format` filled with `args` ({0}, {1}, each with an optional format such as 00 or F1).
    static void Composite(std::string& out, std::string_view format, std::initializer_list<engine::FormatArg> args);
    // `out` = the default text form of `value` (25 as "25", 25.2 as "25.2").
    static void Number(std::string& out, float value);
    // Sets the label's text to `format` filled with `args`; nothing without a label.
    static void SetText(engine::TextLabel* label, std::string_view format,
                        std::initializer_list<engine::FormatArg> args);
    // Sets the label's text to the default text form of `value`; nothing without a label.
    static void SetNumber(engine::TextLabel* label, float value);
};
