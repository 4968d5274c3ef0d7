#include "replay/ReplayShelf.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "replay/ReplayFile.h"

namespace fs = std::filesystem;

namespace {
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}
}  // namespace

ReplayShelf::ReplayShelf(std::string saveDir) : folder_((fs::path(saveDir) / "replays").string()) {}

bool ReplayShelf::Prepare(std::string& error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = "cannot make the replay folder " + folder_ + " (" + ec.message() + ")";
        return false;
    }
    return true;
}

std::string ReplayShelf::CurrentFile() const { return (fs::path(folder_) / "current").string() + kReplayExtension; }

std::string ReplayShelf::Fresh(const std::string& prefix) const {
    const std::string stamp = UtcStamp();
    for (int n = 0;; ++n) {
        const std::string name = prefix + stamp + (n ? "-" + std::to_string(n) : "") + kReplayExtension;
        const fs::path path = fs::path(folder_) / name;
        std::error_code ec;
        if (!fs::exists(path, ec)) return path.string();
    }
}

std::string ReplayShelf::SetAsideCurrent() {
    std::error_code ec;
    if (!fs::exists(CurrentFile(), ec)) return {};
    const std::string aside = Fresh("stopped-");
    fs::rename(CurrentFile(), aside, ec);
    if (ec) {
        engine::Log::Warning("Replay: cannot move " + CurrentFile() + " aside (" + ec.message() + ")");
        return {};
    }
    Prune();
    return aside;
}

std::string ReplayShelf::KeepRun() {
    // Copied by the file system, not through memory: a run's replay is a few hundred kilobytes, and the game's heap
    // keeps what it once held.
    const std::string kept = Fresh("run-");
    std::error_code ec;
    fs::copy_file(CurrentFile(), kept, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::Log::Warning("Replay: cannot keep this run's replay as " + kept + " (" + ec.message() + ")");
        return {};
    }
    // The end record comes at the last frame recorded (no frames after it).
    ReplayPieceWriter atEnd;
    atEnd.End(0);
    std::ofstream out(kept, std::ios::binary | std::ios::app);
    out << atEnd.TakePiece();
    out.flush();
    if (!out) {
        engine::Log::Warning("Replay: cannot write " + kept);
        return {};
    }
    Prune();
    return kept;
}

void ReplayShelf::DropCurrent() {
    std::error_code ec;
    fs::remove(CurrentFile(), ec);
}

std::vector<std::string> ReplayShelf::Kept() const {
    std::vector<std::pair<std::string, std::string>> files;  // (stamp, path)
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->path().extension() != kReplayExtension) continue;
        const auto dash = name.find('-');
        if (dash == std::string::npos || (name.rfind("run-", 0) != 0 && name.rfind("stopped-", 0) != 0)) continue;
        files.emplace_back(name.substr(dash + 1), it->path().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (auto& f : files) out.push_back(std::move(f.second));
    return out;
}

void ReplayShelf::Prune() {
    const std::vector<std::string> kept = Kept();
    for (size_t i = 0; i + kKeptReplays < kept.size(); ++i) {
        std::error_code ec;
        fs::remove(kept[i], ec);
    }
}
