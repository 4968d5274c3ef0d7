// The gameplay hub's multicast rules as the game's components use them.

#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "session/EventsC.h"

using namespace engine;

namespace {

// Raises events on a real EventsC and checks which handlers ran, how often and in what order.
// Every test gets a fresh world with one hub and two Party components, which subscribe as the test
// needs. Party keeps counts and a list of what it saw, and some of its handlers unsubscribe or
// raise further events while the hub is still calling them.
class Party : public Component {
public:
    EventsC* hub = nullptr;
    int sessions = 0;
    int oneShots = 0;
    std::vector<std::string> seen;
    void OnStartSession() { ++sessions; }
    void OnStartSessionOnce() {
        ++oneShots;
        // Unsubscribes while the hub is still going through this event's handlers.
        hub->OnStartSession.Remove(this, &Party::OnStartSessionOnce);
    }
    void Visible() { seen.push_back("visible"); }
    void Radius(float r) { seen.push_back("radius " + std::to_string(static_cast<int>(r))); }
    void Geted(bool ok) { seen.push_back(ok ? "geted" : "not geted"); }
    void Chain(float) { hub->LevelUp(); }
    void LevelUp() { hub->LevelUped(7); }
    void LevelUped(int v) { seen.push_back("level " + std::to_string(v)); }
};

class EventsHubTest : public ::testing::Test {
protected:
    EventsHubTest() {
        world.scenes.CreateScene("test");
        hub = world.CreateObject("Hub")->AddComponent<EventsC>();
        a = world.CreateObject("A")->AddComponent<Party>();
        b = world.CreateObject("B")->AddComponent<Party>();
        // Both parties need the hub themselves, as their handlers call back into it.
        a->hub = b->hub = hub;
    }
    World world{{.assetsDir = HORDEDRIVE_ASSETS}};
    EventsC* hub;
    Party* a;
    Party* b;
};

TEST_F(EventsHubTest, RaisingWithoutHandlersDoesNothing) {
    hub->StartSession();
    hub->DamageUI(3, Vector3(1));
    // An empty result, and the null item below, are fine here because no handler is there to read
    // them.
    hub->ReqwestWeaponResult({});
    hub->SpawnItem(nullptr, Vector3(0));
}

TEST_F(EventsHubTest, AOneShotSessionHandlerLetsTheOthersRunAndIsGoneNextTime) {
    hub->OnStartSession.Add(a, &Party::OnStartSessionOnce);
    hub->OnStartSession.Add(b, &Party::OnStartSession);
    hub->StartSession();
    hub->StartSession();
    EXPECT_EQ(a->oneShots, 1);
    // The second handler counts both raises, so the first one's removal in mid-raise did not make
    // the hub skip it.
    EXPECT_EQ(b->sessions, 2);
}

TEST_F(EventsHubTest, SubscribingTwiceAndUnsubscribingOnceLeavesOne) {
    hub->OnStartSession.Add(a, &Party::OnStartSession);
    hub->OnStartSession.Add(a, &Party::OnStartSession);
    // One removal takes away one of the two equal subscriptions, so the handler runs once rather
    // than twice or not at all.
    hub->OnStartSession.Remove(a, &Party::OnStartSession);
    hub->StartSession();
    EXPECT_EQ(a->sessions, 1);
}

TEST_F(EventsHubTest, EventsNobodyRaisesCanStillBeRaisedAndHandled) {
    hub->OnBecameVisible.Add(a, &Party::Visible);
    hub->OnCollectrorRadiusChange.Add(a, &Party::Radius);
    hub->OnIsGetedWeapon.Add(a, &Party::Geted);
    hub->BecameVisible();
    hub->CollectrorRadiusChange(4);
    hub->IsGetedWeapon(true);
    EXPECT_EQ(a->seen, (std::vector<std::string>{"visible", "radius 4", "geted"}));
}

TEST_F(EventsHubTest, NestedRaisesReenterTheHub) {
    // Experience up raises a level-up whose handler raises level-uped, all on the raiser's stack.
    hub->OnExpirienceUp.Add(a, &Party::Chain);
    hub->OnLevelUp.Add(a, &Party::LevelUp);
    hub->OnLevelUped.Add(b, &Party::LevelUped);
    hub->ExpirienceUp(1);
    // Checked with no world step in between, so the whole chain has to finish before ExpirienceUp
    // returns.
    EXPECT_EQ(b->seen, (std::vector<std::string>{"level 7"}));
}

TEST_F(EventsHubTest, ADestroyedSubscriberIsNotCalled) {
    hub->OnStartSession.Add(a, &Party::OnStartSession);
    world.Destroy(&a->gameObject());
    world.Step();
    hub->StartSession();  // must not reach the freed component
    SUCCEED();
}

}  // namespace
