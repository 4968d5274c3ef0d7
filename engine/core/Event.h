#pragma once
// Multicast events with the hub's rules:
//   1. a raise calls the handlers synchronously, in the order they were added, with the same arguments;
//   2. the list is taken when the raise begins: handlers added or removed during a raise take effect from the
//      next raise, and every handler of the running raise still runs;
//   3. the same handler may be added more than once and then runs once per addition; removing takes away the
//      most recently added occurrence; removing a handler that is not there does nothing;
//   4. a handler is identified by its target object and its operation.
// A raise copies the list into storage kept by the event (one buffer per nesting depth), so raising allocates
// nothing once warm. A handler whose target Object has been destroyed is skipped rather than called.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using FreeFunction = void (*)(Args...);

    // Adds `target->op` as a handler.
    template <class T>
    void Add(T* target, void (T::*op)(Args...)) {
        handlers_.push_back(MakeHandler(target, op));
        KeepRoomForRaise();
    }
    template <class T>
    void Remove(T* target, void (T::*op)(Args...)) {
        RemoveLast(MakeHandler(target, op));
    }
    // Free functions and static operations.
    void Add(FreeFunction fn) {
        handlers_.push_back(MakeHandler(fn));
        KeepRoomForRaise();
    }
    void Remove(FreeFunction fn) { RemoveLast(MakeHandler(fn)); }

    void Raise(Args... args) {
        if (handlers_.empty()) return;
        ++raises_;
        const size_t depth = depth_++;
        if (snapshots_.size() <= depth) snapshots_.emplace_back();
        // assign() would grow the snapshot to the exact count, so a list that gains one handler at a time (a
        // growing horde) would reallocate it on every raise after each join: grow it as the handler list grew.
        if (snapshots_[depth].capacity() < handlers_.size()) snapshots_[depth].reserve(handlers_.capacity());
        snapshots_[depth].assign(handlers_.begin(), handlers_.end());
        // Indexing (not a reference) because a nested raise may grow snapshots_.
        const size_t count = snapshots_[depth].size();
        for (size_t i = 0; i < count; ++i) {
            const Handler h = snapshots_[depth][i];
            if (h.guarded && Object::Resolve(h.guard) == nullptr) continue;
            h.thunk(h, args...);
        }
        --depth_;
        // The snapshot keeps its capacity for the next raise at this depth.
    }

    int Count() const { return static_cast<int>(handlers_.size()); }
    // Room for `count` handlers, so that a list that gains one handler per pooled object in play (every enemy in
    // sight) does not grow while it plays.
    void Reserve(size_t count) {
        handlers_.reserve(count);
        KeepRoomForRaise();
    }
    // The latest added handler (of those still there) is `target->op`.
    template <class T>
    bool EndsWith(T* target, void (T::*op)(Args...)) const {
        return !handlers_.empty() && handlers_.back().SameAs(MakeHandler(target, op));
    }
    // A raise is running (possibly several, nested).
    bool raising() const { return depth_ > 0; }
    // Raises begun so far that had handlers to call; the running raise is the latest of them.
    uint64_t raiseCount() const { return raises_; }
    bool empty() const { return handlers_.empty(); }
    void Clear() { handlers_.clear(); }

private:
    // A raise copies the list: the copy of a first raise has its room from when the handlers came, so an event
    // first raised in play (a power-up's) allocates nothing then.
    void KeepRoomForRaise() {
        if (snapshots_.empty()) snapshots_.emplace_back();
        if (snapshots_[0].capacity() < handlers_.capacity()) snapshots_[0].reserve(handlers_.capacity());
    }

    struct Handler {
        void* target = nullptr;
        alignas(8) unsigned char op[16] = {};
        Handle guard;
        bool guarded = false;
        void (*thunk)(const Handler&, Args...) = nullptr;
        bool SameAs(const Handler& o) const {
            return target == o.target && thunk == o.thunk && std::memcmp(op, o.op, sizeof(op)) == 0;
        }
    };

    template <class T>
    static Handler MakeHandler(T* target, void (T::*op)(Args...)) {
        using Op = void (T::*)(Args...);
        static_assert(sizeof(Op) <= sizeof(Handler::op), "member function pointer too large");
        Handler h;
        h.target = target;
        std::memcpy(h.op, &op, sizeof(Op));
        if constexpr (std::is_base_of_v<Object, T>) {
            h.guard = static_cast<Object*>(target)->handle();
            h.guarded = true;
        }
        h.thunk = [](const Handler& self, Args... args) {
            Op fn;
            std::memcpy(&fn, self.op, sizeof(Op));
            (static_cast<T*>(self.target)->*fn)(args...);
        };
        return h;
    }
    static Handler MakeHandler(FreeFunction fn) {
        Handler h;
        std::memcpy(h.op, &fn, sizeof(fn));
        h.thunk = [](const Handler& self, Args... args) {
            FreeFunction f;
            std::memcpy(&f, self.op, sizeof(f));
            f(args...);
        };
        return h;
    }
    void RemoveLast(const Handler& h) {
        for (size_t i = handlers_.size(); i-- > 0;) {
            if (handlers_[i].SameAs(h)) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::vector<Handler> handlers_;
    std::vector<std::vector<Handler>> snapshots_;
    size_t depth_ = 0;
    uint64_t raises_ = 0;
};

}  // namespace engine
