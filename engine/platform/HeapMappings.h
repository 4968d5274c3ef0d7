#pragma once
// Where the heap lies in the address space, for the calls that ask the kernel to back it differently.

#include <cstddef>
#include <cstdint>

namespace engine::platform_detail {

struct AddressRange {
    uintptr_t begin = 0;
    uintptr_t end = 0;
};

// The heap's mappings ("[heap]" in the process's map), at most `capacity`; 0 where the system has no such map.
size_t HeapMappings(AddressRange* out, size_t capacity);

}  // namespace engine::platform_detail
