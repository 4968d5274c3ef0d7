// The transform's caches (world matrix, world rotation, inverse, change stamp) against placements computed from
// the local values alone, after every kind of change a fast path could miss: an ancestor moved while the caches
// were stale or clean, turned, scaled, reparented, deactivated, a pooled object reused under another parent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/TransformWatcher.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

// The world matrix from the locals up the chain, with nothing cached.
Matrix4 Reference(const Transform& t) {
    Matrix4 local = glm::translate(Matrix4(1), t.localPosition()) * glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    return t.parent() ? Reference(*t.parent()) * local : local;
}

Quaternion ReferenceRotation(const Transform& t) {
    return t.parent() ? ReferenceRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

void ExpectFresh(const Transform& t, const std::string& what) {
    const Matrix4 m = Reference(t);
    const Matrix4& cached = t.localToWorldMatrix();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(cached[c][r], m[c][r], 1e-4f) << what << " matrix [" << c << "][" << r << "]";
    }
    EXPECT_NEAR(glm::distance(t.position(), Vector3(m[3])), 0, 1e-4f) << what << " position";
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), ReferenceRotation(t))), 1, 1e-5f) << what << " rotation";
    const Matrix4 identity = t.worldToLocalMatrix() * m;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(identity[c][r], c == r ? 1 : 0, 1e-3f) << what << " inverse";
    }
    const Vector3 p(0.5f, -2, 3);
    EXPECT_NEAR(glm::distance(t.InverseTransformPoint(t.TransformPoint(p)), p), 0, 1e-3f) << what << " round trip";
}

class TransformCacheTest : public WorldFixture {
public:
    // root -> mid -> leaf -> tip, and a second root `other`; a pool holding `pooled` (with a child of its own).
    void Build() {
        root = world.CreateObject("root");
        mid = root->CreateChild("mid");
        leaf = mid->CreateChild("leaf");
        tip = leaf->CreateChild("tip");
        other = world.CreateObject("other");
        pool = world.CreateObject("pool");
        pooled = pool->CreateChild("pooled");
        pooledChild = pooled->CreateChild("child");
        root->transform.SetPosition({1, 2, 3});
        root->transform.SetEulerAngles({0, 30, 0});
        mid->transform.SetLocalPosition({0, 1, 2});
        mid->transform.SetLocalEulerAngles({10, 0, 0});
        leaf->transform.SetLocalPosition({2, 0, 0});
        tip->transform.SetLocalPosition({0, 0, 1});
        other->transform.SetPosition({-5, 0, 4});
        other->transform.SetEulerAngles({0, -45, 20});
        other->transform.SetLocalScale({2, 2, 2});
        pool->transform.SetPosition({100, 0, 0});
        pooledChild->transform.SetLocalPosition({0, 1, 0});
    }
    std::vector<Transform*> All() const {
        return {&root->transform, &mid->transform, &leaf->transform, &tip->transform, &other->transform,
                &pooled->transform, &pooledChild->transform};
    }
    SceneObject* root = nullptr;
    SceneObject* mid = nullptr;
    SceneObject* leaf = nullptr;
    SceneObject* tip = nullptr;
    SceneObject* other = nullptr;
    SceneObject* pool = nullptr;
    SceneObject* pooled = nullptr;
    SceneObject* pooledChild = nullptr;
    SceneObject* extra = nullptr;
};

TEST_F(TransformCacheTest, CachesFollowEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(TransformCacheTest&)> change;
    };
    const std::vector<Case> cases = {
        {"root moved", [](auto& f) { f.root->transform.SetPosition({4, 0, -1}); }},
        {"root moved twice", [](auto& f) { f.root->transform.SetPosition({4, 0, -1}); f.root->transform.Translate({1, 1, 1}); }},
        {"root turned", [](auto& f) { f.root->transform.SetRotation(EulerToQuaternion({0, 120, 5})); }},
        {"mid scaled unevenly", [](auto& f) { f.mid->transform.SetLocalScale({1, 3, 0.5f}); }},
        {"mid placed in world space", [](auto& f) { f.mid->transform.SetPositionAndRotation({7, 7, 7}, EulerToQuaternion({0, 90, 0})); }},
        {"leaf placed in world space", [](auto& f) { f.leaf->transform.SetPositionAndRotation({-3, 1, 0}, EulerToQuaternion({45, 0, 0})); }},
        {"tip moved, then the root", [](auto& f) { f.tip->transform.SetLocalPosition({1, 1, 1}); f.root->transform.SetPosition({0, 0, 9}); }},
        {"leaf to other, world kept", [](auto& f) { f.leaf->transform.SetParent(&f.other->transform, true); }},
        {"leaf to other, local kept", [](auto& f) { f.leaf->transform.SetParent(&f.other->transform, false); }},
        {"mid to the scene root", [](auto& f) { f.mid->transform.SetParent(nullptr); }},
        {"leaf reparented, then other moved", [](auto& f) {
             f.leaf->transform.SetParent(&f.other->transform, false);
             f.other->transform.SetPosition({0, 5, 0});
         }},
        {"mid deactivated, root moved, mid active again", [](auto& f) {
             f.mid->SetActive(false);
             f.root->transform.SetPosition({2, 2, 2});
             f.mid->SetActive(true);
         }},
        {"pooled taken under leaf and placed", [](auto& f) {
             f.pooled->transform.SetParent(&f.leaf->transform, false);
             f.pooled->transform.SetPosition({3, 0, 3});
         }},
        {"pooled used, returned, used again", [](auto& f) {
             f.pooled->transform.SetParent(&f.leaf->transform, false);
             f.pooled->transform.SetPosition({3, 0, 3});
             f.pooled->transform.SetParent(&f.pool->transform, false);
             f.leaf->transform.SetLocalPosition({0, 4, 0});
             f.pooled->transform.SetParent(&f.leaf->transform, false);
         }},
        {"a fresh child added below a clean tip", [](auto& f) {
             auto fresh = std::make_unique<SceneObject>("extra");
             fresh->transform.SetLocalPosition({1, 0, 0});
             (void)fresh->transform.localToWorldMatrix();  // cached while it stood alone
             f.extra = f.tip->AddChild(std::move(fresh));
         }},
    };
    // Each change from two starting states: every cache clean (all read), and every cache stale (none read since
    // the hierarchy was built), so a skipped walk over stale children shows.
    for (const Case& c : cases) {
        for (bool readFirst : {true, false}) {
            TransformCacheTest& f = *this;
            Build();
            extra = nullptr;
            if (readFirst) {
                for (Transform* t : All()) (void)t->localToWorldMatrix();
            }
            c.change(f);
            const std::string what = std::string(c.name) + (readFirst ? " (clean)" : " (stale)");
            for (Transform* t : All()) ExpectFresh(*t, what + ": " + t->gameObject().name);
            if (extra) ExpectFresh(extra->transform, what + ": extra");
            // A second change after the reads: the caches just filled must go stale again.
            root->transform.Translate({0, 0.5f, 0}, Space::World);
            other->transform.Rotate({0, 10, 0});
            for (Transform* t : All()) ExpectFresh(*t, what + ", then moved again: " + t->gameObject().name);
            world.Destroy(root);
            world.Destroy(other);
            world.Destroy(pool);
            Frames(1);
        }
    }
}

TEST_F(TransformCacheTest, ChangeStampMovesWithEveryAncestorMoveAndReparentingEvenWhenStale) {
    Build();
    // Stale throughout: the tip's matrix is never read, as a system that only compares stamps would.
    uint32_t last = tip->transform.changeStamp();
    const auto moved = [&](const char* what) {
        const uint32_t now = tip->transform.changeStamp();
        EXPECT_NE(now, last) << what;
        last = now;
    };
    root->transform.SetPosition({0, 1, 0});
    moved("root moved");
    root->transform.SetPosition({0, 2, 0});
    moved("root moved again while the tip is stale");
    mid->transform.SetLocalScale({2, 2, 2});
    moved("mid scaled");
    leaf->transform.SetParent(&other->transform);
    moved("leaf reparented");
    // Back under mid: the chain's stamps add up to less than before, yet the stamp must not return to a value a
    // watcher may have stored.
    const uint32_t underOther = tip->transform.changeStamp();
    leaf->transform.SetParent(&mid->transform);
    moved("leaf back under mid");
    EXPECT_NE(tip->transform.changeStamp(), underOther);
    (void)tip->transform.localToWorldMatrix();
    const uint32_t clean = tip->transform.changeStamp();
    (void)tip->transform.position();
    EXPECT_EQ(tip->transform.changeStamp(), clean) << "reading moves nothing";
    other->transform.SetPosition({9, 9, 9});
    EXPECT_EQ(tip->transform.changeStamp(), clean) << "a move of an unrelated object";
}

struct CountingWatcher : TransformWatcher {
    std::vector<std::string> heard;
    void OnTransformMoved(Transform& t) override { heard.push_back(t.gameObject().name); }
};

TEST_F(TransformCacheTest, AWatchedChildHearsItsParentsMovesWhileItsOwnCacheIsStale) {
    CountingWatcher watcher;
    const int bit = world.AddTransformWatcher(watcher);
    ASSERT_GE(bit, 0);
    Build();
    leaf->transform.SetWatched(bit, true);
    (void)leaf->transform.localToWorldMatrix();
    mid->transform.SetLocalPosition({0, 0, 5});  // leaf stale from here on, and heard it
    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"leaf"}));
    (void)mid->transform.localToWorldMatrix();  // mid clean again; its only child still stale
    watcher.heard.clear();
    mid->transform.SetLocalPosition({0, 0, 6});
    root->transform.SetPosition({1, 1, 1});
    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"leaf"})) << "the first move reaches the stale, watched leaf";
    // The bones of a horde: stale, unwatched children are not visited, and still read right.
    watcher.heard.clear();
    (void)leaf->transform.localToWorldMatrix();
    for (int i = 0; i < 3; ++i) leaf->transform.SetLocalPosition({static_cast<float>(i), 0, 0});
    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"leaf", "leaf", "leaf"}));
    ExpectFresh(tip->transform, "tip after its parent's moves");
    world.RemoveTransformWatcher(bit);
}

}  // namespace
