/*
 * Records a quit request on the current world and reads it back; with no world, or a headless one,
 * no request is made.
 */
#include "engine/core/Application.h"

#include "engine/core/WorldBase.h"

namespace engine {

void Application::Quit() {
    WorldBase* world = WorldBase::CurrentOrNull();
    if (!world || world->headless()) return;
    world->application.quitRequested = true;
}

bool Application::quitRequested() {
    const WorldBase* world = WorldBase::CurrentOrNull();
    return world && world->application.quitRequested;
}

}  // namespace engine
