#pragma once
// The preferences store: string and integer values by key, written on an explicit Save().
//
// One file, prefs.json in the save folder: {"strings": {...}, "ints": {...}}. Saving writes a temporary file,
// flushes it and renames it over the old one, so a crash never leaves half a file. A file that cannot be read or
// parsed is moved aside as a dated backup (prefs.json.corrupt-YYYYMMDD-HHMMSS) with a warning, and the store
// starts empty: nothing is silently overwritten.

#include <map>
#include <string>
#include <vector>

namespace engine {

class PrefsStore {
public:
    PrefsStore() = default;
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
    // Writes the file atomically. False when it cannot be written; the error is logged once, and again only when
    // it changes. A save folder that cannot be searched at Open leaves the store in memory only.
    bool Save();
    // Number of successful writes since Open (tests observe throttling with it).
    int saveCount() const { return saveCount_; }

private:
    bool Failed(const std::string& why);

    std::string file_;
    std::string lastFailure_;  // the write error logged last, so that it is logged once
    std::map<std::string, std::string> strings_;
    std::map<std::string, int> ints_;
    int saveCount_ = 0;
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
    static PrefsStore& Store();
};

// The default save folder: $XDG_DATA_HOME/hordedrive, or ~/.local/share/hordedrive.
std::string DefaultSaveDir();

}  // namespace engine
