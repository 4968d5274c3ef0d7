/*
 * Chooses the data folder by probing for an installed copy relative to the executable, which it
 * finds through Linux's /proc.
 */
#include "DataFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string FindDataFolder(const std::string& executablePath, const std::string& builtIn) {
    if (!executablePath.empty()) {
        std::error_code ec;
        const fs::path installed = fs::path(executablePath).parent_path() / ".." / "share" / "hordedrive";
        // With ec a failed lookup counts as "not there" instead of throwing, so builtIn is used.
        if (fs::is_regular_file(installed / "build.json", ec)) return fs::weakly_canonical(installed, ec).string();
    }
    return builtIn;
}

std::string ExecutablePath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}
