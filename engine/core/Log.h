#pragma once
// The engine log: information, warning and error lines, each with an optional context object.
// Lines go to standard error as "[warning] text (context: Path/To/Object)"; tests capture them with LogCapture.
// The last kRecentLines lines are also kept in a ring, whatever the sink, for in-game log viewers.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::string context;  // object path or name of the context object, empty when none
};

class Log {
public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);
    // Lines below this level are dropped (default Info: everything).
    static void SetMinimumLevel(LogLevel level);
    // Replaces the output (nullptr: back to standard error). Returns the previous sink.
    using Sink = std::function<void(const LogLine&)>;
    static Sink SetSink(Sink sink);

    // The ring of recent lines: how many it holds (up to kRecentLines), the line `index` back from the newest
    // (0: the newest; valid until the next line is written), and how many lines were ever written (a viewer
    // compares it to know when to refresh).
    static constexpr int kRecentLines = 64;
    static int RecentCount();
    static const LogLine& Recent(int index);
    static uint64_t WrittenCount();
    // Empties the ring (the written count keeps going).
    static void ClearRecent();
};

// Collects log lines for the life of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text, LogLevel level) const;
    int Count(LogLevel level) const;

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace engine
