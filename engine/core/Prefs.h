#pragma once
// The preferences store: string and integer values by key, written on an explicit Save() or SaveInBackground().
//
// One file, prefs.json in the save folder: {"strings": {...}, "ints": {...}}. Saving writes a temporary file,
// flushes it to disk and renames it over the old one, so a crash never leaves half a file. The write runs on the
// store's writer thread so that the fsync never stalls a frame: SaveInBackground() hands over a snapshot and
// returns, snapshots handed over while a write is running collapse into the newest, and Flush() (also run by Open
// and the destructor, so nothing is lost at exit) waits until the newest snapshot is on disk. A file that cannot be read or
// parsed is moved aside as a dated backup (prefs.json.corrupt-YYYYMMDD-HHMMSS) with a warning, and the store
// starts empty: nothing is silently overwritten.

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PrefsStore {
public:
    PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();
    // Binds the store to `saveDir` (created when missing) and reads prefs.json; an empty folder keeps the store in
    // memory only.
    void Open(const std::string& saveDir);
    const std::string& file() const { return file_; }

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key, strings first, each group in sorted order.
    std::vector<std::string> Keys() const;
    // Writes the file atomically and waits for it. False when it cannot be written; the error is logged once, and
    // again only when it changes. A save folder that cannot be searched at Open leaves the store in memory only.
    bool Save();
    // Hands the present values to the writer thread and returns at once. A failure is logged by the next Flush,
    // Save or SaveInBackground on the calling thread.
    void SaveInBackground();
    // Waits until every snapshot handed over is written. False (with an error in the log) when the last write
    // failed.
    bool Flush();
    // Number of saves asked for since Open, written or still on their way (tests observe throttling with it).
    int saveCount() const { return saveCount_; }
    // Number of files actually written since Open: snapshots that arrive during a write collapse into one.
    int writeCount();

private:
    // Writes the file's text into `out`, reusing its storage: the frame's thread makes a snapshot every few
    // seconds, and it should not allocate once the buffers have grown to the store's size.
    void Serialise(std::string& out) const;
    void WriterLoop();
    // Takes the writer's newest outcome on the calling thread and logs a failure (once per reason) or the
    // recovery after one; true when the last write known succeeded.
    bool ReportOutcome();

    std::string file_;
    std::string lastFailure_;  // the write error logged last, so that it is logged once
    std::map<std::string, std::string> strings_;
    std::map<std::string, int> ints_;
    int saveCount_ = 0;
    std::string snapshot_;  // the calling thread's buffer; swapped with pendingText_ when handed over

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread writer_;
    std::string pendingFile_;
    std::string pendingText_;
    std::string writerFile_;  // the writer thread's own copies, swapped in under the lock
    std::string writerText_;
    bool pending_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    bool outcome_ = false;  // a write finished since the last ReportOutcome
    std::string failure_;   // its failure, empty on success
    int writes_ = 0;
};

// Static access to the current world's store.
class Prefs {
public:
    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static bool Save();
    static void SaveInBackground();
    static PrefsStore& Store();
};

// The default save folder: $XDG_DATA_HOME/hordedrive, or ~/.local/share/hordedrive.
std::string DefaultSaveDir();

}  // namespace engine
