#include "toolkit/CoroutineChainItem.h"

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Create(engine::Component* host, engine::Routine routine,
                                                               bool head) {
    auto item = std::make_shared<CoroutineChainItem>(Key{}, host, std::move(routine));
    if (head) item->Start();
    return item;
}

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Create(const CoroutineItem& item) {
    return std::make_shared<CoroutineChainItem>(Key{}, item);
}

CoroutineChainItem::CoroutineChainItem(Key, engine::Component* host, engine::Routine routine)
    : CoroutineItem(host, std::move(routine), false) {}

CoroutineChainItem::CoroutineChainItem(Key, const CoroutineItem& item) : CoroutineItem(item) {}

void CoroutineChainItem::Start() {
    if (engine::Component* host = hostComponent.Get()) host->StartRoutine(Step(shared_from_this()));
}

engine::Routine CoroutineChainItem::Step(std::shared_ptr<CoroutineChainItem> self) {
    engine::Component* host = self->hostComponent.Get();
    if (!host) co_return;
    // The item keeps the handle of its own routine, not of this step: the step holds the item, and a handle of
    // the step inside the item would keep both alive for ever once the host is gone.
    self->coroutine = host->StartRoutine(self->routine);
    co_await self->coroutine;
    // Stopped part-way (Stop, or the host went inactive): the chain ends here.
    if (!self->routine.done()) co_return;
    if (std::shared_ptr<CoroutineChainItem> next = self->nextCoroutine) {
        self.reset();
        next->Start();
    }
}

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Then(const std::shared_ptr<CoroutineItem>& next) {
    if (!next) return nullptr;
    next->Stop();
    std::shared_ptr<CoroutineChainItem> chained = Create(*next);
    nextCoroutine = chained;
    chained->Inherit(shared_from_this());
    return chained;
}
