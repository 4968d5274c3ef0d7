/*
 * Filters, stores and routes log lines. The level helpers all go through Write, which drops lines
 * under the minimum level, copies the rest into a fixed ring and then gives each to the installed
 * sink, or prints it to standard error when there is none. The ring, its counters, the sink and
 * the minimum level share one function-local state, reached without a lock. LogCapture swaps in
 * its own sink and puts the former one back when destroyed.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
struct LogState {
    Log::Sink sink;
    LogLevel minimum = LogLevel::Info;
    // Reused slots: once the ring is full a new line overwrites the oldest one's storage.
    std::array<LogLine, Log::kRecentLines> recent;
    int recentCount = 0;
    int next = 0;
    uint64_t written = 0;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
std::string ContextName(const Object* context) {
    if (!context) return {};
    if (auto* o = dynamic_cast<const SceneObject*>(context)) return o->Path();
    if (auto* c = dynamic_cast<const Component*>(context)) {
        return c->gameObject().Path() + " (" + c->TypeName() + ")";
    }
    return "object " + std::to_string(context->GetInstanceID());
}
}  // namespace

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = State();
    if (level < s.minimum) return;
    // Built only after the level check, so dropped lines cost no path lookup. It is a local copy,
    // so a sink that logs in turn cannot change the line it was given.
    LogLine line{level, std::string(text), ContextName(context)};
    LogLine& slot = s.recent[static_cast<size_t>(s.next)];
    slot.level = line.level;
    slot.text.assign(line.text);
    slot.context.assign(line.context);
    s.next = (s.next + 1) % kRecentLines;
    if (s.recentCount < kRecentLines) ++s.recentCount;
    ++s.written;
    if (s.sink) {
        s.sink(line);
        return;
    }
    if (line.context.empty()) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s (context: %s)\n", LevelName(level), line.text.c_str(), line.context.c_str());
    }
}

int Log::RecentCount() { return State().recentCount; }

const LogLine& Log::Recent(int index) {
    LogState& s = State();
    static const LogLine none{LogLevel::Info, {}, {}};
    if (index < 0 || index >= s.recentCount) return none;
    // `next` is the slot to be written next, so the newest line sits one before it. With `next` at
    // 0 and a full ring, index 0 gives (0 - 1 - 0 + 64) % 64 = 63.
    return s.recent[static_cast<size_t>((s.next - 1 - index + kRecentLines) % kRecentLines)];
}

uint64_t Log::WrittenCount() { return State().written; }

void Log::ClearRecent() {
    // `next` can stay where it is, because Recent counts back from it and the count alone limits
    // what is visible.
    State().recentCount = 0;
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so nested captures must end in reverse order of creation for each to
    // restore the right sink.
    previous_ = Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const LogLine& l : lines_) {
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const LogLine& l : lines_) n += l.level == level;
    return n;
}

}  // namespace engine
