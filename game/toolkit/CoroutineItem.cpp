#include "toolkit/CoroutineItem.h"

CoroutineItem::CoroutineItem(engine::Component* host, engine::Routine routine, bool start)
    : hostComponent(host), routine(std::move(routine)) {
    // In the base constructor this is always the base Start: chain items start through their factory instead.
    if (start) CoroutineItem::Start();
}

CoroutineItem::CoroutineItem(const CoroutineItem& item) : hostComponent(item.hostComponent), routine(item.routine) {}

void CoroutineItem::Start() {
    if (engine::Component* host = hostComponent.Get()) coroutine = host->StartRoutine(routine);
}

void CoroutineItem::Stop() {
    if (!coroutine.valid()) return;
    if (engine::Component* host = hostComponent.Get()) host->StopRoutine(coroutine);
}
