#pragma once
// The handle of a routine helper's routine: which component hosts it, the routine itself and, once started, the
// engine's handle of the running routine. Handles are shared (std::shared_ptr) and owned by whoever keeps them;
// a running routine does not need its handle to be kept.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CoroutineItem {
public:
    // Keeps `routine` for `host`; starts it at once when `start` is true.
    CoroutineItem(engine::Component* host, engine::Routine routine, bool start);
    // Takes the host and routine of `item` without starting anything.
    CoroutineItem(const CoroutineItem& item);
    CoroutineItem& operator=(const CoroutineItem&) = delete;
    virtual ~CoroutineItem() = default;

    // Starts (or, after a Stop part-way, continues) the routine on the host and keeps the engine's handle.
    virtual void Start();
    // Stops the routine through the engine's handle if it was started; nothing once the host is gone.
    void Stop();
    // The engine's handle of the running routine (empty until started).
    const engine::RoutineHandle& Coroutine() const { return coroutine; }

protected:
    engine::Ref<engine::Component> hostComponent;
    engine::RoutineHandle coroutine;
    engine::Routine routine;
};
