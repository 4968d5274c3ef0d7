#include "engine/core/Strings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"

namespace engine {

namespace {

struct Table {
    std::string name;
    std::map<std::string, std::string, std::less<>> strings;
};

struct State {
    bool loaded = false;
    std::string dir;
    std::map<std::string, Table> tables;  // by language code
    std::vector<Strings::Language> languages;
    std::string language = Strings::kEnglish;
    int version = 1;
    std::set<std::string, std::less<>> reported;  // "zh:pause.title", each missing string logged once
};

State& S() {
    static State s;
    return s;
}

void ReadTables(const std::string& dir) {
    State& s = S();
    s.loaded = true;
    s.dir = dir;
    s.tables.clear();
    s.languages.clear();
    s.reported.clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        nlohmann::json j;
        LoadError error;
        if (!ReadJsonFile(path.string(), j, error)) {
            Log::Error("Strings: " + error.ToString());
            continue;
        }
        const std::string file = path.filename().string();
        auto refuse = [&](const std::string& place, const std::string& reason) {
            Log::Error("Strings: " + file + ": " + place + ": " + reason + "; the table is left out");
        };
        if (!j.is_object()) {
            refuse("/", "expected an object {\"language\": ..., \"strings\": {...}}");
            continue;
        }
        auto name = j.find("language");
        auto strings = j.find("strings");
        if (name == j.end() || !name->is_string()) {
            refuse("/language", "expected the language's name as a string");
            continue;
        }
        if (strings == j.end() || !strings->is_object()) {
            refuse("/strings", "expected an object of id and text");
            continue;
        }
        Table table;
        table.name = name->get<std::string>();
        bool bad = false;
        for (auto it = strings->begin(); it != strings->end(); ++it) {
            if (!it->is_string()) {
                refuse("/strings/" + ShortText(it.key()), "expected a text, found " + JsonExcerpt(*it));
                bad = true;
                break;
            }
            table.strings.emplace(it.key(), it->get<std::string>());
        }
        if (bad) continue;
        const std::string code = path.stem().string();
        s.tables[code] = std::move(table);
    }
    if (s.tables.count(Strings::kEnglish)) s.languages.push_back({Strings::kEnglish, s.tables[Strings::kEnglish].name});
    for (const auto& [code, table] : s.tables) {
        if (code != Strings::kEnglish) s.languages.push_back({code, table.name});
    }
    ++s.version;
}

void EnsureLoaded() {
    State& s = S();
    if (s.loaded) return;
    ReadTables(WorldBase::Current().options().assetsDir + "/strings");
}

const std::string* Find(const std::string& code, std::string_view id) {
    State& s = S();
    auto t = s.tables.find(code);
    if (t == s.tables.end()) return nullptr;
    auto it = t->second.strings.find(id);
    return it == t->second.strings.end() ? nullptr : &it->second;
}

}  // namespace

std::string Strings::Text(std::string_view id) { return std::string(View(id)); }

std::string_view Strings::View(std::string_view id) {
    EnsureLoaded();
    State& s = S();
    if (const std::string* text = Find(s.language, id)) return *text;
    const std::string* english = s.language == kEnglish ? nullptr : Find(kEnglish, id);
    if (!english) return id;
    std::string seen = s.language + ":" + std::string(id);
    if (s.reported.insert(seen).second) {
        Log::Warning("Strings: '" + ShortText(std::string(id)) + "' has no text in " + s.language + "; English used");
    }
    return *english;
}

void Strings::SetLanguage(std::string_view code) {
    EnsureLoaded();
    State& s = S();
    std::string chosen = s.tables.count(std::string(code)) ? std::string(code) : std::string(kEnglish);
    if (chosen == s.language) return;
    s.language = std::move(chosen);
    ++s.version;
}

const std::string& Strings::language() { return S().language; }

int Strings::version() { return S().version; }

const std::vector<Strings::Language>& Strings::Languages() {
    EnsureLoaded();
    return S().languages;
}

std::string Strings::DesktopLanguage() {
    EnsureLoaded();
    // The locale's variables in the order the C library reads them for messages.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string value = v;
        // LANGUAGE may list several ("zh_CN:en"); each entry reads like a locale.
        for (size_t start = 0; start <= value.size();) {
            size_t end = value.find(':', start);
            if (end == std::string::npos) end = value.size();
            std::string entry = value.substr(start, end - start);
            const size_t cut = entry.find_first_of("_.@-");
            const std::string code = entry.substr(0, cut);
            if (!code.empty() && code != "C" && code != "POSIX") {
                return S().tables.count(code) ? code : std::string(kEnglish);
            }
            start = end + 1;
        }
    }
    return kEnglish;
}

void Strings::Load(const std::string& dir) { ReadTables(dir); }

}  // namespace engine
