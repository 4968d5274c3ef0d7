// The step-to-step pair bookkeeping on its own.

#include <gtest/gtest.h>

#include "engine/physics/ContactTracker.h"

using engine::ContactTracker;

namespace {

TEST(ContactTrackerTest, AnnouncesBeginningsAndEndsOnce) {
    ContactTracker t;
    std::vector<int> enters;
    std::vector<ContactTracker::Pair> exits;

    t.Add(5, 2, false);
    t.Add(2, 5, false);  // the same pair seen twice (two manifolds)
    t.Add(1, 3, true);
    t.Finish(enters, exits);
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_TRUE(exits.empty());
    for (int i : enters) t.MarkEntered(i);
    EXPECT_EQ(t.CountOf(2), 1);

    t.Add(2, 5, false);
    t.Finish(enters, exits);
    EXPECT_TRUE(enters.empty()) << "still touching";
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].a, 1u);
    EXPECT_TRUE(exits[0].solid);
    EXPECT_EQ(t.CountOf(1), 0);
}

TEST(ContactTrackerTest, RemovingAColliderEndsOnlyItsAnnouncedPairs) {
    ContactTracker t;
    std::vector<int> enters;
    std::vector<ContactTracker::Pair> exits;
    t.Add(1, 2, false);
    t.Add(1, 3, false);
    t.Add(4, 5, false);
    t.Finish(enters, exits);
    t.MarkEntered(enters[0]);  // (1, 2) announced; (1, 3) not yet

    std::vector<ContactTracker::Pair> ended;
    t.Remove(1, ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].b, 2u);
    EXPECT_EQ(t.CountOf(1), 0);

    // Back in the next step (re-enabled): a new beginning, and no second end for the old pairs.
    t.Add(1, 2, false);
    t.Add(4, 5, false);
    t.Finish(enters, exits);
    EXPECT_EQ(enters.size(), 1u);
    EXPECT_TRUE(exits.empty());
}

}  // namespace
