#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {

constinit detail::HandleSlots detail::gHandleSlots;

namespace {
using Slot = detail::HandleSlot;
// Process-wide handle table. Main thread only, like everything in the engine.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};
HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    HandleTable& t = Table();
    uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
        detail::gHandleSlots = {t.slots.data(), static_cast<uint32_t>(t.slots.size())};
    }
    t.slots[slot].object = this;
    handle_ = {slot, t.slots[slot].generation};
    instanceId_ = t.nextInstanceId++;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& s = t.slots[handle_.slot];
    assert(s.object == this);
    s.object = nullptr;
    // A handle issued as {5, 1} stops matching once slot 5 moves to generation 2, even after
    // another object takes the slot.
    ++s.generation;
    t.freeSlots.push_back(handle_.slot);
}

}  // namespace engine
