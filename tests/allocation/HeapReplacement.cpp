#include "HeapReplacement.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define REPLACE_MALLOC 0
#else
#define REPLACE_MALLOC 1
#endif

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

void* Raw(size_t size) {
#if REPLACE_MALLOC
    return __libc_malloc(size ? size : 1);
#else
    return std::malloc(size ? size : 1);
#endif
}

void* RawAligned(size_t alignment, size_t size) {
#if REPLACE_MALLOC
    return __libc_memalign(alignment, size ? size : 1);
#else
    void* p = nullptr;
    return posix_memalign(&p, alignment, size ? size : 1) == 0 ? p : nullptr;
#endif
}

void RawFree(void* p) {
#if REPLACE_MALLOC
    __libc_free(p);
#else
    std::free(p);
#endif
}

void* New(size_t size) {
    heap_replacement::OnAllocation();
    void* p = Raw(size);
    if (!p) std::abort();  // out of memory while counting: nothing to recover
    return p;
}

void* NewAligned(size_t size, std::align_val_t alignment) {
    heap_replacement::OnAllocation();
    void* p = RawAligned(static_cast<size_t>(alignment), size);
    if (!p) std::abort();  // out of memory while counting: nothing to recover
    return p;
}

}  // namespace

bool heap_replacement::CountsMalloc() { return REPLACE_MALLOC != 0; }

void* operator new(size_t size) { return New(size); }
void* operator new[](size_t size) { return New(size); }
void* operator new(size_t size, std::align_val_t a) { return NewAligned(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return NewAligned(size, a); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    heap_replacement::OnAllocation();
    return Raw(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    heap_replacement::OnAllocation();
    return Raw(size);
}
void operator delete(void* p) noexcept { RawFree(p); }
void operator delete[](void* p) noexcept { RawFree(p); }
void operator delete(void* p, size_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t) noexcept { RawFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { RawFree(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { RawFree(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { RawFree(p); }

#if REPLACE_MALLOC
extern "C" {
void* malloc(size_t size) {
    heap_replacement::OnAllocation();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    heap_replacement::OnAllocation();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    heap_replacement::OnAllocation();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t size) {
    heap_replacement::OnAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    heap_replacement::OnAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    heap_replacement::OnAllocation();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif
