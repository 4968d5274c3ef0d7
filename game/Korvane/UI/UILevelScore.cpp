#include "Korvane/UI/UILevelScore.h"

#include <cmath>
#include <limits>

#include "app/SLS.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/TextFormat.h"
#include "toolkit/CoinsAnimator.h"

namespace Korvane::UI {

ENGINE_REGISTER_COMPONENT(UILevelScore)

void UILevelScore::Describe(engine::Fields& f) {
    f("scoreText", scoreText)("scoreImage", scoreImage)("scoreTextFormat", scoreTextFormat);
    f("scoreAnimationTime", scoreAnimationTime)("score", score)("textScore", textScore);
    f("unscaledTime", unscaledTime)("saveOnGrant", saveOnGrant);
    f.Operation("ResetScore", &UILevelScore::ResetScore);
}

void UILevelScore::SetScore(float value) { score = value; }
void UILevelScore::AddScore(float value) { SetScore(score + value); }
void UILevelScore::ResetScore() { score = 0; }
void UILevelScore::ResetScoreText() { SetTextScore(0); }

void UILevelScore::SetTextScore(float value) {
    textScore = value;
    ShowNumber(scoreText.Get(), value, scoreTextFormat);
}

// Clearing the buffer keeps its capacity, so a count-up that calls this on each step need not
// allocate each time.
void UILevelScore::ShowNumber(engine::TextLabel* label, float value, const std::string& format) {
    if (!label) return;
    textBuffer_.clear();
    engine::AppendFormatted(textBuffer_, engine::FormatArg(value), format);
    label->SetText(textBuffer_);
}

void UILevelScore::AnimateScore(float delay) { StartRoutine(AnimationCoroutine(delay)); }

engine::Routine UILevelScore::AnimationCoroutine(float delay) {
    const Grant grant = BeginGrant();
    ResetScoreText();
    // The wait in place: a nested routine would resume a frame late.
    if (unscaledTime) {
        co_await engine::WaitRealSeconds(delay);
    } else {
        co_await engine::WaitSeconds(delay);
    }
    CountGrant(*grant);
    engine::WorldOf(*this)
        .tweens()
        .To([this] { return TextScore(); }, [this](float v) { SetTextScore(v); }, grant->amount, scoreAnimationTime,
            this)
        .SetUpdate(unscaledTime)
        .OnComplete([this, grant] { FlyCoins(grant); });
}



UILevelScore::Grant UILevelScore::BeginGrant() {
    // A new count is a new reward: a count still in its delay keeps the reward set for it now, rather than
    // reading the one the new count is about to set (the triple reward's advertisement reported within the
    // first count's delay made both counts grant 200).
    for (const Grant& earlier : pending_) CountGrant(*earlier);
    pending_.push_back(std::make_shared<PendingGrant>());
    return pending_.back();
}

void UILevelScore::CountGrant(PendingGrant& grant) {
    if (grant.counted) return;
    grant.counted = true;
    grant.amount = GrantAmount();
}

void UILevelScore::FlyCoins(const Grant& grant) {
    CoinsAnimator* coins = CoinsAnimator::Instance();
    // Without the flight the coins still reach the balance.
    if (!coins) {
        FinishGrant(grant);
        return;
    }
    const engine::Vector3 from = scoreImage ? scoreImage->transform().position() : transform().position();
    engine::Ref<UILevelScore> self = this;
    coins->Animate(
        from,
        [self, grant] {
            if (UILevelScore* counter = self.Get()) {
                counter->FinishGrant(grant);
            } else if (!grant->granted) {
                grant->granted = true;
                AddCoins(WholeCoins(grant->amount));
            }
        },
        unscaledTime);
}

void UILevelScore::FinishGrant(const Grant& grant) {
    if (grant->granted) return;
    grant->granted = true;
    const int coins = WholeCoins(grant->amount);
    OnGrant.Raise(coins);
    AddCoins(coins);
    if (saveOnGrant) SLS::Save();
    std::erase(pending_, grant);
}

void UILevelScore::OnDisable() {
    // The count-ups stop with their host; what they would have granted is granted now. Coins already in the
    // air land without granting it again.
    std::vector<Grant> left;
    // FinishGrant erases from pending_, so the loop walks a swapped-out list that the erase cannot
    // disturb. A grant still in its delay has no amount yet and takes the current score.
    left.swap(pending_);
    for (const Grant& grant : left) {
        CountGrant(*grant);
        FinishGrant(grant);
    }
}

int UILevelScore::WholeCoins(float value) {
    if (std::isnan(value)) return 0;
    // The next float up is 2^31, which does not fit an int, and such a cast is undefined; hence
    // the limits come before it. In range, 12.9 gives 12 and -12.9 gives -12.
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    if (value >= kMax) return std::numeric_limits<int>::max();
    if (value <= -kMax) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

void UILevelScore::AddCoins(int coins) {
    SaveLoadData* data = SLS::Data();
    if (!data) return;
    // The sum is widened so it cannot overflow before clamping: 2147483000 + 1000 is cut to
    // 2147483647.
    const long long sum = static_cast<long long>(data->Game.Coins.Value()) + coins;
    const long long clamped = std::min<long long>(std::max<long long>(sum, std::numeric_limits<int>::min()),
                                                  std::numeric_limits<int>::max());
    data->Game.Coins.SetValue(static_cast<int>(clamped));
}

}  // namespace Korvane::UI
