#pragma once
// The HUD's kill count: the kills of the running level, as the session-end screen counts them. Refreshed once a
// frame at most, when an enemy has died since the last one; 0 again whenever a level has loaded.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/TextLabel.h"

class EnemyCharacter;
class EventsC;

class KillCountUI : public engine::Component {
    ENGINE_COMPONENT(KillCountUI)
public:
    engine::Ref<engine::TextLabel> text;  // shows the count
    std::string format = "{0}";           // {0} kills

    void Describe(engine::Fields& f) override;

    int shown = 0;  // the count on the label

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnEnemyDeath(EnemyCharacter*) { dirty_ = true; }
    void OnLevelLoaded(int) { Show(0); }
    void Show(int kills);

    engine::Ref<EventsC> hub_;
    bool dirty_ = false;
};
