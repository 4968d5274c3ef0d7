// The preferences file as found on disk: any file opens (or is set aside), and what opens saves and reopens the
// same.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return fuzz::MakeFolder("prefs");
    }();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    const std::string file = dir + "/prefs.json";
    fuzz::WriteInput(file, data, size);
    engine::PrefsStore store;
    store.Open(dir);
    if (!store.Save()) __builtin_trap();
    engine::PrefsStore again;
    again.Open(dir);
    if (again.Keys() != store.Keys()) __builtin_trap();
    for (const std::string& key : store.Keys()) {
        if (again.GetString(key) != store.GetString(key) || again.GetInt(key) != store.GetInt(key)) __builtin_trap();
    }
    return 0;
}
