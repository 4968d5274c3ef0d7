// Format patterns and composite formats from data, with every kind of argument.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    // The first bytes pick the numbers; the rest is the format.
    long long i = 0;
    double d = 0;
    if (size >= sizeof i) std::memcpy(&i, data, sizeof i);
    if (size >= sizeof i + sizeof d) std::memcpy(&d, data + sizeof i, sizeof d);
    const size_t skip = size >= sizeof i + sizeof d ? sizeof i + sizeof d : 0;
    const std::string_view format(reinterpret_cast<const char*>(data) + skip, size - skip);
    std::string out;
    engine::AppendFormat(out, format, {i, static_cast<float>(d), d, "text", static_cast<int>(i)});
    // Patterns past their limits are held there: no placeholder (at least 3 characters) yields more than the 309
    // digits of the largest double with 99 decimals, or 256 columns.
    if (out.size() > format.size() * 140 + 512) __builtin_trap();
    for (const engine::FormatArg& arg : {engine::FormatArg(i), engine::FormatArg(d), engine::FormatArg(static_cast<float>(d))}) {
        std::string one;
        engine::AppendFormatted(one, arg, format);
        if (one.size() > 700) __builtin_trap();
    }
    return 0;
}
