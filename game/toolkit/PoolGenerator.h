#pragma once
// Creates the pools of its designer list on its first frame, and hands every pooled object beneath it back to its
// pool whenever the game root announces that a level starts loading, instances made later by a pool that ran
// empty included.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "toolkit/PoolObject.h"

class PoolGenerator : public engine::Component {
    ENGINE_COMPONENT(PoolGenerator)
public:
    // One pool of the list: a template and how many instances to make.
    struct PoolData {
        std::string name;                       // editor label: the template's name
        engine::Ref<PoolObject> templateObject;  // the template whose scene object is copied
        int count = 0;                          // instances to create
        void Describe(engine::Fields& f) { f("name", name)("templateObject", templateObject)("count", count).Range(0, 10000); }
    };

    std::vector<PoolData> pools;                   // designer list
    std::vector<engine::Ref<PoolObject>> poolObjects;  // every PoolObject beneath this object, once created

    void Describe(engine::Fields& f) override;

    // Creates every listed pool in list order, then collects the pooled objects beneath this object.
    void CreatePools();
    // Handler of the game root's level-start-loading event: returns every collected pooled object.
    void OnLevelStartLoading(int level);
    // Editor hook: labels each entry with its template's name ("" without one).
    void OnValidate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The manager made one more instance: it is handed back with the rest.
    void OnPoolGrown(PoolObject* pooled);

    // The one place that knows where the level-start-loading event lives.
    void SubscribeToLevelStartLoading();

    engine::Ref<PoolManager> growthSource;  // the manager whose growth is followed
};
