// Multicast events: order, the snapshot taken at the start of a raise, duplicates and removal.

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Exercises multicast events by letting handlers write to a shared log or counter and comparing
// the result with the exact calls expected. The handlers here append the listener's name and,
// mostly, the raised value, so one string shows who ran and with what. Two of them also change the
// event while it is being raised, so their listener needs its event pointer set before the first
// raise; the others leave it null. The later tests use their own targets for nesting, destruction
// and free functions.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* event = nullptr;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnValueOnce(int v) {
        log->push_back(name + "once" + std::to_string(v));
        event->Remove(this, &Listener::OnValueOnce);
    }
    void OnValueAddsAnother(int v) {
        log->push_back(name + std::to_string(v));
        event->Add(this, &Listener::OnValue);
    }
    void Other(int) { log->push_back(name + "other"); }
};

TEST(EventTest, RaisingWithNoHandlersDoesNothing) {
    Event<> e;
    e.Raise();
    Event<int, float> e2;
    e2.Raise(1, 2.0f);
    EXPECT_EQ(e.Count(), 0);
}

TEST(EventTest, HandlersRunInTheOrderAdded) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7"}));
}

TEST(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::vector<std::string> log;
    Event<int> e;
    Listener once{&log, "x", &e}, after{&log, "y", &e}, adder{&log, "z", &e};
    e.Add(&once, &Listener::OnValueOnce);
    e.Add(&after, &Listener::OnValue);
    e.Add(&adder, &Listener::OnValueAddsAnother);
    // x removes itself and z adds a handler in this raise, yet y still runs and the added handler
    // does not.
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"xonce1", "y1", "z1"}));
    log.clear();
    // The list is now y, z's adding handler and z's plain OnValue, hence two z2 lines. The adding
    // handler has by then added one more, which only a third raise would show.
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"y2", "z2", "z2"}));
}

TEST(EventTest, DuplicatesRunOncePerAdditionAndRemovalTakesTheLatest) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    // The list is a, b, a. Taking the earliest match would leave b, a and log b0 first, so the
    // order of the log tells the two apart.
    e.Remove(&a, &Listener::OnValue);
    e.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"})) << "the last a went, the first stays before b";
    e.Remove(&a, &Listener::Other);  // never added: nothing happens
    e.Remove(&b, &Listener::OnValue);
    // The second removal finds no b left and must not take a instead.
    e.Remove(&b, &Listener::OnValue);
    log.clear();
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST(EventTest, AHandlerIsItsTargetAndOperation) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::Other);
    e.Add(&b, &Listener::OnValue);
    e.Remove(&b, &Listener::Other);  // same operation name on another target, or another operation: untouched
    e.Remove(&a, &Listener::OnValue);
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"aother", "b3"}));
}

TEST(EventTest, NestedRaisesOfTheSameEventSeeTheirOwnSnapshot) {
    struct Recurse {
        Event<int>* e;
        std::vector<int>* seen;
        void On(int depth) {
            seen->push_back(depth);
            // Depth 3 raises nothing, which ends the recursion. Both handlers raise the next depth
            // themselves, so the calls double at each level.
            if (depth < 3) e->Raise(depth + 1);
        }
    };
    Event<int> e;
    std::vector<int> seen;
    Recurse r1{&e, &seen}, r2{&e, &seen};
    e.Add(&r1, &Recurse::On);
    e.Add(&r2, &Recurse::On);
    e.Raise(0);
    // Each handler at each depth runs: 2 + 4 + 8 + 16 calls.
    EXPECT_EQ(seen.size(), 30u);
}

class ListenerComponent : public Component {
public:
    int calls = 0;
    void On() { ++calls; }
};

TEST(EventTest, DestroyedTargetsAreSkipped) {
    World world({.assetsDir = HORDEDRIVE_ASSETS});
    world.scenes.CreateScene("s");
    auto* c = world.CreateObject("a")->AddComponent<ListenerComponent>();
    Event<> e;
    e.Add(c, &ListenerComponent::On);
    e.Raise();
    world.Destroy(&c->gameObject());
    // Destroy only asks for destruction; this step ends the frame and frees the component, so the
    // next raise meets a target that is gone.
    world.Step();
    e.Raise();  // must not touch the freed component
    // A destroyed target is skipped, not dropped: its entry still counts after the raise.
    EXPECT_EQ(e.Count(), 1);
}

void FreeHandler(int v) { (void)v; }

TEST(EventTest, FreeFunctionsCanBeAddedAndRemoved) {
    Event<int> e;
    e.Add(&FreeHandler);
    e.Add(&FreeHandler);
    // One removal takes one of the two equal entries, as it does for member handlers.
    e.Remove(&FreeHandler);
    EXPECT_EQ(e.Count(), 1);
}

}  // namespace
