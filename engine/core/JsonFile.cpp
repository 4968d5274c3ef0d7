#include "engine/core/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string LoadError::ToString() const {
    // File names and places come from data too (a scene path of build.json, an object's name): each is cut, so
    // that the line stays one screen line however long they are.
    const auto cut = [](const std::string& s, size_t most) { return s.size() > most ? s.substr(0, most) + "..." : s; };
    std::string s = cut(file, 160);
    if (!place.empty()) s += ": " + cut(place, 160);
    return s + ": " + cut(reason, 1000);
}

namespace {
// nlohmann reports a byte offset; designers want a line and a column.
std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
// A SAX reader that keeps nothing and records the first failure: its byte, its token and nlohmann's text.
struct FailureLocator {
    bool failed = false;
    bool overflow = false;
    size_t byte = 0;
    std::string token;
    std::string what;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(nlohmann::json::number_integer_t) { return true; }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
    bool number_float(nlohmann::json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool start_object(size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(size_t position, const std::string& lastToken, const nlohmann::json::exception& e) {
        failed = true;
        overflow = dynamic_cast<const nlohmann::json::out_of_range*>(&e) != nullptr;
        byte = position;
        token = lastToken;
        what = e.what();
        return false;
    }
};
}  // namespace

std::string JsonExcerpt(const nlohmann::json& value) {
    if (value.is_array()) return "a list of " + std::to_string(value.size());
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " keys";
    // The replace handler keeps dump from throwing on invalid UTF-8, so building an error text
    // does not itself fail.
    std::string s = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.size() > kMaxQuotedValue) s = s.substr(0, kMaxQuotedValue) + "...";
    return s;
}

std::string ShortText(const std::string& text) {
    std::string s = text.size() > kMaxQuotedValue ? text.substr(0, kMaxQuotedValue) + "..." : text;
    // A quotation never breaks its line: control characters (a newline in a key) show as '?'.
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return s;
}

std::string TooDeepAt(const std::string& text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the escaped character, so that \" does not end the string early and
                // expose its brackets to the count.
                if (text[i] == '\\') ++i;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            // An unterminated comment is left for the parser to report.
            if (end == std::string::npos) return {};
            // Lands on the closing '/', and the loop's own increment moves past it.
            i = end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return LineColumn(text, i + 1);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json& out, LoadError& error) {
    if (const std::string at = TooDeepAt(text); !at.empty()) {
        error = {file, at, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
        out = nullptr;
        return false;
    }
    out = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!out.is_discarded()) return true;
    // Parse again through a reader that keeps nothing, only to learn where and why it failed (cold path). The
    // reader hears every failure, a number past a double (1e400) as well as a syntax error, and throws none.
    FailureLocator locator;
    nlohmann::json::sax_parse(text, &locator, nlohmann::json::input_format_t::json, /*strict=*/true,
                              /*ignore_comments=*/true);
    if (!locator.failed) {
        error = {file, "", "not valid JSON"};
        return false;
    }
    error = {file, LineColumn(text, locator.byte), "not valid JSON"};
    // nlohmann's text ends in the reason after its last ": "; a number too large quotes the number.
    const size_t colon = locator.what.rfind(": ");
    if (locator.overflow) {
        error.reason = "a number too large for a double (" + ShortText(locator.token) + ")";
    } else if (colon != std::string::npos) {
        error.reason = "not valid JSON (" + ShortText(locator.what.substr(colon + 2)) + ")";
    }
    return false;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, LoadError& error) {
    // Binary mode leaves line endings untouched, so reported positions match the bytes on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {path, "", "cannot be opened"};
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseJsonText(buffer.str(), path, out, error);
}

}  // namespace engine
