// Loot boxes and power-ups: the spawner's ring and rate, opening once, the sinking and destruction times, the
// power-ups' hub events and the banner's phrases.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TextLabel.h"
#include "pickups/Box.h"
#include "pickups/BoxC.h"
#include "pickups/BusterUI.h"
#include "pickups/ItemExperience.h"
#include "pickups/ItemFire.h"
#include "pickups/ItemIce.h"
#include "pickups/ItemMagnet.h"
#include "pickups/ItemNuke.h"
#include "pickups/ItemTire.h"
#include "support/GameRootFixture.h"

using namespace engine;

namespace {

// Every hub event a power-up or a box raises, in order, as "Name(value)".
struct HubTrace {
    std::vector<std::string> events;
    // Filled in step with the "SpawnItem" entries, so a test can look up the spawned pickup in the
    // box's drop list.
    std::vector<Item*> spawned;
    void Add(const std::string& s) { events.push_back(s); }
    // Converting to int cuts off the fraction towards zero, so small position errors such as 0.01
    // do not change the text. Tests should use whole coordinates.
    static std::string V(Vector3 v) {
        return "(" + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + "," + std::to_string(int(v.z)) + ")";
    }
    void Nuke() { Add("NukeUse"); }
    void NukeVfx(Vector3 v) { Add("PlayNukeVFX" + V(v)); }
    void Magnet(Vector3 v) { Add("ItemMagnet" + V(v)); }
    void MagnetVfx(Vector3 v) { Add("PlayMagnetVFX" + V(v)); }
    void Ice(float d) { Add("ItemIce(" + std::to_string(int(d)) + ")"); }
    void IceVfx(Vector3 v) { Add("PlayIceVFX" + V(v)); }
    void Fire(float d) { Add("ItemFire(" + std::to_string(int(d)) + ")"); }
    void Tire(float d) { Add("ItemTire(" + std::to_string(int(d)) + ")"); }
    // Records that an item was used but not which one; the tests look at its place in the order.
    void Used(Item*) { Add("ItemUsed"); }
    void Spawn(Item* i, Vector3 v) {
        spawned.push_back(i);
        Add("SpawnItem" + V(v));
    }
};

class LootBoxTest : public GameRootFixture {
protected:
    void SetUp() override {
        // The trace listens to the hub directly, so entries appear in the order of the raises,
        // within the call that caused them.
        hub->OnNukeUse.Add(&trace, &HubTrace::Nuke);
        hub->OnPlayNukeVFX.Add(&trace, &HubTrace::NukeVfx);
        hub->OnItemMagnet.Add(&trace, &HubTrace::Magnet);
        hub->OnPlayMagnetVFX.Add(&trace, &HubTrace::MagnetVfx);
        hub->OnItemIce.Add(&trace, &HubTrace::Ice);
        hub->OnPlayIceVFX.Add(&trace, &HubTrace::IceVfx);
        hub->OnItemFire.Add(&trace, &HubTrace::Fire);
        hub->OnItemTire.Add(&trace, &HubTrace::Tire);
        hub->OnItemUsed.Add(&trace, &HubTrace::Used);
        hub->OnItemSpawn.Add(&trace, &HubTrace::Spawn);
        Frames(2);
    }
    // Mirrors the list in SetUp. The trace is a member of this class and is destroyed before the
    // base fixture's parts, so a handler left on the hub would point to a dead object. A handler
    // added above needs its removal here.
    void TearDown() override {
        hub->OnNukeUse.Remove(&trace, &HubTrace::Nuke);
        hub->OnPlayNukeVFX.Remove(&trace, &HubTrace::NukeVfx);
        hub->OnItemMagnet.Remove(&trace, &HubTrace::Magnet);
        hub->OnPlayMagnetVFX.Remove(&trace, &HubTrace::MagnetVfx);
        hub->OnItemIce.Remove(&trace, &HubTrace::Ice);
        hub->OnPlayIceVFX.Remove(&trace, &HubTrace::IceVfx);
        hub->OnItemFire.Remove(&trace, &HubTrace::Fire);
        hub->OnItemTire.Remove(&trace, &HubTrace::Tire);
        hub->OnItemUsed.Remove(&trace, &HubTrace::Used);
        hub->OnItemSpawn.Remove(&trace, &HubTrace::Spawn);
    }
    // Rounds to the nearest frame at 60 a second; cutting off instead could lose a frame to float
    // error, and the tests below depend on single frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

    // A box template: a trigger volume on the Box layer, a body with a lid, an opening burst of `burst` seconds
    // and a drop list of `drops` gem templates.
    Box* BoxTemplate(float burst, int drops) {
        auto o = std::make_unique<SceneObject>("TestBox");
        o->layer = Layers::NameToLayer("Box");
        o->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* box = o->AddComponent<Box>();
        SceneObject* body = o->CreateChild("Body");
        // The lid hangs under the body, so it moves down and shrinks along with it.
        SceneObject* lid = body->CreateChild("Lid");
        SceneObject* fx = o->CreateChild("Burst");
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->duration = burst;
        // Neither looping nor starting by itself, so a playing burst shows that the box has been
        // opened.
        ps->looping = false;
        ps->playOnAwake = false;
        box->box = body;
        box->cup = lid;
        box->OpenVFX = ps;
        box->openCup = {-110, 0, 0};
        box->closeCup = {0, 0, 5};
        // Decides who may open the box: a driver on another layer passes through without effect.
        box->triggerMask.value = Layers::GetMask({"Player"});
        for (int i = 0; i < drops; ++i) {
            auto gem = std::make_unique<SceneObject>("Gem" + std::to_string(i));
            gem->AddComponent<ItemExperience>();
            // The running number keeps template names apart when one test builds several boxes.
            // The first box with three drops takes 1 to 3 for its gems and 4 for itself.
            box->dropList.emplace_back(
                world.templates.Add("test/gem" + std::to_string(++made), std::move(gem))->GetComponent<Item>());
        }
        return world.templates.Add("test/box" + std::to_string(++made), std::move(o))->GetComponent<Box>();
    }
    // A box placed in the world at `at`.
    Box* PlaceBox(Box* templ, Vector3 at) {
        // The quaternion takes w first, so this is no rotation, and any turn seen later is the
        // box's own.
        SceneObject* copy = world.Instantiate(templ->gameObject(), at, Quaternion(1, 0, 0, 0));
        return copy->GetComponent<Box>();
    }
    // A kinematic body with a trigger box on `layer` at `at` (the car, or something else that drives by).
    RigidBody* Driver(const char* layer, Vector3 at) {
        auto o = std::make_unique<SceneObject>(layer);
        o->layer = Layers::NameToLayer(layer);
        auto* body = o->AddComponent<RigidBody>();
        // Kinematic and without gravity, the body stays where the test puts it.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        o->AddComponent<BoxCollider>()->SetIsTrigger(true);
        o->transform.SetPosition(at);
        world.Attach(std::move(o), nullptr);
        return body;
    }
    // Moves a driver into the box, waits a frame, and moves it out again.
    void DriveThrough(RigidBody* driver, Vector3 box, Vector3 away) {
        driver->transform().SetPosition(box);
        // The overlap needs a frame of its own. Moving in and out within one frame would leave
        // nothing for the physics to notice.
        Frames(1);
        driver->transform().SetPosition(away);
        Frames(1);
    }
    // Matches the start of an entry, so "SpawnItem" counts spawns at any position.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& e : trace.events) n += e.rfind(prefix, 0) == 0;
        return n;
    }

    HubTrace trace;
    int made = 0;
};

// At 60 frames a second an interval of 0.05 s is three frames. Two frames after the start there is
// no box and on the third comes the first; 57 more frames make 60 in total, hence 20 boxes.
TEST_F(LootBoxTest, SpawnerPlacesBoxesOnTheRingAtItsRateFromTheStartOfTheRunOnly) {
    auto o = std::make_unique<SceneObject>("Boxes");
    auto* spawner = o->AddComponent<BoxC>();
    world.Attach(std::move(o), nullptr);
    EXPECT_FLOAT_EQ(spawner->spawnRate, 20);
    EXPECT_FLOAT_EQ(spawner->SpawnRadius, 25);
    spawner->boxTemplate = BoxTemplate(0.5f, 1);
    Frames(1);
    const Vector3 car(7, 1.5f, -3);
    // The ring is centred on the last position reported through the hub, so this comes before the
    // run starts. The uneven coordinates would expose a ring around the origin.
    hub->PlayerPosition(car);
    Seconds(1);
    EXPECT_EQ(spawner->transform().childCount(), 0) << "nothing before the run starts";
    hub->StartSession();
    hub->StartSession();  // the spawner starts once in its life
    Frames(2);
    EXPECT_EQ(spawner->transform().childCount(), 0) << "the first box after 1 / spawnRate = 0.05 s";
    Frames(1);
    EXPECT_EQ(spawner->transform().childCount(), 1);
    Seconds(0.95f);
    EXPECT_EQ(spawner->transform().childCount(), 20) << "one every 0.05 s";
    for (int i = 0; i < spawner->transform().childCount(); ++i) {
        const Vector3 p = spawner->transform().GetChild(i)->position();
        // Measured in the ground plane; the height is checked separately below.
        EXPECT_NEAR(glm::length(Vector2(p.x - car.x, p.z - car.z)), 25, 1e-3f);
        EXPECT_FLOAT_EQ(p.y, car.y) << "at the car's height";
    }
    world.time.timeScale = 0;
    Seconds(1);
    EXPECT_EQ(spawner->transform().childCount(), 20) << "a pause stops the spawner";
    world.time.timeScale = 1;

    spawner->spawnOffSet = {0, 0, 100};
    // Ten intervals pass without a template. The count must stay at 20, and the missed boxes must
    // not be made up later.
    spawner->boxTemplate = nullptr;
    Seconds(0.5f);
    EXPECT_EQ(spawner->transform().childCount(), 20) << "no template, no box, the routine keeps running";
    spawner->boxTemplate = BoxTemplate(0.5f, 1);
    Frames(3);
    // Index 20 is the twenty-first box, the first one made with the offset, so the ring is now
    // measured around a point 100 further along z.
    const Vector3 p = spawner->transform().GetChild(20)->position();
    EXPECT_NEAR(glm::length(Vector2(p.x - car.x, p.z - car.z - 100)), 25, 1e-3f) << "the offset moves the ring";
}

TEST_F(LootBoxTest, BoxStartsClosedAndTurnedThenOpensOnceForTheCarOnly) {
    Box* box = PlaceBox(BoxTemplate(0.5f, 3), {0, 0, 0});
    Frames(1);
    EXPECT_TRUE(box->isCupClosed);
    EXPECT_NEAR(Angle(box->cup->transform.localRotation(), Quaternion(glm::radians(Vector3(0, 0, 5)))), 0, 1e-3f);
    // Angle gives the smaller angle between two rotations, so a turn of 200 degrees reads as 160.
    // The range 160 to 200 therefore folds into 160 to 180.
    const float turn = Angle(box->box->transform.localRotation(), Quaternion(1, 0, 0, 0));
    EXPECT_GE(turn, 160 - 1e-3f);
    EXPECT_LE(turn, 180 + 1e-3f) << "160 to 200 degrees about its up axis";

    // Both drivers wait 30 units away, clear of the box, until DriveThrough moves them.
    RigidBody* stranger = Driver("Default", {0, 0, 30});
    RigidBody* car = Driver("Player", {30, 0, 0});
    Frames(1);
    DriveThrough(stranger, {0, 0, 0}, {0, 0, 30});
    EXPECT_TRUE(box->isCupClosed) << "a layer outside the mask does not open it";
    EXPECT_EQ(Count("SpawnItem"), 0);
    DriveThrough(car, {0, 0, 0}, {30, 0, 0});
    EXPECT_FALSE(box->isCupClosed);
    EXPECT_EQ(trace.events, std::vector<std::string>{"SpawnItem(0,0,0)"}) << "one pickup at the box";
    ASSERT_EQ(trace.spawned.size(), 1u);
    bool listed = false;
    // The pickup is drawn from the list at random, so the test asks for membership and not for a
    // certain entry.
    for (const Ref<Item>& i : box->dropList) listed |= i.Get() == trace.spawned[0];
    EXPECT_TRUE(listed);
    DriveThrough(car, {0, 0, 0}, {30, 0, 0});
    EXPECT_EQ(Count("SpawnItem"), 1) << "touched twice, opened once";
    box->OnTriggerAction();  // straight to the drop: the list picks again, the sequence restarts
    EXPECT_EQ(Count("SpawnItem"), 2);
}

TEST_F(LootBoxTest, EmptyBoxStaysClosed) {
    Box* box = PlaceBox(BoxTemplate(0.5f, 0), {0, 0, 0});
    RigidBody* car = Driver("Player", {30, 0, 0});
    Frames(1);
    DriveThrough(car, {0, 0, 0}, {30, 0, 0});
    EXPECT_TRUE(box->isCupClosed);
    EXPECT_TRUE(trace.events.empty());
    // An opened box with this burst would be gone long before 3 s, so one still active was never
    // set in motion.
    Seconds(3);
    EXPECT_TRUE(box->gameObject().activeSelf());
}

TEST_F(LootBoxTest, OpenedBoxSinksShrinksAndGoesWhenTheLongerOfBurstAndSinkingEnds) {
    struct Case {
        float burst, destroyedAfter;
    };
    // The lid takes 0.5 s and the sinking another 0.5 s, while the burst's length also counts from
    // the end of the lid. A burst of 2 s gives 0.5 + 2 = 2.5 s; one of 0.2 s is outlasted by the
    // sinking, so 0.5 + 0.5 = 1 s.
    for (const Case& c : {Case{2, 2.5f}, Case{0.2f, 1}}) {
        SCOPED_TRACE(c.burst);
        Box* box = PlaceBox(BoxTemplate(c.burst, 1), {4, 0, 4});
        Frames(1);
        // The Ref turns false once the box is destroyed. The plain pointer does not and must not
        // be used after that.
        Ref<Box> ref = box;
        box->OpenCup();
        EXPECT_FALSE(box->isCupClosed);
        EXPECT_TRUE(box->OpenVFX->isPlaying());
        Seconds(0.45f);
        EXPECT_NEAR(box->box->transform.position().y, 0, 1e-4f) << "the sinking starts after the lid";
        // Now 0.55 s in, just past the end of the lid's movement, so the lid must have its open
        // angle.
        Seconds(0.1f);
        EXPECT_NEAR(Angle(box->cup->transform.localRotation(), Quaternion(glm::radians(box->openCup))), 0, 0.5f);
        Seconds(0.4f);
        EXPECT_LT(box->box->transform.position().y, -3) << "nearly down at 0.95 s";
        EXPECT_GE(box->box->transform.position().y, box->moveDown - 1e-3f);
        EXPECT_NEAR(box->box->transform.localScale().x, 0, 1e-4f) << "shrunk by 0.75 s";
        // Five paused seconds would outlast either case, so the removal has to wait on game time.
        world.time.timeScale = 0;
        Seconds(5);
        EXPECT_TRUE(ref) << "a pause holds the box";
        world.time.timeScale = 1;
        // 0.95 s have been played, and this advances to 0.05 s before the end: 1.5 s more for the
        // long burst and no frame for the short one. The 0.1 s below then crosses the end.
        Seconds(c.destroyedAfter - 0.95f - 0.05f);
        EXPECT_TRUE(ref) << "still there just before the end";
        Seconds(0.1f);
        EXPECT_FALSE(ref) << "destroyed at " << c.destroyedAfter << " s";
    }
}

TEST_F(LootBoxTest, PowerUpsRaiseTheirEventsAtTheirPositionThenAreUsed) {
    struct Case {
        const char* name;
        std::function<Item*(SceneObject&)> add;
        std::vector<std::string> events;
    };
    // The freeze item gets a duration of 7, unlike the 5 of the others, to show that the event
    // carries the item's own field. The lists fix the order too: effects first, "ItemUsed" last.
    const std::vector<Case> cases = {
        {"nuke", [](SceneObject& o) { return o.AddComponent<ItemNuke>(); },
         {"NukeUse", "PlayNukeVFX(2,0,-6)", "ItemUsed"}},
        {"magnet", [](SceneObject& o) { return o.AddComponent<ItemMagnet>(); },
         {"ItemMagnet(2,0,-6)", "PlayMagnetVFX(2,0,-6)", "ItemUsed"}},
        {"freeze", [](SceneObject& o) { auto* i = o.AddComponent<ItemIce>(); i->Duration = 7; return i; },
         {"ItemIce(7)", "PlayIceVFX(2,0,-6)", "ItemUsed"}},
        {"fire", [](SceneObject& o) { return o.AddComponent<ItemFire>(); }, {"ItemFire(5)", "ItemUsed"}},
        {"speed", [](SceneObject& o) { return o.AddComponent<ItemTire>(); }, {"ItemTire(5)", "ItemUsed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.events.clear();
        SceneObject* o = world.CreateObject(c.name);
        // Placed before use, since some of the events report the item's position.
        o->transform.SetPosition({2, 0, -6});
        Item* item = c.add(*o);
        EXPECT_FLOAT_EQ(item->speed, 5);
        item->Use();
        EXPECT_EQ(trace.events, c.events);
    }
}

TEST_F(LootBoxTest, BannerShowsEachPowerUpsPhraseAndASecondPhraseRestartsTheFade) {
    auto o = std::make_unique<SceneObject>("Buster");
    auto* banner = o->AddComponent<BusterUI>();
    auto* label = o->CreateChild("Label")->AddComponent<TextLabel>();
    banner->textUI = label;
    banner->startColor = {1, 0.8f, 0.2f, 1};
    banner->clearColor = {1, 0.8f, 0.2f, 0};
    banner->duration = 1;
    banner->curve = Curve::Linear();
    world.Attach(std::move(o), nullptr);
    Frames(1);
    struct Case {
        std::function<void()> raise;
        const char* chinese;  // the game's own phrase, as it stands in the Chinese table
        const char* english;  // its meaning, in the English one
    };
    const std::vector<Case> cases = {
        {[this] { hub->ItemIce(5); }, "冰河时代", "Ice Age"},
        {[this] { hub->NukeUse(); }, "地爆天星", "Planet Crusher"},
        {[this] { hub->ItemTire(5); }, "随风疾行", "Ride the Wind"},
        {[this] { hub->ItemFire(5); }, "红莲之路", "Road of Crimson Lotus"},
        {[this] { hub->ItemMagnet({0, 0, 0}); }, "万象天引", "Universal Pull"},
    };
    for (const char* language : {"zh", "en"}) {
        Strings::SetLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.chinese);
            c.raise();
            EXPECT_EQ(label->text, std::string(language) == "zh" ? c.chinese : c.english);
            EXPECT_EQ(label->color, banner->startColor) << "shown in the start colour at once";
            Seconds(0.5f);
            EXPECT_NEAR(label->color.w, 0.5f, 0.05f) << "half-way through the fade (linear without a curve)";
        }
    }
    hub->ItemIce(5);
    Seconds(1.1f);
    EXPECT_NEAR(label->color.w, 0, 1e-4f) << "faded to the clear colour";
    world.time.timeScale = 0;
    hub->ItemFire(5);
    Seconds(1);
    EXPECT_EQ(label->color, banner->startColor) << "the fade runs on game time";
    world.time.timeScale = 1;
}

}  // namespace
