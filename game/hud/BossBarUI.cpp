#include "hud/BossBarUI.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "session/EnemyCharacter.h"
#include "session/EnemysC.h"
#include "session/LevelC.h"
#include "toolkit/Format.h"

ENGINE_REGISTER_COMPONENT(BossBarUI)

void BossBarUI::Describe(engine::Fields& f) {
    f("content", content)("fill", fill)("label", label)("text", text)("textMany", textMany);
}

void BossBarUI::Awake() {
    if (engine::SceneObject* c = content.Get()) c->SetActive(false);
}

void BossBarUI::LateUpdate() {
    const EnemyCharacter* first = nullptr;
    int count = 0;
    if (LevelC* level = LevelC::Instance(); level && level->enemysC) {
        for (const auto& ref : level->enemysC->bosses) {
            const EnemyCharacter* enemy = ref.Get();
            if (!enemy || !enemy->isBoss || enemy->helth <= 0) continue;
            if (!first) first = enemy;
            ++count;
        }
    }
    engine::SceneObject* c = content.Get();
    if (c && c->activeSelf() != (first != nullptr)) c->SetActive(first != nullptr);
    if (!first) return;
    if (engine::Image* image = fill.Get()) {
        image->fillAmount = first->maxHelth > 0 ? std::clamp(first->helth / first->maxHelth, 0.0f, 1.0f) : 0.0f;
    }
    if (engine::TextLabel* l = label.Get(); l && count != shownCount_) {
        shownCount_ = count;
        if (count > 1) {
            Format::SetText(l, textMany, {count});
        } else {
            l->SetText(text);
        }
    }
}
