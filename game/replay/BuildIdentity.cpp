#include "replay/BuildIdentity.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/AppInfo.h"

namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
    std::string out;
    char digit[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(digit, sizeof digit, "%02x", bytes[i]);
        out += digit;
    }
    return out;
}

// The GNU build id note of the main program (the first object dl_iterate_phdr lists).
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
    auto* out = static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const unsigned char* name = p + sizeof note;
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                *out = Hex(desc, std::min<size_t>(note.n_descsz, 8));
                return 1;
            }
            p = next;
        }
    }
    return 1;  // only the main program counts
}

}  // namespace

std::string AssetsDigest(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), assetsDir, ec).generic_string());
    }
    std::sort(files.begin(), files.end());  // the folder's listing order is the file system's, not ours
    uint64_t h = 0xcbf29ce484222325ull;
    auto add = [&h](const char* bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h ^= static_cast<unsigned char>(bytes[i]);
            h *= 0x100000001b3ull;
        }
    };
    std::vector<char> buffer(size_t(1) << 16);
    for (const std::string& name : files) {
        add(name.c_str(), name.size() + 1);
        std::ifstream in(fs::path(assetsDir) / name, std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            add(buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(h >> (56 - 8 * i));
    return Hex(bytes, 8);
}

std::string BuildIdentity(const std::string& assetsDir) {
    std::string buildId = "unknown";
    dl_iterate_phdr(FindBuildId, &buildId);
    return std::string(engine::ApplicationVersion()) + " build " + buildId + " data " + AssetsDigest(assetsDir);
}
