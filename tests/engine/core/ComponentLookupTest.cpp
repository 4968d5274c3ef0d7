// Component look-up by type: the answer for a component's type is learned once and kept, so asking for a base,
// a derived type, a sibling type or an interface must give the same answers the second time as the first.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

struct Listener {
    virtual ~Listener() = default;
};
struct Base : Component {};
struct Derived : Base, Listener {};
struct Sibling : Base {};
struct Unrelated : Component {};

class ComponentLookupTest : public WorldFixture {};

TEST_F(ComponentLookupTest, BaseDerivedSiblingAndInterfaceAnswersHoldOnEveryAsking) {
    SceneObject* a = world.CreateObject("a");
    Unrelated* unrelated = a->AddComponent<Unrelated>();
    Derived* derived = a->AddComponent<Derived>();
    SceneObject* b = world.CreateObject("b");
    Sibling* sibling = b->AddComponent<Sibling>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first asking" : "asked again");
        EXPECT_EQ(a->GetComponent<Unrelated>(), unrelated);
        EXPECT_EQ(a->GetComponent<Base>(), derived) << "a derived type answers for its base";
        EXPECT_EQ(a->GetComponent<Derived>(), derived);
        EXPECT_EQ(a->GetComponent<Sibling>(), nullptr) << "a sibling of the same base is not one";
        EXPECT_EQ(a->GetComponent<Listener>(), static_cast<Listener*>(derived)) << "an interface, not a component";
        EXPECT_EQ(a->GetComponent<Component>(), unrelated) << "the first component";
        EXPECT_EQ(b->GetComponent<Base>(), sibling);
        EXPECT_EQ(b->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(b->GetComponent<Listener>(), nullptr);
        std::vector<Base*> bases;
        a->GetComponents(bases);
        b->GetComponents(bases);
        EXPECT_EQ(bases, (std::vector<Base*>{derived, sibling}));
    }
}

}  // namespace
