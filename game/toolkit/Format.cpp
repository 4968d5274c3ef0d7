#include "toolkit/Format.h"

#include "engine/core/Strings.h"
#include "engine/ui/TextLabel.h"

namespace {
// One scratch string for all labels: the label's own text is only replaced when the result differs.
std::string& Scratch() {
    static std::string scratch;
    return scratch;
}
}  // namespace

void Format::Composite(std::string& out, std::string_view format, std::initializer_list<engine::FormatArg> args) {
    out.clear();
    engine::AppendFormat(out, format, args);
}

void Format::Number(std::string& out, float value) {
    out.clear();
    engine::AppendFormatted(out, engine::FormatArg(value));
}

void Format::SetText(engine::TextLabel* label, std::string_view format,
                     std::initializer_list<engine::FormatArg> args) {
    if (!label) return;
    std::string& s = Scratch();
    // The format is a string of the player's language ("LEVEL {0}" reads "第 {0} 关" in Chinese).
    Composite(s, engine::Strings::View(format), args);
    label->SetText(s);
}

void Format::SetNumber(engine::TextLabel* label, float value) {
    if (!label) return;
    std::string& s = Scratch();
    Number(s, value);
    label->SetText(s);
}
