#pragma once
// A routine handle that runs its routine and then starts the next item: a.Then(b).Then(c) plays a, b and c one
// after another on their hosts.
//
// Ownership runs forwards only: an item owns its next item, the parent link is weak, and a running chain step
// keeps its own item alive, so a chain that nobody holds still plays to its end and is freed afterwards.

#include <memory>

#include "toolkit/CoroutineItem.h"

class CoroutineChainItem : public CoroutineItem, public std::enable_shared_from_this<CoroutineChainItem> {
    struct Key {};

public:
    // A chain item for `routine` on `host`, started at once when `head` is true (the first item of a chain).
    static std::shared_ptr<CoroutineChainItem> Create(engine::Component* host, engine::Routine routine,
                                                      bool head = false);
    // An unstarted chain item with the host and routine of `item`.
    static std::shared_ptr<CoroutineChainItem> Create(const CoroutineItem& item);

    CoroutineChainItem(Key, engine::Component* host, engine::Routine routine);
    CoroutineChainItem(Key, const CoroutineItem& item);

    // Runs the chain step on the host: the routine to its end, then the next item.
    void Start() override;
    // Chains `next` after this item: stops `next` if it was started and returns the new chain item that replays
    // its routine once this one has ended.
    std::shared_ptr<CoroutineChainItem> Then(const std::shared_ptr<CoroutineItem>& next);
    // Sets the item this one follows.
    void Inherit(const std::shared_ptr<CoroutineChainItem>& parent) { parrentCoroutine = parent; }
    // The item this one follows, or nullptr (also once that item has been freed).
    std::shared_ptr<CoroutineChainItem> ParrentCoroutine() const { return parrentCoroutine.lock(); }
    // The item that follows this one, or nullptr.
    const std::shared_ptr<CoroutineChainItem>& NextCoroutine() const { return nextCoroutine; }

private:
    static engine::Routine Step(std::shared_ptr<CoroutineChainItem> self);

    std::shared_ptr<CoroutineChainItem> nextCoroutine;
    std::weak_ptr<CoroutineChainItem> parrentCoroutine;
};
