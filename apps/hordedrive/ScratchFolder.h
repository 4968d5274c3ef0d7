#pragma once
// A folder of the program's own under the system's temporary folder, removed with what it holds when it closes.

#include <string>

class ScratchFolder {
public:
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes a new, empty folder named `prefix` and a unique ending; false with `error` set when it cannot.
    bool Create(const std::string& prefix, std::string& error);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
