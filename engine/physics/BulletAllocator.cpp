#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine::physics_detail {

namespace {

// Each block starts with a 16-byte header naming its size class (kLarge: straight from malloc), which a free block's
// link overwrites. Small classes are cut one after another from 64 KB slabs aligned to a cache line, so Bullet's
// tree nodes (48 bytes, 64 with the header) each fill one line and lie side by side.
constexpr size_t kHeader = 16;
constexpr size_t kSlab = 64 * 1024;
constexpr size_t kLine = 64;
constexpr int kLarge = -1;

// Sizes of the classes: steps of 16 up to 256 bytes, then doubling up to 64 KB; larger blocks (grown arrays) are
// rare and go to malloc.
constexpr int kFine = 16;
constexpr int kClasses = kFine + 8;
constexpr size_t ClassSize(int c) { return c < kFine ? 16 * static_cast<size_t>(c + 1) : size_t(256) << (c - kFine + 1); }
constexpr size_t kLargest = ClassSize(kClasses - 1);

int ClassOf(size_t total) {
    if (total <= 256) return static_cast<int>((total + 15) / 16) - 1;
    int c = kFine;
    while (ClassSize(c) < total) ++c;
    return c;
}

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex mutex;
    FreeBlock* free[kClasses] = {};
    unsigned char* cut[kClasses] = {};  // the next uncut block of the class's current slab
    unsigned char* end[kClasses] = {};
};

// Never destroyed: Bullet objects owned by statics may be freed during static destruction.
Pools& ThePools() {
    static Pools* pools = new Pools;
    return *pools;
}

unsigned char* Take(Pools& pools, int c) {
    if (FreeBlock* b = pools.free[c]) {
        pools.free[c] = b->next;
        return reinterpret_cast<unsigned char*>(b);
    }
    const size_t size = ClassSize(c);
    if (size > kSlab / 4) return static_cast<unsigned char*>(std::malloc(size));
    if (pools.cut[c] + size > pools.end[c] || !pools.cut[c]) {
        auto* slab = static_cast<unsigned char*>(std::malloc(kSlab + kLine));
        if (!slab) return nullptr;
        const auto at = reinterpret_cast<uintptr_t>(slab);
        pools.cut[c] = slab + ((kLine - at % kLine) % kLine);
        pools.end[c] = pools.cut[c] + kSlab;
    }
    unsigned char* raw = pools.cut[c];
    pools.cut[c] += size;
    return raw;
}

void* Allocate(size_t size) {
    const size_t total = size + kHeader;
    unsigned char* raw;
    int c = kLarge;
    if (total <= kLargest) {
        c = ClassOf(total);
        Pools& pools = ThePools();
        std::lock_guard lock(pools.mutex);
        raw = Take(pools, c);
    } else {
        raw = static_cast<unsigned char*>(std::malloc(total));
    }
    if (!raw) return nullptr;
    *reinterpret_cast<int*>(raw) = c;
    return raw + kHeader;
}

void Free(void* block) {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
    const int c = *reinterpret_cast<const int*>(raw);
    if (c == kLarge) {
        std::free(raw);
        return;
    }
    Pools& pools = ThePools();
    auto* b = reinterpret_cast<FreeBlock*>(raw);
    std::lock_guard lock(pools.mutex);
    b->next = pools.free[c];
    pools.free[c] = b;
}

// Bullet asks for 16-byte alignment, which every block has. A wider one is made inside a larger block: the 16 bytes
// before the aligned address say so (kWidened, where a block's own header has its class) and name the block.
constexpr int kWidened = -2;

void* AllocateAligned(size_t size, int alignment) {
    if (alignment <= static_cast<int>(kHeader)) return Allocate(size);
    const auto wide = static_cast<size_t>(alignment);
    auto* block = static_cast<unsigned char*>(Allocate(size + wide + kHeader));
    if (!block) return nullptr;
    const auto at = reinterpret_cast<uintptr_t>(block + kHeader);
    unsigned char* aligned = block + kHeader + ((wide - at % wide) % wide);
    *reinterpret_cast<int*>(aligned - kHeader) = kWidened;
    *reinterpret_cast<void**>(aligned - sizeof(void*)) = block;
    return aligned;
}

void FreeAligned(void* aligned) {
    if (!aligned) return;
    auto* bytes = static_cast<unsigned char*>(aligned);
    if (*reinterpret_cast<const int*>(bytes - kHeader) == kWidened) {
        Free(*reinterpret_cast<void**>(bytes - sizeof(void*)));
    } else {
        Free(aligned);
    }
}

}  // namespace

void InstallBulletAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        btAlignedAllocSetCustomAligned(AllocateAligned, FreeAligned);
        return true;
    }();
    (void)installed;
}

}  // namespace engine::physics_detail
