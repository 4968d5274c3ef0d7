#include "DataWarnings.h"

#include <algorithm>
#include <cstdio>

#include "app/GameC.h"
#include "engine/core/JsonFile.h"
#include "engine/runtime/World.h"
#include "pickups/Box.h"
#include "pickups/BoxC.h"
#include "weapons/DroneVisual.h"
#include "weapons/FireC.h"
#include "weapons/MashineGunLauncher.h"
#include "weapons/MolotovLauncher.h"
#include "weapons/PoisonGasLauncher.h"
#include "weapons/RocketLouncher.h"
#include "weapons/Weapon.h"

namespace {

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

struct Collector {
    engine::World& world;
    const std::string& sceneFile;
    std::vector<std::string>& told;
    std::vector<std::string>& out;

    const engine::SceneObject& RootOf(const engine::SceneObject& object) const {
        const engine::SceneObject* o = &object;
        while (o->parent()) o = o->parent();
        return *o;
    }
    // "file: Object/Path/Class/field: reason", against the template's file when the object is inside one.
    void Warn(const engine::Component& c, const char* field, const std::string& reason) {
        const std::string templ = world.templates.NameOf(&RootOf(c.gameObject()));
        const std::string file = templ.empty() ? sceneFile : "templates/" + templ + ".json";
        out.push_back(file + ": " + engine::ShortText(c.gameObject().Path()) + "/" + c.TypeName() + "/" + field + ": " +
                      reason);
    }
    void Positive(const engine::Component& c, const char* field, float v, const char* dead) {
        if (!(v > 0)) Warn(c, field, Number(v) + " is not above 0; " + dead);
    }

    void Object(const engine::SceneObject& root) {
        std::vector<Weapon*> weapons;
        root.GetComponentsInChildren<Weapon>(weapons, true);
        for (const Weapon* w : weapons) {
            Positive(*w, "weaponDamage", w->weaponDamage, "the weapon hurts nothing");
            if (w->graude < 0) {
                Warn(*w, "graude", std::to_string(w->graude) + " is below 0; the weapon starts below its first grade");
            } else if (w->graude > w->maxGraude) {
                Warn(*w, "graude", std::to_string(w->graude) + " is past maxGraude " + std::to_string(w->maxGraude) +
                                       "; the weapon never grades up");
            }
        }
        std::vector<RocketLouncher*> rockets;
        root.GetComponentsInChildren<RocketLouncher>(rockets, true);
        for (const RocketLouncher* l : rockets) {
            Positive(*l, "LauncherSpeed", l->LauncherSpeed, "the launcher never fires");
            Positive(*l, "rocketSpeed", l->rocketSpeed, "its rockets land at once");
        }
        std::vector<MolotovLauncher*> molotovs;
        root.GetComponentsInChildren<MolotovLauncher>(molotovs, true);
        for (const MolotovLauncher* l : molotovs) {
            Positive(*l, "LauncherSpeed", l->LauncherSpeed, "the launcher never throws");
            Positive(*l, "damage", l->damage, "its fire hurts nothing");
        }
        std::vector<MashineGunLauncher*> guns;
        root.GetComponentsInChildren<MashineGunLauncher>(guns, true);
        for (const MashineGunLauncher* l : guns) Positive(*l, "LauncherSpeed", l->LauncherSpeed, "the gun never fires");
        std::vector<PoisonGasLauncher*> gases;
        root.GetComponentsInChildren<PoisonGasLauncher>(gases, true);
        for (const PoisonGasLauncher* l : gases) Positive(*l, "LauncherSpeed", l->LauncherSpeed, "the launcher never fires");
        std::vector<DroneVisual*> drones;
        root.GetComponentsInChildren<DroneVisual>(drones, true);
        for (const DroneVisual* d : drones) {
            Positive(*d, "speed", d->speed, "the drone jumps between its waypoints");
        }
        std::vector<Box*> boxes;
        root.GetComponentsInChildren<Box>(boxes, true);
        for (const Box* b : boxes) {
            if (b->dropList.empty()) Warn(*b, "dropList", "is empty; the box drops nothing");
        }
        std::vector<BoxC*> spawners;
        root.GetComponentsInChildren<BoxC>(spawners, true);
        for (const BoxC* s : spawners) {
            if (!s->boxTemplate) {
                Warn(*s, "boxTemplate", "is missing; no loot boxes appear");
            } else {
                Template(s->boxTemplate->gameObject());
            }
        }
    }
    // A template's objects are told once, however many scenes name it.
    void Template(const engine::SceneObject& object) {
        const engine::SceneObject& root = RootOf(object);
        const std::string name = world.templates.NameOf(&root);
        if (name.empty()) return Object(root);
        if (std::find(told.begin(), told.end(), name) != told.end()) return;
        told.push_back(name);
        Object(root);
    }
};

}  // namespace

void FindDataWarnings(engine::World& world, const std::string& sceneFile,
                      const std::vector<std::unique_ptr<engine::SceneObject>>& roots, std::vector<std::string>& told,
                      std::vector<std::string>& out) {
    Collector c{world, sceneFile, told, out};
    for (const auto& root : roots) {
        c.Object(*root);
        std::vector<GameC*> games;
        root->GetComponentsInChildren<GameC>(games, true);
        for (const GameC* game : games) {
            for (const auto& w : game->weapons) {
                if (w) c.Template(w->gameObject());
            }
        }
    }
}
