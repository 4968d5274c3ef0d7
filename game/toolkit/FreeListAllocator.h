#pragma once
// An allocator for objects made and dropped all run long one at a time (the handles of timed routines, made by
// std::allocate_shared): a freed block goes on a list of its size and the next allocation of that size takes it
// back, so once the list holds as many as were ever alive at once nothing more is allocated. Main thread only,
// like everything that makes these objects. The blocks are kept for the life of the process.

#include <cstddef>
#include <new>

template <class T>
class FreeListAllocator {
public:
    using value_type = T;

    FreeListAllocator() = default;
    template <class U>
    FreeListAllocator(const FreeListAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n == 1) {
            if (Block*& head = Head(); head) {
                Block* block = head;
                head = block->next;
                return reinterpret_cast<T*>(block);
            }
        }
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(Slot))));
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1) {
            ::operator delete(p, std::align_val_t(alignof(Slot)));
            return;
        }
        auto* block = reinterpret_cast<Block*>(p);
        block->next = Head();
        Head() = block;
    }

    template <class U>
    bool operator==(const FreeListAllocator<U>&) const {
        return true;
    }

private:
    struct Block {
        Block* next;
    };
    // A block is big enough for a T and for the list's link, aligned for both.
    union Slot {
        alignas(T) unsigned char object[sizeof(T)];
        Block link;
    };
    static_assert(sizeof(T) >= sizeof(Block), "a block must hold the list's link");
    static Block*& Head() {
        static Block* head = nullptr;
        return head;
    }
};
