// The cover animations between levels: every shipped one keeps the cover contract (one callback after covering,
// one after uncovering), the tile grid and the bands are built as the data asks, an uncover started during a cover
// cancels the cover's callback, and the tile covers call back before their last tiles have faded.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Korvane/SceneFaders/FaderBlackScreenAnimation.h"
#include "Korvane/SceneFaders/FaderCircleAnimation.h"
#include "Korvane/SceneFaders/FaderCloudAnimation.h"
#include "Korvane/SceneFaders/FaderLogosScaleAnimation.h"
#include "Korvane/SceneFaders/FaderRandomSquareAnimation.h"
#include "Korvane/SceneFaders/FaderUpToDownAnimation.h"
#include "Korvane/SceneFaders/FaderWaveAnimation.h"
#include "Korvane/SceneFaders/FaderWaveSquareAnimation.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "support/WorldFixture.h"

using namespace engine;
using namespace Korvane::SceneFaders;

namespace {

// Places copies of the cover templates under a canvas, starts covering or uncovering through their
// common base class, and steps the world while counting callbacks. The counts are the state shared
// between a test and the animation: the fixture's Show and Hide pass in lambdas that add to them.
// Tests that loop over several covers reset the counts and destroy the placed cover before going
// on to the next. Where an animation must start from the uncovered state, the test first jumps to
// covered and then to uncovered. Grid and band tests instead change the fields of an unplaced copy
// and look at the parts built from them.
struct Calls {
    int shown = 0;
    int hidden = 0;
};

class FaderAnimationsTest : public WorldFixture {
protected:
    FaderAnimationsTest() {
        auto canvas = std::make_unique<SceneObject>("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {1080, 1920};
        canvasRoot = world.Attach(std::move(canvas), scene);
    }
    // A copy of a shipped template, not yet placed, so that a test can change its fields first.
    std::unique_ptr<SceneObject> CloneTemplate(const std::string& name) {
        LoadError error;
        SceneObject* original = world.templates.Get(name, error);
        // ASSERT cannot be used in a function that returns a value, so a missing template is
        // reported here and passed on to the caller as null.
        EXPECT_NE(original, nullptr) << error.ToString();
        return original ? world.Clone(*original) : nullptr;
    }
    template <class T>
    T* Place(std::unique_ptr<SceneObject> object) {
        // Ownership goes to the world with this call. The component pointer returned below is only
        // good until the placed object is destroyed, so tests must not touch it after that.
        SceneObject* placed = world.Attach(std::move(object), scene, &canvasRoot->transform);
        return placed->GetComponent<T>();
    }
    BaseSceneFaderAnimation* PlaceAnimation(const std::string& name) {
        return Place<BaseSceneFaderAnimation>(CloneTemplate(name));
    }
    void Show(BaseSceneFaderAnimation& a) {
        // Counting instead of setting a flag lets a test catch a callback that runs twice.
        a.Show([this] { ++calls.shown; });
    }
    void Hide(BaseSceneFaderAnimation& a) {
        a.Hide([this] { ++calls.hidden; });
    }
    // Frames until `done` holds (at most `limit`); the number of frames taken, or -1.
    template <class F>
    int FramesUntil(F done, int limit = 600) {
        // The step comes before the check, so a condition that already holds still costs one frame
        // and the result is at least 1. Callers can therefore test for a value above 0 to tell
        // success from running out of frames.
        for (int i = 1; i <= limit; ++i) {
            world.Step();
            if (done()) return i;
        }
        return -1;
    }

    // Owned by the scene; kept here only as the parent for placed covers.
    SceneObject* canvasRoot = nullptr;
    Calls calls;
};

TEST_F(FaderAnimationsTest, EveryShippedCoverCallsBackOnceAfterCoveringAndOnceAfterUncovering) {
    const char* names[] = {"ui/faders/circle",         "ui/faders/logos",        "ui/faders/clouds",
                           "ui/faders/random_squares", "ui/faders/wave_squares", "ui/faders/up_to_down",
                           "ui/faders/wave"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        calls = {};
        BaseSceneFaderAnimation* a = PlaceAnimation(name);
        ASSERT_NE(a, nullptr);
        a->ShowImmediately();
        EXPECT_TRUE(a->gameObject().activeInHierarchy());
        Frames(1);
        Show(*a);
        // The callback has to wait for a later frame even though the cover was already fully shown
        // by the jump above.
        EXPECT_EQ(calls.shown, 0) << "covering never calls back at once";
        EXPECT_GT(FramesUntil([&] { return calls.shown > 0; }), 0);
        // For the tile covers this begins while their last tiles are still fading in, so the
        // uncover also has to take over from a cover that has called back but not ended.
        Hide(*a);
        EXPECT_GT(FramesUntil([&] { return calls.hidden > 0; }), 0);
        // Four more seconds at 60 frames each, so that a second, late callback would be counted.
        Frames(240);
        EXPECT_EQ(calls.shown, 1);
        EXPECT_EQ(calls.hidden, 1);
        // An empty callback is allowed for every cover.
        a->Show(nullptr);
        // Nothing is asserted here: the frames carry the animation past the point where it would
        // call back, and an empty function must not be invoked there.
        Frames(240);
        a->Hide(nullptr);
        Frames(240);
        world.Destroy(&a->gameObject());
        // Lets the destruction finish before the next cover is placed.
        Frames(1);
    }
}

// A cover started before the game stops (a restart tapped just before the session end, a developer jump from the
// pause) completes whatever the time scale, in the time it takes unpaused; switched to game time in data it stands
// still while the game is paused, as the cover once did.
TEST_F(FaderAnimationsTest, ACoverCompletesWhileTheGameIsPausedUnlessSetToGameTime) {
    // The tile covers count frames, not seconds: they call back as soon as the last tile has started, paused or not.
    struct Cover {
        const char* name;
        bool countsSeconds;
    };
    for (const auto [name, countsSeconds] : {Cover{"ui/faders/clouds", true}, Cover{"ui/faders/circle", true},
                                             Cover{"ui/faders/wave", true}, Cover{"ui/faders/up_to_down", true},
                                             Cover{"ui/faders/logos", true}, Cover{"ui/faders/random_squares", false},
                                             Cover{"ui/faders/wave_squares", false}}) {
        int unpaused = 0;
        for (bool unscaled : {true, false}) {
            if (!unscaled && !countsSeconds) continue;
            SCOPED_TRACE(std::string(name) + (unscaled ? ", unscaled time" : ", game time"));
            calls = {};
            BaseSceneFaderAnimation* a = PlaceAnimation(name);
            a->unscaledTime = unscaled;
            a->ShowImmediately();
            a->HideImmediately();
            if (unscaled) {
                Show(*a);
                unpaused = FramesUntil([&] { return calls.shown > 0; });
                ASSERT_GT(unpaused, 0);
                a->HideImmediately();
                calls = {};
            }
            Show(*a);
            Frames(2);
            world.time.timeScale = 0;
            if (unscaled) {
                EXPECT_EQ(FramesUntil([&] { return calls.shown > 0; }, 2 * unpaused + 10), unpaused - 2)
                    << "paused, in the time it takes unpaused";
            } else {
                Frames(300);
                EXPECT_EQ(calls.shown, 0);
            }
            world.time.timeScale = 1;
            if (!unscaled) {
                EXPECT_GT(FramesUntil([&] { return calls.shown > 0; }), 0);
            }
            world.Destroy(&a->gameObject());
            Frames(1);
        }
    }
}

TEST_F(FaderAnimationsTest, AnUncoverStartedDuringACoverCancelsTheCoveringCallback) {
    for (const char* name : {"ui/faders/clouds", "ui/faders/random_squares", "ui/faders/wave_squares",
                             "ui/faders/wave", "ui/faders/up_to_down", "ui/faders/logos"}) {
        SCOPED_TRACE(name);
        calls = {};
        BaseSceneFaderAnimation* a = PlaceAnimation(name);
        a->ShowImmediately();
        a->HideImmediately();
        Show(*a);
        // Two frames put the cover under way but leave it unfinished, so its callback is still
        // pending when the uncover starts.
        Frames(2);
        Hide(*a);
        // Long enough for a covering callback that outlived the cancel to show up as well.
        Frames(400);
        EXPECT_EQ(calls.shown, 0);
        EXPECT_EQ(calls.hidden, 1);
        world.Destroy(&a->gameObject());
        Frames(1);
    }
}

TEST_F(FaderAnimationsTest, ACircleCoverStartedAgainKillsTheFirstOneWithItsCallback) {
    // The cast is not checked, so the template name and the animation class have to match. The
    // same holds for the other casts in these tests.
    auto* a = static_cast<FaderCircleAnimation*>(PlaceAnimation("ui/faders/circle"));
    a->ShowImmediately();
    a->HideImmediately();
    a->ShowImmediately();
    // Here the roles are reversed: the uncover is the one interrupted, so its callback is the one
    // that must not come.
    Hide(*a);
    Frames(2);
    Show(*a);
    Frames(300);
    EXPECT_EQ(calls.hidden, 0);
    EXPECT_EQ(calls.shown, 1);
    for (const auto& item : a->animationItems) {
        // Reaching the full size also shows that the killed shrinking no longer pulls at the
        // images.
        EXPECT_FLOAT_EQ(item.image->transform().localScale().x, item.showScaleSize);
    }
}

TEST_F(FaderAnimationsTest, CircleUncoverCallsBackThenLeavesEveryImageAtScaleAndAlphaZero) {
    auto* a = static_cast<FaderCircleAnimation*>(PlaceAnimation("ui/faders/circle"));
    a->ShowImmediately();
    // The logo does not follow the other images: it has scale 0 when the cover is jumped to fully
    // shown.
    EXPECT_FLOAT_EQ(a->logo->transform().localScale().x, 0);
    for (const auto& item : a->animationItems) EXPECT_FLOAT_EQ(item.image->color.w, 1);
    Hide(*a);
    // The waiting stops right after the step in which the callback ran, so the images must have
    // reached zero by the end of that same frame.
    ASSERT_GT(FramesUntil([&] { return calls.hidden > 0; }), 0);
    for (const auto& item : a->animationItems) {
        EXPECT_FLOAT_EQ(item.image->transform().localScale().x, 0);
        EXPECT_FLOAT_EQ(item.image->color.w, 0);
    }
    // The jump switches the whole cover object off. Show has to work from there, as the pause test
    // does with this same cover.
    a->HideImmediately();
    EXPECT_FALSE(a->gameObject().activeSelf());
}

// One screen size with the grid expected for it. Columns are width / edge and rows height / edge.
// The tiles per iteration are a share of the rows, not of the columns: 0.75 x 16 rows = 12 in the
// first case.
struct GridCase {
    int width, height;
    float edge, perRowCoef;
    int columns, rows, perIteration;
};

TEST_F(FaderAnimationsTest, TileGridRoundsItsCountsHalvesToEvenAndStartsEvenRowsWithTheSecondTemplate) {
    const GridCase cases[] = {
        {540, 960, 60, 0.75f, 9, 16, 12},
        {150, 210, 60, 0.5f, 2, 4, 2},    // 2.5 -> 2, 3.5 -> 4
        {270, 90, 60, 0.5f, 4, 2, 1},     // 4.5 -> 4, 1.5 -> 2; 0.5 x 2 = 1
        {100, 100, 0, 1, 0, 0, 0},        // no tile edge: no grid
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The screen size has to be set before the copy is placed, because the tiles are counted
        // straight after placing, with no frame in between.
        world.screen.width = c.width;
        world.screen.height = c.height;
        std::unique_ptr<SceneObject> clone = CloneTemplate("ui/faders/random_squares");
        auto* grid = clone->GetComponent<FaderRandomSquareAnimation>();
        // Despite its name this field holds the edge length of a tile: 540 / 60 = 9 columns.
        grid->partCountCoef = c.edge;
        grid->partsPerIterationCoef = c.perRowCoef;
        // Three templates told apart by their red channel: 0, 1, 2.
        std::vector<Ref<Image>> templates = grid->horizontalPartTemplates;
        ASSERT_GE(templates.size(), 2u);
        // Makes room for a third entry, since a cycle of two could not tell a step through the
        // list from a plain swap between rows.
        grid->horizontalPartTemplates.push_back(grid->horizontalPartTemplates[0]);
        // The clones are never attached to the world, so this vector is their only owner. The
        // grid's list holds them as Ref, which does not keep an object alive, so they must last
        // until the tiles have been built.
        std::vector<std::unique_ptr<SceneObject>> owned;
        for (int k = 0; k < 3; ++k) {
            owned.push_back(world.Clone(templates[k % 2]->gameObject()));
            Image* image = owned.back()->GetComponent<Image>();
            image->color.x = static_cast<float>(k);
            grid->horizontalPartTemplates[static_cast<size_t>(k)] = image;
        }
        // Comes after all field changes, because the grid must be built from the changed values
        // and not from the shipped ones.
        clone->SetActive(true);
        auto* placed = Place<FaderRandomSquareAnimation>(std::move(clone));
        ASSERT_EQ(placed->parts.size(), static_cast<size_t>(c.columns * c.rows));
        EXPECT_EQ(placed->partsPerIteration, c.perIteration);
        for (int r = 0; r < c.rows; ++r) {
            for (int col = 0; col < c.columns; ++col) {
                // Even rows start with template 1 and odd rows with template 0, then both cycle
                // through all three. Row 2, column 4 gives (1 + 4) % 3 = 2. The tiles are stored
                // row by row, which is what the index below relies on.
                const int expected = ((r % 2 == 0 ? 1 : 0) + col) % 3;
                EXPECT_FLOAT_EQ(placed->parts[static_cast<size_t>(r * c.columns + col)]->color.x,
                                static_cast<float>(expected))
                    << "row " << r << " column " << col;
            }
        }
        world.Destroy(&placed->gameObject());
        Frames(1);
    }
}

TEST_F(FaderAnimationsTest, TileCoversStartAtMostTheirShareOfTilesPerFrameAndCallBackBeforeTheLastHasFaded) {
    for (const char* name : {"ui/faders/random_squares", "ui/faders/wave_squares"}) {
        SCOPED_TRACE(name);
        calls = {};
        auto* a = static_cast<FaderSquareAnimationBase*>(PlaceAnimation(name));
        a->ShowImmediately();
        a->HideImmediately();
        // With a share of one tile, or with too few tiles in total, the limits checked below would
        // hold for almost any order of fading, so the shipped data must be larger than that.
        ASSERT_GT(a->partsPerIteration, 1);
        const size_t total = a->parts.size();
        ASSERT_GT(total, static_cast<size_t>(a->partsPerIteration) + 1);
        // Counts the tiles with a running tween, which is how the test sees how many have been
        // started so far.
        auto fading = [&] {
            size_t n = 0;
            for (const auto& tile : a->parts) n += world.tweens().IsTweening(tile.Get()) ? 1 : 0;
            return n;
        };
        Show(*a);
        EXPECT_EQ(fading(), 1u) << "one tile in the first frame";
        world.Step();
        // The tile from the first frame may still be fading, so the limit is one more than the
        // share.
        EXPECT_LE(fading(), 1u + static_cast<size_t>(a->partsPerIteration));
        ASSERT_GT(FramesUntil([&] { return calls.shown > 0; }), 0);
        EXPECT_LT(a->parts.back()->color.w, 1) << "the last tile is still fading in";
        // Seven frames, a little under 0.12 s, must be enough for the last fades to end after the
        // callback.
        Frames(7);
        for (const auto& tile : a->parts) EXPECT_FLOAT_EQ(tile->color.w, 1);
        world.Destroy(&a->gameObject());
        Frames(1);
    }
}

TEST_F(FaderAnimationsTest, WaveSquaresFadeTheTilesNearestTheStartPointFirst) {
    auto* a = static_cast<FaderWaveSquareAnimation*>(PlaceAnimation("ui/faders/wave_squares"));
    a->ShowImmediately();
    Frames(1);  // lay the grid out
    a->OrderFrom({0, 0});
    // The squared distance gives the same order as the real one, and the start point is the
    // origin, so nothing has to be subtracted.
    auto distance = [](const Ref<Image>& tile) {
        const Vector3 p = tile->transform().position();
        return p.x * p.x + p.y * p.y;
    };
    // Equal distances are allowed, since tiles mirrored across the diagonal can lie equally far
    // from the corner.
    for (size_t i = 1; i < a->parts.size(); ++i) EXPECT_LE(distance(a->parts[i - 1]), distance(a->parts[i]));
    const Vector3 first = a->parts.front()->transform().position();
    EXPECT_LT(first.x, 60);
    EXPECT_LT(first.y, 60);
}

struct BandCase {
    float waveCount;
    size_t bands;
};

TEST_F(FaderAnimationsTest, BandsRoundTheirCountUpAndFillFromAlternatingSides) {
    // Any fraction adds a whole band, so 0.1 still makes one and 2.5 makes three. Zero and
    // negative counts make none, and the cover must cope with an empty list.
    const BandCase cases[] = {{2.5f, 3}, {8, 8}, {0.1f, 1}, {0, 0}, {-2, 0}};
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.waveCount);
        std::unique_ptr<SceneObject> clone = CloneTemplate("ui/faders/wave");
        clone->GetComponent<FaderWaveAnimation>()->waveCount = c.waveCount;
        clone->SetActive(true);
        auto* wave = Place<FaderWaveAnimation>(std::move(clone));
        ASSERT_EQ(wave->parts.size(), c.bands);
        for (size_t i = 0; i < wave->parts.size(); ++i) {
            EXPECT_EQ(wave->parts[i]->type, ImageType::Filled);
            EXPECT_EQ(wave->parts[i]->fillMethod, FillMethod::Horizontal);
            // Neighbouring bands have opposite origins, beginning with 1 for the first.
            EXPECT_EQ(wave->parts[i]->fillOrigin, i % 2 == 0 ? 1 : 0);
        }
        world.Destroy(&wave->gameObject());
        Frames(1);
    }
}

TEST_F(FaderAnimationsTest, WaveFillsEveryBandOverItsTimeAndCallsBackAfterIt) {
    auto* wave = static_cast<FaderWaveAnimation*>(PlaceAnimation("ui/faders/wave"));
    wave->ShowImmediately();
    wave->HideImmediately();
    for (const auto& band : wave->parts) EXPECT_FLOAT_EQ(band->fillAmount, 0);
    // Half a second is 30 frames. After 15 a linear fill stands at one half, with the tolerance
    // covering about one and a half frames; after 15 + 17 = 32 it must be over.
    wave->animationTime = 0.5f;
    Show(*wave);
    Frames(15);
    EXPECT_EQ(calls.shown, 0);
    EXPECT_NEAR(wave->parts.front()->fillAmount, 0.5f, 0.05f) << "Linear";
    Frames(17);
    EXPECT_EQ(calls.shown, 1);
    for (const auto& band : wave->parts) EXPECT_FLOAT_EQ(band->fillAmount, 1);
}

TEST_F(FaderAnimationsTest, UpToDownHandsTheCoverFromTheUpImageToTheDownImage) {
    auto* a = static_cast<FaderUpToDownAnimation*>(PlaceAnimation("ui/faders/up_to_down"));
    a->ShowImmediately();
    EXPECT_FALSE(a->upImage->gameObject().activeSelf());
    a->HideImmediately();
    EXPECT_TRUE(a->upImage->gameObject().activeSelf());
    // The target positions belong to the uncovered state and the start positions to the covered
    // one, as the checks after Show confirm. The names alone suggest the opposite.
    EXPECT_FLOAT_EQ(a->upImage->anchoredPosition.y, a->upImageTargetY);
    EXPECT_FLOAT_EQ(a->downImage->anchoredPosition.y, a->downImageTargetY);
    Show(*a);
    ASSERT_GT(FramesUntil([&] { return calls.shown > 0; }), 0);
    EXPECT_FLOAT_EQ(a->upImage->anchoredPosition.y, a->upImageStartY);
    // Once covered, the down image alone holds the cover and the up image is off, the same state
    // that ShowImmediately sets.
    EXPECT_FALSE(a->upImage->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(a->downImage->anchoredPosition.y, a->downImageStartY);
    Hide(*a);
    ASSERT_GT(FramesUntil([&] { return calls.hidden > 0; }), 0);
    EXPECT_FLOAT_EQ(a->downImage->anchoredPosition.y, a->downImageTargetY);
    // The up image must be on and back at its target, or the next cover would start without it.
    EXPECT_TRUE(a->upImage->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(a->upImage->anchoredPosition.y, a->upImageTargetY);
}

TEST_F(FaderAnimationsTest, CloudsRecordTheirPlacesAndDriftBetweenThemAndZero) {
    auto* a = static_cast<FaderCloudAnimation*>(PlaceAnimation("ui/faders/clouds"));
    a->ShowImmediately();
    // The jump to covered has to record the places first; the later checks and the drift both
    // depend on them.
    ASSERT_EQ(a->startLeftPartPos.size(), a->leftParts.size());
    ASSERT_EQ(a->startRightPartPos.size(), a->rightParts.size());
    // A recorded place of 0 would equal the uncovered place, and that cloud would not move at all.
    for (const auto& p : a->startLeftPartPos) EXPECT_NE(p.startPosX, 0);
    a->HideImmediately();
    for (const auto& p : a->startRightPartPos) EXPECT_FLOAT_EQ(p.cloud->rectTransform().anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(a->bgImage->color.w, 0);
    Show(*a);
    const int frames = FramesUntil([&] { return calls.shown > 0; });
    // The callback waits for the upper end of the range of move times, within two frames, so it
    // comes after even the slowest cloud.
    EXPECT_NEAR(frames / 60.0f, a->minMaxMoveTime.y, 2 / 60.0f);
    for (const auto& p : a->startLeftPartPos) {
        EXPECT_FLOAT_EQ(p.cloud->rectTransform().anchoredPosition.x, p.startPosX);
    }
    EXPECT_FLOAT_EQ(a->bgImage->color.w, 1);
    EXPECT_FLOAT_EQ(a->loadingText->alpha, 1);
}

TEST_F(FaderAnimationsTest, LogosPopUpOneAfterAnotherAndCallBackOneAppearTimeAfterTheLast) {
    auto* a = static_cast<FaderLogosScaleAnimation*>(PlaceAnimation("ui/faders/logos"));
    // Own timings replace the shipped ones so that frames can be matched to items: the first
    // starts at 0.1 s and the second at 0.2 s, and 7 frames are about 0.117 s.
    a->itemAnimationDelay = 0.1f;
    a->itemAppearTime = 0.5f;
    a->ShowImmediately();
    for (const auto& item : a->items) EXPECT_FLOAT_EQ(item->transform().localScale().x, 1);
    a->HideImmediately();
    for (const auto& item : a->items) EXPECT_FLOAT_EQ(item->transform().localScale().x, 0);
    Show(*a);
    Frames(7);  // the first item started after 0.1 s, the second not yet
    EXPECT_TRUE(IsTweening(a->items[0]->transform()));
    EXPECT_FALSE(IsTweening(a->items[1]->transform()));
    // The first item waits for one delay as well, so the count is not reduced by one. Six items
    // would give 6 x 0.1 + 0.5 = 1.1 s.
    const float expected = static_cast<float>(a->items.size()) * 0.1f + 0.5f;
    // Adds the seven frames already run above.
    const int frames = FramesUntil([&] { return calls.shown > 0; }) + 7;
    EXPECT_NEAR(frames / 60.0f, expected, 3 / 60.0f);
    for (const auto& item : a->items) EXPECT_FLOAT_EQ(item->transform().localScale().x, 1);
}

TEST_F(FaderAnimationsTest, JumpingInOrOutShufflesTheLogosIntoANewOrder) {
    auto* a = static_cast<FaderLogosScaleAnimation*>(PlaceAnimation("ui/faders/logos"));
    ASSERT_GE(a->items.size(), 6u);
    const std::vector<Ref<RectTransform>> before = a->items;
    bool changed = false;
    // A shuffle may by chance return the old order, 1 in 720 for six logos, so up to five jumps
    // are allowed before the test fails.
    for (int i = 0; i < 5 && !changed; ++i) {
        a->ShowImmediately();
        changed = a->items != before;
    }
    EXPECT_TRUE(changed);
    // Plain pointers can be sorted into one common order, which shows that no logo was lost or
    // doubled.
    std::vector<RectTransform*> sortedBefore, sortedAfter;
    for (const auto& r : before) sortedBefore.push_back(r.Get());
    for (const auto& r : a->items) sortedAfter.push_back(r.Get());
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    EXPECT_EQ(sortedBefore, sortedAfter) << "the same pictures, reordered";
}

}  // namespace
