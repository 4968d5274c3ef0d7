// The horde's chase pass against the event it stands in for: the same script of joins, leaves, other listeners
// and raises is played once with every enemy's MoveTo as a handler of its own and once through HordeChase, and
// what every listener sees of the enemies at its turn (who has moved yet) must be the same.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "session/EnemyCharacter.h"
#include "session/HordeChase.h"
#include "support/GameRootFixture.h"

using namespace engine;

namespace {

struct Op {
    enum Kind { Join, Leave, Listen, Unlisten, Raise, JoinDuringRaise, LeaveDuringRaise, DestroyEnemy } kind;
    int who = 0;
};

class HordeChaseTest : public GameRootFixture {
protected:
    static constexpr int kEnemies = 6;
    static constexpr int kListeners = 3;

    // One side of the comparison: enemies of its own, placed alike, and the listeners' log.
    struct Side {
        Event<Vector3> event;
        std::vector<Ref<EnemyCharacter>> enemies;
        std::vector<std::vector<float>> log;  // one row per listener call: every enemy's x as it stood
        std::function<void()> duringRaise;     // done by listener 0 at its next call
        virtual ~Side() = default;
        virtual void Join(int k) = 0;
        virtual void Leave(int k) = 0;
        void Record(int listener) {
            std::vector<float> row{static_cast<float>(listener)};
            for (const Ref<EnemyCharacter>& e : enemies) row.push_back(e ? e->transform().position().x : -1.0f);
            log.push_back(std::move(row));
        }
    };
    struct Listener {
        Side* side;
        int id;
        void On(Vector3) {
            if (id == 0 && side->duringRaise) {
                auto action = std::move(side->duringRaise);
                side->duringRaise = nullptr;
                action();
            }
            side->Record(id);
        }
    };
    struct Direct : Side {
        void Join(int k) override { event.Add(enemies[k].Get(), &EnemyCharacter::MoveTo); }
        void Leave(int k) override { event.Remove(enemies[k].Get(), &EnemyCharacter::MoveTo); }
    };
    struct Chased : Side {
        HordeChase chase{event};
        std::vector<HordeChase::Ticket> tickets = std::vector<HordeChase::Ticket>(kEnemies);
        void Join(int k) override { tickets[k] = chase.Join(*enemies[k]); }
        void Leave(int k) override { chase.Leave(tickets[k]); }
    };

    void Place(Side& side) {
        for (int k = 0; k < kEnemies; ++k) {
            SceneObject* o = world.CreateObject("Enemy");
            o->transform.SetPosition({10.0f + static_cast<float>(k), 0, 0});
            side.enemies.emplace_back(o->AddComponent<EnemyCharacter>());
        }
    }
    void Play(Side& side, std::vector<Listener>& listeners, const std::vector<Op>& script) {
        for (const Op& op : script) {
            switch (op.kind) {
                case Op::Join: side.Join(op.who); break;
                case Op::Leave: side.Leave(op.who); break;
                case Op::Listen: side.event.Add(&listeners[op.who], &Listener::On); break;
                case Op::Unlisten: side.event.Remove(&listeners[op.who], &Listener::On); break;
                case Op::Raise:
                    side.event.Raise(Vector3(0));
                    side.Record(-1);
                    break;
                case Op::JoinDuringRaise: side.duringRaise = [&side, k = op.who] { side.Join(k); }; break;
                case Op::LeaveDuringRaise: side.duringRaise = [&side, k = op.who] { side.Leave(k); }; break;
                case Op::DestroyEnemy:
                    world.Destroy(&side.enemies[op.who]->gameObject());
                    Frames(1);
                    break;
            }
        }
    }
};

TEST_F(HordeChaseTest, EveryListenerAndEveryEnemyRunsWhereItsOwnHandlerWould) {
    using K = Op::Kind;
    const std::vector<Op> script = {
        {K::Listen, 0}, {K::Join, 0}, {K::Join, 1}, {K::Listen, 1}, {K::Join, 2}, {K::Join, 3}, {K::Raise},
        {K::Listen, 2}, {K::Join, 4}, {K::Raise},
        // The listener between two stretches leaves: the stretches now stand side by side.
        {K::Unlisten, 1}, {K::Join, 5}, {K::Raise},
        {K::Leave, 1}, {K::Raise}, {K::Leave, 0}, {K::Raise},
        // A pooled enemy placed again chases from the end of the list, once.
        {K::Join, 0}, {K::Raise},
        // Left during a raise: still runs in it; joined during a raise: runs from the next.
        {K::LeaveDuringRaise, 3}, {K::Raise}, {K::Raise}, {K::JoinDuringRaise, 1}, {K::Raise}, {K::Raise},
        {K::Listen, 1}, {K::Join, 3}, {K::Raise},
        // A destroyed enemy is skipped without having left.
        {K::DestroyEnemy, 2}, {K::Raise},
        // Everyone leaves, then the chase starts over behind the listeners.
        {K::Leave, 0}, {K::Leave, 1}, {K::Leave, 3}, {K::Leave, 4}, {K::Leave, 5}, {K::Raise},
        {K::Join, 4}, {K::Unlisten, 2}, {K::Join, 5}, {K::Raise}, {K::Raise},
    };
    Frames(1);  // a frame's time step for the chase
    Direct direct;
    Chased chased;
    std::vector<Listener> directListeners, chasedListeners;
    for (int i = 0; i < kListeners; ++i) {
        directListeners.push_back({&direct, i});
        chasedListeners.push_back({&chased, i});
    }
    Place(direct);
    Place(chased);
    Play(direct, directListeners, script);
    Play(chased, chasedListeners, script);
    ASSERT_EQ(chased.log.size(), direct.log.size());
    for (size_t i = 0; i < direct.log.size(); ++i) EXPECT_EQ(chased.log[i], direct.log[i]) << "row " << i;
    // Each listener's row shows enemies both moved and not yet moved, or the script would not show the order.
    EXPECT_NE(direct.log[1], direct.log[0]);
}

TEST_F(HordeChaseTest, AHordeJoiningInARowIsOneHandler) {
    Event<Vector3> event;
    HordeChase chase(event);
    std::vector<HordeChase::Ticket> tickets;
    for (int k = 0; k < 50; ++k) tickets.push_back(chase.Join(*world.CreateObject("Enemy")->AddComponent<EnemyCharacter>()));
    EXPECT_EQ(event.Count(), 1);
    EXPECT_EQ(chase.Count(), 50);
    for (HordeChase::Ticket& t : tickets) chase.Leave(t);
    EXPECT_EQ(event.Count(), 0) << "an empty chase leaves the event";
    EXPECT_EQ(chase.Count(), 0);
    chase.Leave(tickets[0]);  // a second leave does nothing
    EXPECT_EQ(chase.Count(), 0);
}

}  // namespace
