// The broadphase's short cuts: a moved box asks the cache only for neighbours it did not overlap before, only pairs
// with a moved box are checked for separation, line tests visit only the trees of their layers, and Bullet refreshes
// only the boxes of awake objects, taking the ones the placement push computed. What each must keep: every pair
// found when two shapes start to touch, whatever moved and however far; every pair dropped when they part; a reused
// collider starting from nothing; a line test seeing every collider on its layers (a body's colliders on several
// layers too); a kinematic solid still pushing; a turned capsule's box along its long axis.
// A layer kept in a grid instead of a tree must give the same contacts as a brute-force test of every pair, and the
// same notifications as the tree, whatever moves, across cell boundaries, for boxes over many cells, when colliders
// leave and when time stands still.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

class BroadphaseTest : public PhysicsTest {
protected:
    LayerMask Mask(std::initializer_list<const char*> names) {
        LayerMask m;
        for (const char* n : names) m.value |= 1u << world.layers.NameToLayer(n);
        return m;
    }
};

// Two trigger spheres of radius 0.5 touch while their centres are less than 1 apart. One stands still (asleep
// after the first frames); the other is placed at each x in turn, one step each.
struct Path {
    const char* name;
    std::vector<float> xs;
};

TEST_F(BroadphaseTest, AMovingTriggerEntersAndLeavesAStillOneAtEveryCrossing) {
    const std::vector<Path> paths = {
        {"creeping in and out within the margins", {1.2f, 1.1f, 1.04f, 0.99f, 0.97f, 1.01f, 1.03f, 0.98f, 1.2f}},
        {"jumping through and back", {5, 0.2f, -5, 0.1f, 5}},
        {"jumping from one side to the other while touching", {0.6f, -0.6f, 0.6f, -0.6f, 3}},
        {"standing inside for long, then leaving", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 4}},
        {"far jumps that never touch", {30, -30, 3, -3, 30}},
        {"sliding past at a steady pace", {-2, -1.6f, -1.2f, -0.8f, -0.4f, 0, 0.4f, 0.8f, 1.2f, 1.6f, 2}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        ContactLog* still = KinematicTrigger("still", {0, 0, 0}, "Enemy");
        ContactLog* mover = KinematicTrigger("mover", {10, 0, 0}, "Player");
        auto* body = mover->gameObject().GetComponent<RigidBody>();
        Frames(30);
        bool touching = false;
        Events expected;
        for (float x : path.xs) {
            body->MovePosition({x, 0, 0});
            Frames(1);
            const bool now = std::abs(x) < 1;
            if (now != touching) expected.push_back(now ? "enter:mover" : "exit:mover");
            touching = now;
            EXPECT_EQ(still->events, expected) << "at x = " << x;
        }
        EXPECT_EQ(world.physics().contactCount(), touching ? 1 : 0);
        world.Destroy(&still->gameObject());
        world.Destroy(&mover->gameObject());
        Frames(1);
    }
}

TEST_F(BroadphaseTest, BothMovingInOneStepStillMeetAndPart) {
    // Neither is still when they meet: the pair must come from the moves themselves.
    ContactLog* a = KinematicTrigger("a", {-5, 0, 0}, "Enemy");
    ContactLog* b = KinematicTrigger("b", {5, 0, 0}, "Player");
    auto* ba = a->gameObject().GetComponent<RigidBody>();
    auto* bb = b->gameObject().GetComponent<RigidBody>();
    Frames(10);
    ba->MovePosition({-0.3f, 0, 0});
    bb->MovePosition({0.3f, 0, 0});
    Frames(1);
    EXPECT_EQ(a->events, Events{"enter:b"});
    ba->MovePosition({-0.1f, 0, 0});  // both move a little, inside each other's margins: no change
    bb->MovePosition({0.1f, 0, 0});
    Frames(1);
    EXPECT_EQ(a->events, Events{"enter:b"});
    ba->MovePosition({-3, 0, 0});
    bb->MovePosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(a->events, (Events{"enter:b", "exit:b"}));
    EXPECT_EQ(world.physics().contactCount(), 0);
}

TEST_F(BroadphaseTest, AColliderTurnedOnAgainElsewhereStartsFromNothing) {
    // The pools' way: a collider turned off beside one neighbour and on again beside another (its record and its
    // broadphase entry reused) meets the new neighbour and not the old one.
    ContactLog* left = KinematicTrigger("left", {-10, 0, 0}, "Enemy");
    ContactLog* right = KinematicTrigger("right", {10, 0, 0}, "Enemy");
    ContactLog* pickup = KinematicTrigger("pickup", {-10.5f, 0, 0}, "Player");
    Frames(5);
    ASSERT_EQ(left->events, Events{"enter:pickup"});
    pickup->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(left->events, (Events{"enter:pickup", "exit:pickup"}));
    pickup->gameObject().transform.SetPosition({10.5f, 0, 0});
    pickup->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(right->events, Events{"enter:pickup"});
    EXPECT_EQ(left->events, (Events{"enter:pickup", "exit:pickup"}));
    pickup->gameObject().SetActive(false);  // and back where it was, in the same frame as turned on again
    pickup->gameObject().transform.SetPosition({-10.5f, 0, 0});
    pickup->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(left->events, (Events{"enter:pickup", "exit:pickup", "enter:pickup"}));
    EXPECT_EQ(right->events, (Events{"enter:pickup", "exit:pickup"}));
}

TEST_F(BroadphaseTest, LineTestsSeeEveryColliderOnTheirLayersAndOnlyThose) {
    SceneObject* road = Make("road", {0, 0, 6}, "Road");
    Box(road, {1, 1, 1}, false);
    SceneObject* wall = Make("wall", {0, 0, 3}, "Environment");
    Box(wall, {1, 1, 1}, false);
    // A falling crate whose lid is on another layer than its base: a body on two layers.
    SceneObject* crate = Make("crate", {0, 0, 9}, "Box");
    Body(crate, false)->SetUseGravity(false);
    Box(crate, {1, 1, 1}, false);
    SceneObject* lid = crate->CreateChild("lid");
    lid->layer = world.layers.NameToLayer("Debris");
    lid->transform.SetLocalPosition({0, 0, -1});
    Box(lid, {1, 1, 0.5f}, false);
    Frames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Road"})));
    EXPECT_EQ(hit.collider->gameObject().name, "road");
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Debris"})));
    EXPECT_EQ(hit.collider->gameObject().name, "lid") << "a child on its own layer";
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Box"})));
    EXPECT_EQ(hit.collider->gameObject().name, "crate");
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Ground", "Pickup"})));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit)) << "a narrowed test leaves the next one whole";
    EXPECT_EQ(hit.collider->gameObject().name, "wall");
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, Mask({"Road", "Debris"})));
    EXPECT_EQ(hit.collider->gameObject().name, "road") << "the nearest of two layers";
}

TEST_F(BroadphaseTest, AStillColliderMovedBetweenStepsIsFoundWhereItIsAfterTheStep) {
    // Asleep for long, then placed elsewhere: the step refreshes its box, and line tests find it at its new place.
    SceneObject* road = Make("road", {0, 0, 5}, "Road");
    Box(road, {1, 1, 1}, false);
    Frames(60);
    road->transform.SetPosition({0, 0, 50});
    Frames(1);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, Mask({"Road"})));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 60}, hit, Mask({"Road"})));
    EXPECT_NEAR(hit.distance, 49.5f, 1e-3f);
}

TEST_F(BroadphaseTest, ATurnedCapsuleMeetsWhatTouchesItsEndsAndNothingJustBeyond) {
    // The push hands the broadphase each placed collider's box: a capsule's must follow its long axis however the
    // capsule is turned. A still probe sits beside the spot where the capsule's end arrives, touching it or just
    // clear of it.
    struct Case {
        const char* name;
        int direction;         // the capsule's long axis, local
        Vector3 eulerDegrees;  // its world turn
    };
    const std::vector<Case> cases = {
        {"upright", 1, {0, 0, 0}},
        {"upright, turned about Y", 1, {0, 37, 0}},
        {"upright, laid down about Z", 1, {0, 0, 90}},
        {"along X, tilted about Y and Z", 0, {0, 30, 50}},
        {"along Z, tilted about X", 2, {-60, 0, 0}},
    };
    constexpr float kTip = 1.5f;     // height 3, end to end
    constexpr float kProbe = 0.1f;   // probe radius
    for (const Case& c : cases) {
        for (const float gap : {-0.05f, 0.05f}) {  // the probe's surface inside the end, or clear of it
            SCOPED_TRACE(std::string(c.name) + (gap < 0 ? ", touching" : ", clear"));
            const Vector3 target(0, 0, 0);
            const Quaternion turn = EulerToQuaternion(c.eulerDegrees);
            Vector3 axis(0);
            axis[c.direction] = 1;
            const Vector3 end = target + turn * axis * kTip;
            const Vector3 out = glm::normalize(end - target);
            ContactLog* probe = Log(Make("probe", end + out * (kProbe + gap), "Player"));
            Body(&probe->gameObject(), true);
            Sphere(&probe->gameObject(), kProbe, true);
            SceneObject* o = Make("capsule", {20, 0, 0}, "Enemy");
            RigidBody* body = Body(o, true);
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(2 * kTip);
            capsule->SetDirection(c.direction);
            capsule->SetIsTrigger(true);
            Frames(10);
            body->MovePosition(target);
            body->MoveRotation(turn);
            Frames(1);
            EXPECT_EQ(probe->events, gap < 0 ? Events{"enter:capsule"} : Events{});
            world.Destroy(&probe->gameObject());
            world.Destroy(o);
            Frames(1);
        }
    }
}

TEST_F(BroadphaseTest, AKinematicSolidStillPushesWhatItDrivesInto) {
    // The car's armour is a solid collider of a kinematic body: what it drives into takes up its speed.
    SceneObject* ram = Make("ram", {-3, 0, 0}, "Debris");
    RigidBody* ramBody = Body(ram, true);
    Box(ram, {1, 1, 1}, false);
    SceneObject* crate = Make("crate", {0, 0, 0}, "Debris");
    RigidBody* body = Body(crate, false);
    body->SetUseGravity(false);
    Box(crate, {1, 1, 1}, false);
    Frames(120);  // the crate falls asleep
    for (int f = 1; f <= 40; ++f) {
        ramBody->MovePosition({-3 + 0.1f * f, 0, 0});
        Frames(1);
    }
    EXPECT_GT(crate->transform.position().x, 1.5f) << "pushed ahead of the ram";
    EXPECT_GT(body->velocity().x, 1.0f);
}

TEST_F(BroadphaseTest, ABodyWithManyCollidersHandsEveryOneOverWhenTurnedOffAndBack) {
    // More colliders than a body record keeps inside itself: every one is the body's, every one becomes static when
    // the body is turned off and the body's again when it is back, and one removed on the way is not handed back.
    SceneObject* rig = Make("rig", {0, 0, 0});
    RigidBody* body = Body(rig, true);
    std::vector<Collider*> parts;
    for (int i = 0; i < 7; ++i) {
        SceneObject* part = rig->CreateChild("part" + std::to_string(i));
        part->transform.SetLocalPosition({2.0f * i, 0, 0});
        parts.push_back(Sphere(part, 0.5f, true));
    }
    Frames(1);
    for (Collider* c : parts) EXPECT_EQ(c->attachedRigidbody(), body) << c->gameObject().name;
    const int registered = world.physics().colliderCount();
    parts[2]->gameObject().SetActive(false);
    parts[5]->gameObject().SetActive(false);
    Frames(1);
    body->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(world.physics().colliderCount(), registered - 2);
    for (Collider* c : parts) {
        if (c->gameObject().activeSelf()) {
            EXPECT_EQ(c->attachedRigidbody(), nullptr) << c->gameObject().name;
        }
    }
    body->SetEnabled(true);
    parts[2]->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(world.physics().colliderCount(), registered - 1);
    for (Collider* c : parts) {
        if (c->gameObject().activeSelf()) {
            EXPECT_EQ(c->attachedRigidbody(), body) << c->gameObject().name;
        }
    }
    ContactLog* visitor = KinematicTrigger("visitor", {8, 0, 0});  // touches part4 only
    Frames(1);
    EXPECT_EQ(visitor->events, Events{"enter:part4"});
}

TEST_F(BroadphaseTest, ACollidersLeavingEndsItsOwnPairsAndNoOther) {
    // Two hubs touch each other and a ring of enemies (which never meet one another). A hub or an enemy turned off
    // ends its own contacts, and only those, whether it has a few pairs or more than the broadphase lists by proxy;
    // back on, it meets them all again.
    for (int ring : {2, 7}) {
        SCOPED_TRACE(ring);
        ContactLog* hub = KinematicTrigger("hub", {0, 0, 0}, "Player");
        ContactLog* other = KinematicTrigger("other", {0.1f, 0, 0}, "Player");
        std::vector<ContactLog*> enemies;
        for (int i = 0; i < ring; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(ring);
            enemies.push_back(KinematicTrigger("e" + std::to_string(i), {0.8f * std::cos(a), 0, 0.8f * std::sin(a)}, "Enemy"));
        }
        Frames(2);
        const int all = 2 * ring + 1;
        EXPECT_EQ(world.physics().contactCount(), all);
        const auto clear = [&] {
            hub->events.clear();
            other->events.clear();
            for (ContactLog* e : enemies) e->events.clear();
        };
        clear();

        for (const auto& [on, event, contacts] : {std::tuple{false, "exit:hub", ring}, {true, "enter:hub", all}}) {
            hub->gameObject().SetActive(on);
            Frames(1);
            EXPECT_EQ(world.physics().contactCount(), contacts);
            EXPECT_EQ(other->events, Events{event});
            for (ContactLog* e : enemies) EXPECT_EQ(e->events, Events{event}) << e->gameObject().name;
            clear();
        }

        enemies[1]->gameObject().SetActive(false);
        Frames(1);
        EXPECT_EQ(world.physics().contactCount(), all - 2);
        EXPECT_EQ(hub->events, Events{"exit:e1"});
        EXPECT_EQ(other->events, Events{"exit:e1"});
        EXPECT_TRUE(enemies[0]->events.empty());
        enemies[1]->gameObject().SetActive(true);
        Frames(1);
        EXPECT_EQ(world.physics().contactCount(), all);
        EXPECT_EQ(hub->events, (Events{"exit:e1", "enter:e1"}));

        world.Destroy(&hub->gameObject());
        world.Destroy(&other->gameObject());
        for (ContactLog* e : enemies) world.Destroy(&e->gameObject());
        Frames(2);  // destroyed at the end of the first
        EXPECT_EQ(world.physics().contactCount(), 0);
    }
}

// ---- grids against brute force ----

// One scripted actor: a kinematic trigger sphere (size.x is its radius) or an axis-aligned box.
struct Actor {
    std::string name;
    const char* layer;
    bool box;
    Vector3 size;
    Vector3 at;
};
// One frame of a script: moves (actor index, place), actors turned off or on, the frame's time scale.
struct ScriptFrame {
    std::vector<std::pair<int, Vector3>> moves;
    std::vector<int> off;
    std::vector<int> on;
    float timeScale = 1;
};
struct Script {
    const char* name;
    std::vector<Actor> actors;
    std::vector<ScriptFrame> frames;
};
// How the broadphase keeps the Enemy and Player layers: 0 for a tree, else the width of a grid cell.
struct Keeping {
    const char* name;
    float enemyCell;
    float playerCell;
};

class BroadphaseGridTest : public BroadphaseTest {
protected:
    struct Live {
        SceneObject* object;
        ContactLog* log;
        const Actor* actor;
    };

    void Keep(const Keeping& k) {
        world.physics().SetBroadphaseGrid(world.layers.NameToLayer("Enemy"), k.enemyCell);
        world.physics().SetBroadphaseGrid(world.layers.NameToLayer("Player"), k.playerCell);
    }

    Live Spawn(const Actor& a) {
        SceneObject* o = Make(a.name, a.at, a.layer);
        Body(o, true);
        if (a.box) Box(o, a.size, true);
        else Sphere(o, a.size.x, true);
        return {o, Log(o), &a};
    }

    // Distance by which two actors' shapes overlap (> 0) or stand apart (< 0), for unrotated shapes.
    static float Overlap(const Actor& a, Vector3 pa, const Actor& b, Vector3 pb) {
        if (a.box && b.box) {
            float least = 1e9f;
            for (int i = 0; i < 3; ++i) least = std::min(least, (a.size[i] + b.size[i]) * 0.5f - std::abs(pa[i] - pb[i]));
            return least;
        }
        if (!a.box && !b.box) return a.size.x + b.size.x - glm::length(pa - pb);
        const Actor& box = a.box ? a : b;
        const Vector3 pbox = a.box ? pa : pb;
        const Vector3 centre = a.box ? pb : pa;
        const float radius = a.box ? b.size.x : a.size.x;
        const Vector3 half = box.size * 0.5f;
        const Vector3 nearest = glm::clamp(centre, pbox - half, pbox + half);
        return radius - glm::length(centre - nearest);
    }

    // Plays `script`; after every frame the touching pairs (from the notifications) must be those a test of every
    // pair finds, except pairs within a hair of touching, which either may give. Returns every notification, each
    // tagged with its frame.
    std::vector<std::string> Play(const Script& script) {
        std::vector<Live> live;
        for (const Actor& a : script.actors) live.push_back(Spawn(a));
        std::map<std::string, int> index;
        for (size_t i = 0; i < live.size(); ++i) index[live[i].object->name] = static_cast<int>(i);
        std::vector<bool> active(live.size(), true);
        std::vector<Vector3> at;
        for (const Actor& a : script.actors) at.push_back(a.at);
        std::set<std::pair<int, int>> expected;  // as of the last step that ran
        std::set<std::pair<int, int>> touching;  // as the notifications tell
        std::vector<size_t> seen(live.size(), 0);  // of each log, the events already in `all`
        std::vector<std::string> all;
        for (size_t f = 0; f < script.frames.size(); ++f) {
            const ScriptFrame& frame = script.frames[f];
            for (int i : frame.off) {
                live[i].object->SetActive(false);
                active[i] = false;
            }
            for (const auto& [i, p] : frame.moves) {
                if (active[i]) live[i].object->GetComponent<RigidBody>()->MovePosition(p);
                else live[i].object->transform.SetPosition(p);
                at[i] = p;
            }
            for (int i : frame.on) {
                live[i].object->SetActive(true);
                active[i] = true;
            }
            world.time.timeScale = frame.timeScale;
            Frames(1);
            world.time.timeScale = 1;

            // What the notifications say touches now: per pair, the last notification of this frame. A collider
            // turned off hears nothing (its partner does); when both heard one, they must agree.
            char tag[32];
            std::snprintf(tag, sizeof tag, "%04zu ", f);
            std::map<std::pair<int, int>, std::pair<int, int>> heard;  // last enter (1) or exit (0) of each side
            for (size_t i = 0; i < live.size(); ++i) {
                const std::vector<std::string>& events = live[i].log->events;
                for (; seen[i] < events.size(); ++seen[i]) {
                    const std::string& e = events[seen[i]];
                    all.push_back(tag + live[i].object->name + " " + e);
                    const int self = static_cast<int>(i);
                    const int other = index.at(e.substr(e.find(':') + 1));
                    const std::pair<int, int> key{std::min(self, other), std::max(self, other)};
                    auto it = heard.try_emplace(key, -1, -1).first;
                    (self < other ? it->second.first : it->second.second) = e.starts_with("enter") ? 1 : 0;
                }
            }
            for (const auto& [key, sides] : heard) {
                if (sides.first >= 0 && sides.second >= 0) {
                    EXPECT_EQ(sides.first, sides.second) << script.name << ", frame " << f << ": "
                                                         << live[key.first].object->name << " and "
                                                         << live[key.second].object->name << " disagree";
                }
                if (std::max(sides.first, sides.second) == 1) touching.insert(key);
                else touching.erase(key);
            }

            const bool stepped = frame.timeScale > 0;
            for (size_t i = 0; i < live.size(); ++i) {
                for (size_t j = i + 1; j < live.size(); ++j) {
                    const std::pair<int, int> key{static_cast<int>(i), static_cast<int>(j)};
                    bool want = expected.contains(key);
                    if (stepped) {
                        const Actor& a = *live[i].actor;
                        const Actor& b = *live[j].actor;
                        const bool meet = !world.physics().GetIgnoreLayerCollision(world.layers.NameToLayer(a.layer),
                                                                                     world.layers.NameToLayer(b.layer));
                        const float overlap = Overlap(a, at[i], b, at[j]);
                        if (std::abs(overlap) < 1e-2f) {  // a hair from touching: take what the step found
                            want = touching.contains(key);
                        } else {
                            want = active[i] && active[j] && meet && overlap > 0;
                        }
                        if (want) expected.insert(key);
                        else expected.erase(key);
                    }
                    EXPECT_EQ(touching.contains(key), want)
                        << script.name << ", frame " << f << ": " << live[i].object->name << " and " << live[j].object->name
                        << (stepped ? "" : " (paused)");
                }
            }
        }
        for (const Live& l : live) world.Destroy(l.object);
        Frames(1);
        // Within a step notifications go out in the order of the colliders' slots, which the free lists hand out
        // by history: compare each frame's as a set.
        std::sort(all.begin(), all.end());
        return all;
    }
};

std::vector<Script> GridScripts() {
    constexpr float c = 4;  // the cell width of the grids below
    std::vector<Script> scripts;
    // The car sits still at the origin; an enemy creeps in steps shorter than the broadphase margin, then longer.
    for (float stride : {0.01f, 0.04f, 0.06f, 0.3f}) {
        Script s{"an enemy creeping in and out", {{"car", "Player", false, {0.5f, 0, 0}, {0, 0, 0}},
                                                  {"enemy", "Enemy", false, {0.5f, 0, 0}, {1.3f, 0, 0}}}, {}};
        for (float x = 1.3f; x > 0.6f; x -= stride) s.frames.push_back({{{1, {x, 0, 0}}}});
        for (float x = 0.6f; x < 1.4f; x += stride) s.frames.push_back({{{1, {x, 0, 0}}}});
        scripts.push_back(s);
    }
    {
        // Both on cell boundaries, and crossing them: exactly on a boundary, a hair either side, negative cells.
        Script s{"across cell boundaries", {{"car", "Player", false, {0.5f, 0, 0}, {c, 0, c}},
                                            {"e1", "Enemy", false, {0.5f, 0, 0}, {c - 1.2f, 0, c}},
                                            {"e2", "Enemy", false, {0.5f, 0, 0}, {-c, 0, -c - 0.4f}},
                                            {"e3", "Enemy", false, {0.5f, 0, 0}, {c + 0.9f, 0, c - 0.1f}}}, {}};
        for (float d : {-0.9f, -0.5f, -0.001f, 0.0f, 0.001f, 0.5f, 0.9f, 1.2f, -1.2f}) {
            s.frames.push_back({{{1, {c + d, 0, c}}, {3, {c + 0.9f, 0, c + d}}}});
        }
        for (float d : {0.0f, 0.3f, -0.3f, 0.0f}) s.frames.push_back({{{0, {-c + d, 0, -c + d}}}});
        for (float d : {0.0f, 2 * c, -2 * c, 0.0f}) s.frames.push_back({{{0, {d, 0, d}}, {2, {d + 0.3f, 0, d - 0.2f}}}});
        scripts.push_back(s);
    }
    {
        // Boxes over many cells: a long thin wall and a floor over hundreds of cells on the grid layer, the car and
        // a long bar on the other, moving along them, across them and away.
        Script s{"boxes over many cells", {{"wall", "Enemy", true, {200, 2, 1}, {0, 0, 0}},
                                           {"floor", "Enemy", true, {300, 1, 300}, {0, -5, 0}},
                                           {"car", "Player", false, {0.5f, 0, 0}, {0, 0, 3}},
                                           {"bar", "Player", true, {1, 1, 120}, {50, 0, 0}},
                                           {"enemy", "Enemy", false, {0.5f, 0, 0}, {90, 0, 0}}}, {}};
        for (float x : {-99.0f, -60.0f, 0.0f, 37.5f, 99.4f, 100.6f, 150.0f}) s.frames.push_back({{{2, {x, 0, 0.8f}}}});
        // (Not through the thin wall: a contact point keeps the normal it was found with, so a trigger that passes
        // through a thin box along its normal stays touching until the pair's margins part.)
        for (float z : {3.0f, 0.95f, 0.6f, 1.2f, 3.0f}) s.frames.push_back({{{2, {20, 0, z}}, {3, {20 + z, 0, 0}}}});
        s.frames.push_back({{{2, {0, -4.8f, 0}}}});           // down to the floor
        s.frames.push_back({{{1, {0, 0, 500}}}});             // the wall leaves everything
        s.frames.push_back({{{1, {0, 0, 0}}, {0, {0, 0, 10}}}});  // and comes back as the floor leaves
        s.frames.push_back({{{4, {50, 0, 59.9f}}}});          // an enemy at the bar's far end
        s.frames.push_back({{{4, {50, 0, 61.0f}}}});
        scripts.push_back(s);
    }
    {
        // Colliders turned off while touching, one moved while off, back on at once or later, and the first of
        // several turned off (the last one takes its place in the grid's list) while the others keep touching.
        Script s{"colliders leaving", {{"car", "Player", false, {0.5f, 0, 0}, {0, 0, 0}},
                                       {"e0", "Enemy", false, {0.5f, 0, 0}, {0.6f, 0, 0}},
                                       {"e1", "Enemy", false, {0.5f, 0, 0}, {-0.6f, 0, 0}},
                                       {"e2", "Enemy", false, {0.5f, 0, 0}, {0, 0, 0.6f}},
                                       {"e3", "Enemy", false, {0.5f, 0, 0}, {0, 0, -0.6f}}}, {}};
        s.frames.push_back({});
        s.frames.push_back({{}, {1}});
        s.frames.push_back({{{3, {0.2f, 0, 0.2f}}}});
        s.frames.push_back({{{1, {30, 0, 0}}}, {}, {1}});
        s.frames.push_back({{{1, {0.6f, 0, 0}}}});
        s.frames.push_back({{{4, {20, 0, 20}}}, {4}, {4}});  // off, moved away and on in one frame
        s.frames.push_back({{{4, {0, 0, -0.6f}}}, {2, 3}});
        s.frames.push_back({{{0, {0.1f, 0, 0}}}, {}, {2, 3}});
        scripts.push_back(s);
    }
    {
        // Layers that never meet: enemies among themselves, whatever overlaps.
        Script s{"a layer rule", {{"e0", "Enemy", false, {0.5f, 0, 0}, {0, 0, 0}},
                                  {"e1", "Enemy", false, {0.5f, 0, 0}, {0.3f, 0, 0}},
                                  {"car", "Player", false, {0.5f, 0, 0}, {5, 0, 0}}}, {}};
        for (float x : {4.0f, 2.0f, 0.9f, 0.2f, -0.5f, 3.0f}) s.frames.push_back({{{2, {x, 0, 0}}, {1, {x * 0.5f, 0, 0}}}});
        scripts.push_back(s);
    }
    {
        // Time standing still: moves made during the pause count at the first step after it, and nothing is
        // reported while it lasts.
        Script s{"a pause", {{"car", "Player", false, {0.5f, 0, 0}, {0, 0, 0}},
                             {"enemy", "Enemy", false, {0.5f, 0, 0}, {3, 0, 0}}}, {}};
        s.frames.push_back({{{1, {0.5f, 0, 0}}}, {}, {}, 0});
        s.frames.push_back({{}, {}, {}, 0});
        s.frames.push_back({});
        s.frames.push_back({{{1, {c * 3, 0, 0}}}, {}, {}, 0});
        s.frames.push_back({{{1, {0.4f, 0, 0.4f}}}, {}, {}, 0});
        s.frames.push_back({});
        s.frames.push_back({{{0, {c * 5, 0, 0}}}, {}, {}, 0});
        s.frames.push_back({});
        scripts.push_back(s);
    }
    {
        // A horde closing on a car that drives through it: many enemies in a few cells, many cells crossed.
        Script s{"a horde and the car", {{"car", "Player", false, {0.6f, 0, 0}, {-20, 0, 0}}}, {}};
        uint32_t seed = 7;
        const auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 60; ++i) {
            s.actors.push_back({"h" + std::to_string(i), "Enemy", false, {0.5f, 0, 0}, {next() * 16 - 8, 0, next() * 16 - 8}});
        }
        std::vector<Vector3> at;
        for (const Actor& a : s.actors) at.push_back(a.at);
        for (int f = 0; f < 90; ++f) {
            ScriptFrame frame;
            at[0] = Vector3(-20 + 0.45f * static_cast<float>(f), 0, std::sin(static_cast<float>(f) * 0.1f) * 3);
            frame.moves.push_back({0, at[0]});
            for (size_t i = 1; i < at.size(); ++i) {
                at[i] = MoveTowards(at[i], at[0], 0.05f + 0.1f * static_cast<float>(i % 3));
                frame.moves.push_back({static_cast<int>(i), at[i]});
            }
            s.frames.push_back(frame);
        }
        scripts.push_back(s);
    }
    return scripts;
}

TEST_F(BroadphaseGridTest, GridsGiveTheContactsOfEveryPairAndTheNotificationsOfTheTree) {
    const std::vector<Keeping> keepings = {
        {"in trees", 0, 0},
        {"enemies in a grid", 4, 0},
        {"both layers in grids", 4, 2.5f},
    };
    const std::vector<Script> scripts = GridScripts();
    std::vector<std::vector<std::string>> byTree;
    for (const Keeping& k : keepings) {
        SCOPED_TRACE(k.name);
        Keep(k);
        for (size_t s = 0; s < scripts.size(); ++s) {
            SCOPED_TRACE(scripts[s].name);
            const std::vector<std::string> events = Play(scripts[s]);
            if (byTree.size() <= s) byTree.push_back(events);
            else EXPECT_EQ(events, byTree[s]) << "each frame's notifications as with the tree";
        }
    }
}

TEST_F(BroadphaseGridTest, SwitchingALayerToAGridKeepsWhatTouchesAndFindsWhatComes) {
    // Pairs that touch go on without a new notification; the grid then finds and drops pairs as the tree did.
    ContactLog* car = KinematicTrigger("car", {0, 0, 0}, "Player");
    KinematicTrigger("near", {0.7f, 0, 0}, "Enemy");
    ContactLog* far = KinematicTrigger("far", {10, 0, 0}, "Enemy");
    Frames(2);
    ASSERT_EQ(car->events, Events{"enter:near"});
    const int enemy = world.layers.NameToLayer("Enemy");
    for (float cell : {3.0f, 0.0f, 6.0f}) {
        world.physics().SetBroadphaseGrid(enemy, cell);
        EXPECT_EQ(world.physics().broadphaseGrid(enemy), cell);
        Frames(1);
        EXPECT_EQ(car->events, Events{"enter:near"}) << "cell " << cell;
    }
    far->gameObject().GetComponent<RigidBody>()->MovePosition({-0.7f, 0, 0});
    Frames(1);
    EXPECT_EQ(car->events, (Events{"enter:near", "enter:far"}));
    far->gameObject().GetComponent<RigidBody>()->MovePosition({-30, 0, 0});
    Frames(1);
    EXPECT_EQ(car->events, (Events{"enter:near", "enter:far", "exit:far"}));
}

TEST_F(BroadphaseGridTest, LineTestsFindCollidersKeptInAGrid) {
    // Along and across cell rows, from inside a cell and from afar, short of the collider and through it.
    world.physics().SetBroadphaseGrid(world.layers.NameToLayer("Enemy"), 4);
    SceneObject* near = Make("near", {8.5f, 0, 8.5f}, "Enemy");
    Body(near, true);
    Sphere(near, 0.5f, true);
    SceneObject* wall = Make("wall", {-30, 0, 0}, "Enemy");
    Body(wall, true);
    Box(wall, {1, 2, 150}, true);
    Frames(1);
    struct Line {
        Vector3 from, to;
        const char* hit;  // nullptr for none
    };
    const std::vector<Line> lines = {
        {{0, 0, 0}, {17, 0, 17}, "near"},      // diagonal over many cells
        {{8.5f, 0, -40}, {8.5f, 0, 40}, "near"}, // along a column
        {{-40, 0, 8.5f}, {40, 0, 8.5f}, "wall"}, // along a row, the wall first
        {{40, 0, 8.5f}, {0, 0, 8.5f}, "near"},   // the other way
        {{7.8f, 0, 8.5f}, {8.2f, 0, 8.5f}, "near"},  // a short line within one cell
        {{0, 0, 0}, {7.9f, 0, 7.9f}, nullptr},   // short of it
        {{-40, 0, 60}, {-20, 0, 60}, "wall"},  // far along the wall's cells
        {{8.5f, 5, 8.5f}, {8.5f, 2, 8.5f}, nullptr},  // straight down, above it
        {{8.5f, 5, 8.5f}, {8.5f, -5, 8.5f}, "near"},
    };
    for (const Line& l : lines) {
        RaycastHit hit;
        const bool any = Physics::Linecast(l.from, l.to, hit, Mask({"Enemy"}));
        EXPECT_EQ(any, l.hit != nullptr) << l.from.x << "," << l.from.z << " to " << l.to.x << "," << l.to.z;
        if (any && l.hit) {
            EXPECT_EQ(hit.collider->gameObject().name, l.hit);
        }
    }
    std::vector<Collider*> found;
    EXPECT_EQ(world.physics().OverlapSphere({8, 0, 8}, 1, found, Mask({"Enemy"})), 1);
    EXPECT_EQ(world.physics().OverlapSphere({-30, 0, 70}, 1, found, Mask({"Enemy"})), 1);
    EXPECT_EQ(world.physics().OverlapSphere({0, 0, 0}, 1, found, Mask({"Enemy"})), 0);
}

// A mover sent far away or to NaN by bad figures (a speed of 0 made a rocket's flight time infinite) is still
// listed in some cell: the cell arithmetic never casts a NaN or a number past an int, and the others still meet.
TEST_F(BroadphaseGridTest, AMoverAtNaNOrFarAwayKeepsTheGridWorking) {
    world.physics().SetBroadphaseGrid(world.layers.NameToLayer("Enemy"), 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vector3 at : {Vector3(nan, 0, nan), Vector3(1e38f, 0, -1e38f), Vector3(nan, 0, 3), Vector3(0, 0, 0)}) {
        SceneObject* stray = Make("stray", {2, 0, 2}, "Enemy");
        Body(stray, true);
        Sphere(stray, 0.5f, true);
        SceneObject* a = Make("a", {10, 0, 10}, "Enemy");
        Body(a, true);
        Sphere(a, 0.5f, true);
        SceneObject* car = Make("car", {14, 0, 10}, "Player");
        Body(car, true);
        Sphere(car, 0.5f, true);
        ContactLog* log = Log(car);
        Frames(1);
        stray->transform.SetPosition(at);
        Frames(1);
        car->transform.SetPosition({10.4f, 0, 10});
        Frames(1);
        EXPECT_EQ(log->events, std::vector<std::string>{"enter:a"}) << "stray at " << at.x << ", " << at.z;
        for (SceneObject* o : {stray, a, car}) world.Destroy(o);
        Frames(1);
    }
}

}  // namespace
