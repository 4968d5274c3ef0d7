#pragma once
// Engine objects and weak references to them.
//
// Every scene object and component is an Object. Each Object holds a slot in a process-wide handle table; a
// Ref<T> stores the slot and its generation, so a reference to a destroyed object reads as absent instead of
// dangling. Destruction is deferred to the end of the frame (World::Destroy), so a reference stays valid for the
// rest of the frame in which Destroy was called.

#include <cassert>
#include <cstdint>
#include <string>

namespace engine {

// Index into the handle table plus the generation it was issued for. Slot 0 is "no object".
struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

class Object;

namespace detail {
// One entry of the handle table.
struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Where the table's entries are, kept up to date as it grows: a look-up reads this and its entry, and nothing
// else (no call, no guard of a function's static). Constant-initialised, so it is valid before any constructor.
struct HandleSlots {
    const HandleSlot* data = nullptr;
    uint32_t size = 0;
};
extern constinit HandleSlots gHandleSlots;
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never reused.
    int GetInstanceID() const { return instanceId_; }
    Handle handle() const { return handle_; }
    // True once Destroy was called on this object (it is still alive until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

    // Looks a handle up: the object, or nullptr when it has been destroyed.
    static Object* Resolve(Handle h) {
        const detail::HandleSlots& t = detail::gHandleSlots;
        if (h.slot >= t.size) return nullptr;
        const detail::HandleSlot& s = t.data[h.slot];  // slot 0 holds no object
        return s.generation == h.generation ? s.object : nullptr;
    }
    // Asks the memory for the handle's table entry ahead of a Resolve (a hint: reads nothing).
    static void Prefetch(Handle h) {
        const detail::HandleSlots& t = detail::gHandleSlots;
        if (h.slot < t.size) __builtin_prefetch(&t.data[h.slot]);
    }

private:
    friend class WorldBase;
    Handle handle_;
    int instanceId_;
    bool destroyRequested_ = false;
};

// Weak reference to an Object of type T. Reads as absent once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when it is absent.
    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    // The target, which must be present: development builds stop here rather than at a null dereference
    // somewhere later. Test with Get() or `if (ref)` first where it may be absent.
    T* operator->() const {
        T* target = Get();
        assert(target && "Ref: the target is absent (destroyed, or never set)");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    Handle handle() const { return handle_; }
    void Reset() { handle_ = {}; }

private:
    Handle handle_;
};

}  // namespace engine
