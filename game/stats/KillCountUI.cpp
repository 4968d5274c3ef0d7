#include "stats/KillCountUI.h"

#include "app/GameC.h"
#include "engine/core/ComponentRegistry.h"
#include "session/EnemysC.h"
#include "session/EventsC.h"
#include "session/LevelC.h"
#include "toolkit/Format.h"

ENGINE_REGISTER_COMPONENT(KillCountUI)

void KillCountUI::Describe(engine::Fields& f) { f("text", text)("format", format); }

void KillCountUI::Start() {
    Show(0);
    GameC* game = GameC::Instance();
    if (!game) return;
    game->OnLevelLoaded.Add(this, &KillCountUI::OnLevelLoaded);
    hub_ = game->events;
    if (EventsC* hub = hub_.Get()) hub->OnEnemyDeath.Add(this, &KillCountUI::OnEnemyDeath);
}

void KillCountUI::OnDestroy() {
    if (EventsC* hub = hub_.Get()) hub->OnEnemyDeath.Remove(this, &KillCountUI::OnEnemyDeath);
    if (GameC* game = GameC::Instance()) game->OnLevelLoaded.Remove(this, &KillCountUI::OnLevelLoaded);
}

void KillCountUI::LateUpdate() {
    if (!dirty_) return;
    dirty_ = false;
    // A death is heard while its level is loaded, so the horde is there to ask.
    LevelC* level = LevelC::Instance();
    if (level && level->enemysC) Show(level->enemysC->EnemyDeath);
}

void KillCountUI::Show(int kills) {
    shown = kills;
    Format::SetText(text.Get(), format, {kills});
}
