/*
 * Keeps string and integer preferences in two sorted maps and mirrors them to one JSON file. Open
 * replaces the maps with the file's content; Save and SaveInBackground turn them into text,
 * written on the calling thread or by WriterLoop. The maps, the path and the snapshot buffer
 * belong to the calling thread, while the pending snapshot, the flags and the outcome pass between
 * threads under the mutex. Flush waits for the writer before Open, Save or the destructor goes on,
 * and ReportOutcome logs results on the calling thread.
 */
#include "engine/core/Prefs.h"

#include <charconv>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"

namespace engine {

namespace fs = std::filesystem;

std::string DefaultSaveDir() {
    // A variable that is set but empty counts as unset; with neither variable usable, the folder
    // is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hordedrive";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/hordedrive";
    return ".hordedrive";
}

namespace {
std::string DatedSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves an unreadable store out of the way so that the next save cannot overwrite it.
void SetAside(const std::string& file, const std::string& why) {
    std::string backup = file + ".corrupt-" + DatedSuffix();
    std::error_code probe;
    // Two backups within the same second would share a name, so -1, -2 and so on are tried until
    // one is free, up to -999.
    for (int n = 1; fs::exists(backup, probe) && n < 1000; ++n) backup = file + ".corrupt-" + DatedSuffix() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, backup, ec);
    if (ec) {
        Log::Warning("Prefs: " + file + " " + why + ", and it could not be moved aside (" + ec.message() +
                     "); starting with empty preferences");
    } else {
        Log::Warning("Prefs: " + file + " " + why + "; kept it as " + backup + " and started with empty preferences");
    }
}
}  // namespace

PrefsStore::~PrefsStore() {
    // Flushing first also logs the last outcome, which nobody would collect once the writer has
    // been joined.
    Flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The thread exists only if SaveInBackground ran at least once with a file bound.
    if (writer_.joinable()) writer_.join();
}

void PrefsStore::Open(const std::string& saveDir) {
    // Must come before `file_` changes: writes for the old folder finish, and their outcome is
    // reported under the old path.
    Flush();
    {
        std::lock_guard lock(mutex_);
        writes_ = 0;
    }
    strings_.clear();
    ints_.clear();
    saveCount_ = 0;
    file_.clear();
    if (saveDir.empty()) return;
    std::error_code ec;
    fs::create_directories(saveDir, ec);
    if (ec) Log::Warning("Prefs: cannot create the save folder " + saveDir + " (" + ec.message() + ")");
    file_ = saveDir + "/prefs.json";
    const bool exists = fs::exists(file_, ec);
    if (ec) {
        // A folder that cannot be searched would fail every later write too: play on without saving.
        Log::Warning("Prefs: cannot look into the save folder " + saveDir + " (" + ec.message() +
                     "); this run keeps its progress in memory only");
        file_.clear();
        return;
    }
    // A missing file is the normal first run: the store stays empty, without a warning.
    if (!exists) return;

    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        SetAside(file_, "cannot be read");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    // With exceptions turned off, a syntax error yields a discarded value, tested on the next
    // line.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        SetAside(file_, "is not valid JSON");
        return;
    }
    const auto strings = j.find("strings");
    const auto ints = j.find("ints");
    // Either section may be absent, but one of the wrong type sets the whole file aside before any
    // value is taken from it.
    if ((strings != j.end() && !strings->is_object()) || (ints != j.end() && !ints->is_object())) {
        SetAside(file_, "does not hold {\"strings\": {...}, \"ints\": {...}}");
        return;
    }
    if (strings != j.end()) {
        for (auto it = strings->begin(); it != strings->end(); ++it) {
            if (it->is_string()) strings_[it.key()] = it->get<std::string>();
        }
    }
    if (ints != j.end()) {
        for (auto it = ints->begin(); it != ints->end(); ++it) {
            if (!it->is_number_integer()) continue;
            // An unsigned value beyond the range of long long would turn negative on conversion
            // and could pass the range check, so anything above INT_MAX becomes INT_MAX + 1. For
            // instance 3000000000 becomes 2147483648 and is left out below.
            const long long v = it->is_number_unsigned() && it->get<unsigned long long>() > INT_MAX
                                    ? static_cast<long long>(INT_MAX) + 1
                                    : it->get<long long>();
            if (v < INT_MIN || v > INT_MAX) {
                Log::Warning("Prefs: " + it.key() + " holds a number too large for a whole-number key; it is left out");
                continue;
            }
            ints_[it.key()] = static_cast<int>(v);
        }
    }
}

bool PrefsStore::HasKey(const std::string& key) const { return strings_.count(key) || ints_.count(key); }

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? fallback : it->second;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    // Removing the key from the other map lets it hold one type at a time; GetString on a key last
    // set as an integer returns the fallback.
    ints_.erase(key);
    strings_[key] = value;
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    strings_.erase(key);
    ints_[key] = value;
}

void PrefsStore::DeleteKey(const std::string& key) {
    strings_.erase(key);
    ints_.erase(key);
}

void PrefsStore::DeleteAll() {
    strings_.clear();
    ints_.clear();
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : strings_) keys.push_back(k);
    for (const auto& [k, v] : ints_) keys.push_back(k);
    return keys;
}

namespace {
// Appends `value` as a quoted JSON string. ASCII is copied or escaped byte by byte, and longer
// UTF-8 sequences are checked as a whole before being copied.
void AppendEscaped(std::string& out, const std::string& value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    const size_t n = value.size();
    for (size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 15];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence is copied; a broken byte becomes U+FFFD, so that the file always reads
        // back (a file that does not parse is set aside with everything in it).
        const int length = c >= 0xF5 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        // A sequence cut off by the end of the string is not whole, so the reads below stay within
        // it.
        bool whole = length > 0 && i + static_cast<size_t>(length) <= n;
        for (int k = 1; whole && k < length; ++k) {
            whole = (static_cast<unsigned char>(value[i + static_cast<size_t>(k)]) & 0xC0) == 0x80;
        }
        if (whole && length == 3) {
            const auto c1 = static_cast<unsigned char>(value[i + 1]);
            whole = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogates
        } else if (whole && length == 4) {
            const auto c1 = static_cast<unsigned char>(value[i + 1]);
            whole = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);  // overlong, beyond U+10FFFF
        }
        if (whole) {
            out.append(value, i, static_cast<size_t>(length));
            i += static_cast<size_t>(length);
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so that a valid character right after a broken lead byte
            // is still found. The bytes E0 41 give U+FFFD and then "A".
            ++i;
        }
    }
    out += '"';
}
}  // namespace

void PrefsStore::Serialise(std::string& out) const {
    // The layout of a two-space indented JSON dump with sorted keys: {"ints": {...}, "strings": {...}}.
    out.clear();
    out += "{\n  \"ints\": {";
    bool first = true;
    for (const auto& [k, v] : ints_) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        AppendEscaped(out, k);
        out += ": ";
        char digits[16];
        // The longest int, -2147483648, takes 11 characters, so the buffer always suffices.
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        out.append(digits, end);
    }
    // `first` is still true for an empty map, which closes on the same line as {}.
    out += first ? "}" : "\n  }";
    out += ",\n  \"strings\": {";
    first = true;
    for (const auto& [k, v] : strings_) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        AppendEscaped(out, k);
        out += ": ";
        AppendEscaped(out, v);
    }
    out += first ? "}" : "\n  }";
    out += "\n}\n";
}

namespace {
// Temporary file, flush to disk, then rename: the old file stays whole until the new one is complete. Returns the
// failure, empty on success.
std::string WriteAtomically(const std::string& file, const std::string& text) {
    // Placed beside the target so that the rename stays within one folder and can replace the old
    // file in a single step.
    const std::string temp = file + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return "cannot write " + temp + " (" + std::strerror(errno) + ")";
    // The order matters: fflush passes the C library's buffer to the system, and only then can
    // fsync bring it to disk.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                         ::fsync(::fileno(f)) == 0;
    // Closed even after a failed write, so the handle is not leaked; an error reported by the
    // close counts as a failed write too.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(temp.c_str());
        return "writing " + temp + " failed; the previous preferences are kept";
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        std::remove(temp.c_str());
        return "cannot replace " + file + " (" + ec.message() + ")";
    }
    return {};
}
}  // namespace

// Body of the writer thread. It holds the mutex except during the disk write, and sleeps until
// there is a snapshot or a request to stop.
void PrefsStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        // Pending work is tested rather than `stopping_`, so a snapshot handed over before the
        // stop is still written.
        if (!pending_) return;
        // Swapped, not moved: every buffer keeps its storage for the next snapshot.
        writerFile_.swap(pendingFile_);
        writerText_.swap(pendingText_);
        pending_ = false;
        writing_ = true;
        // Released for the slow part, so that SaveInBackground can queue a newer snapshot
        // meanwhile. The writer's own buffers are not touched by the calling thread.
        lock.unlock();
        std::string failure = WriteAtomically(writerFile_, writerText_);
        lock.lock();
        writing_ = false;
        ++writes_;
        // Only the newest outcome matters: a later success makes an earlier failure moot.
        outcome_ = true;
        failure_ = std::move(failure);
        // Wakes a Flush that is waiting for `writing_` to clear.
        changed_.notify_all();
    }
}

bool PrefsStore::ReportOutcome() {
    bool outcome = false;
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        outcome = outcome_;
        outcome_ = false;
        // The text is taken out under the lock, and the logging is done after the lock is
        // released.
        failure.swap(failure_);
    }
    // Nothing has finished since the last call, so the answer repeats the last known result.
    if (!outcome) return lastFailure_.empty();
    if (!failure.empty()) {
        // Writes are retried on every change: say it once, and again only when the reason changes.
        if (failure != lastFailure_) Log::Error("Prefs: " + failure);
        lastFailure_ = std::move(failure);
        return false;
    }
    if (!lastFailure_.empty()) Log::Info("Prefs: " + file_ + " is written again");
    lastFailure_.clear();
    return true;
}

void PrefsStore::SaveInBackground() {
    // Collects the result of an earlier write, since the writer thread does not log by itself.
    ReportOutcome();
    ++saveCount_;
    if (file_.empty()) return;
    // Done before taking the lock: `snapshot_` and the maps belong to the calling thread, so
    // building the text does not hold up the writer.
    Serialise(snapshot_);
    {
        std::lock_guard lock(mutex_);
        pendingFile_ = file_;
        // A snapshot not yet taken by the writer is replaced: the newest one is all that needs writing.
        pendingText_.swap(snapshot_);
        pending_ = true;
        // Started on first use. The new thread waits on the mutex until this block ends, and then
        // finds `pending_` already set.
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
    }
    changed_.notify_all();
}

bool PrefsStore::Flush() {
    {
        std::unique_lock lock(mutex_);
        // Both flags are needed: the writer clears `pending_` when it takes a snapshot, long
        // before that snapshot is on disk.
        changed_.wait(lock, [this] { return !pending_ && !writing_; });
    }
    return ReportOutcome();
}

bool PrefsStore::Save() {
    // On the calling thread: nothing to hand over, and no thread to start for a store that only ever saves this
    // way. A background snapshot still on its way goes first, so that it cannot land over this one.
    Flush();
    ++saveCount_;
    // A store held in memory only counts the save and reports success.
    if (file_.empty()) return true;
    Serialise(snapshot_);
    // No lock is needed here: after Flush the writer is idle, and only the calling thread could
    // give it new work.
    std::string failure = WriteAtomically(file_, snapshot_);
    {
        std::lock_guard lock(mutex_);
        ++writes_;
        outcome_ = true;
        // Stored like a background result, so that both ways of saving share the same
        // once-per-reason logging.
        failure_ = std::move(failure);
    }
    return ReportOutcome();
}

int PrefsStore::writeCount() {
    // The writer thread raises this counter, so even reading it takes the lock.
    std::lock_guard lock(mutex_);
    return writes_;
}

// Looked up on every call, so the static functions follow whichever world is current at that
// moment.
PrefsStore& Prefs::Store() { return WorldBase::Current().prefs; }
bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    return Store().GetString(key, fallback);
}
void Prefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
int Prefs::GetInt(const std::string& key, int fallback) { return Store().GetInt(key, fallback); }
void Prefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void Prefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
bool Prefs::Save() { return Store().Save(); }
void Prefs::SaveInBackground() { Store().SaveInBackground(); }

}  // namespace engine
