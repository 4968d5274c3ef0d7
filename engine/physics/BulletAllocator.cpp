#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace engine::physics_detail {

namespace {

// Each block starts with a header naming its size class (-1: a large block straight from malloc), which a free
// block's link overwrites. 16 bytes keep the payload as aligned as malloc's.
constexpr size_t kHeader = 16;
constexpr size_t kSmallest = 32;
constexpr int kClasses = 13;  // 32 bytes .. 128 KB; anything larger is rare (grown arrays) and goes to malloc
constexpr size_t kLargest = kSmallest << (kClasses - 1);

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex mutex;
    FreeBlock* free[kClasses] = {};
};

// Never destroyed: Bullet objects owned by statics may be freed during static destruction.
Pools& ThePools() {
    static Pools* pools = new Pools;
    return *pools;
}

int ClassOf(size_t total) {
    int c = 0;
    for (size_t size = kSmallest; size < total; size <<= 1) ++c;
    return c;
}

void* Allocate(size_t size) {
    const size_t total = size + kHeader;
    unsigned char* raw = nullptr;
    int c = -1;
    if (total <= kLargest) {
        c = ClassOf(total);
        Pools& pools = ThePools();
        std::lock_guard lock(pools.mutex);
        if (FreeBlock* b = pools.free[c]) {
            pools.free[c] = b->next;
            raw = reinterpret_cast<unsigned char*>(b);
        }
    }
    if (!raw) raw = static_cast<unsigned char*>(std::malloc(c >= 0 ? kSmallest << c : total));
    if (!raw) return nullptr;
    *reinterpret_cast<int*>(raw) = c;
    return raw + kHeader;
}

void Free(void* block) {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
    const int c = *reinterpret_cast<const int*>(raw);
    if (c < 0) {
        std::free(raw);
        return;
    }
    Pools& pools = ThePools();
    auto* b = reinterpret_cast<FreeBlock*>(raw);
    std::lock_guard lock(pools.mutex);
    b->next = pools.free[c];
    pools.free[c] = b;
}

}  // namespace

void InstallBulletAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

}  // namespace engine::physics_detail
