#pragma once
// The horde's chase on the hub's OnPlayerPosition, run as passes over contiguous lists instead of one handler per
// enemy.
//
// Every live enemy chases the car's position (EnemyCharacter::MoveTo). As ten thousand handlers of their own, each
// call started cold: a raise copied a handler list the size of the horde, and each enemy's component, body,
// transform and animator were fetched one after another from wherever the heap had put them. Here enemies that
// joined one after another form a stretch, called by one handler that stands in the event where the first of them
// would have stood; its pass asks for the pieces of the enemies a few places ahead while it moves the current one.
//
// The order is the event's: a handler added after an enemy (another listener) closes the stretch, and the next
// enemy opens a new one behind it, so every listener and every enemy runs where its own handler would have run.
// That matters even though no other listener reads an enemy (they store the position, or move objects of their
// own): the order of the moves is the order of the physics' moved lists, and with it of the contacts. The event's
// rules hold within a stretch: an enemy that joins during a raise runs from the next raise; one that leaves during
// a raise still runs in it unless its object is destroyed. (A raise of the event from inside the chase, which
// MoveTo never does, would count as the outer raise.)

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class EnemyCharacter;

class HordeChase {
public:
    explicit HordeChase(engine::Event<engine::Vector3>& event) : event_(event) {
        // Room for the stretches a horde opens at once (a wave joins dozens in a frame), so play does not grow it.
        stretches_.reserve(kStretchRoom);
        spare_.reserve(kStretchRoom);
    }
    ~HordeChase();
    HordeChase(const HordeChase&) = delete;
    HordeChase& operator=(const HordeChase&) = delete;

    // What a joined enemy keeps to leave again.
    struct Ticket {
        uint64_t serial = 0;  // 0: not joined
    };
    // As event.Add(&enemy, &EnemyCharacter::MoveTo).
    Ticket Join(EnemyCharacter& enemy);
    // As event.Remove(&enemy, &EnemyCharacter::MoveTo) for the joining `ticket` came from; the ticket is cleared.
    void Leave(Ticket& ticket);

    // Room for `enemies` joined at once in every stretch, so that joining never grows a list in play (the horde's
    // pools never grow, so their sizes bound it).
    void Reserve(size_t enemies);
    // Enemies joined and not left.
    int Count() const { return joined_; }
    // Handlers of this chase in the event.
    int StretchCount() const;

private:
    static constexpr size_t kStretchRoom = 256;
    struct Entry {
        EnemyCharacter* enemy;
        engine::Handle guard;  // the enemy's: a destroyed enemy is skipped, as the event skips its handler
        uint64_t serial;       // order of joining, rising through the stretches
        uint64_t runsFrom;     // the first raise of the event it runs in: a raise running at the joining
                               // took its list before, whichever place in it this stretch has
        uint64_t runsUntil;    // the last raise it runs in: the largest value while joined
        // Where the enemy's chase reads, asked for ahead of it. Hints only, never read through: a body or an
        // animator replaced since the joining costs a cache miss, nothing more.
        engine::Handle bodyHint;
        engine::Handle animatorHint;
        const void* hints[7];
    };
    struct Stretch {
        HordeChase* chase = nullptr;
        std::vector<Entry> entries;
        int left = 0;          // entries that left, still in the list
        bool inEvent = false;
        void Run(engine::Vector3 car);
    };
    Stretch* FindStretch(uint64_t serial) const;
    // Outside a raise: drops the entries that left, and takes stretches left empty out of the event.
    void Tidy(Stretch& s);

    engine::Event<engine::Vector3>& event_;
    std::vector<std::unique_ptr<Stretch>> stretches_;  // in order of opening (and so of serials)
    std::vector<std::unique_ptr<Stretch>> spare_;      // out of the event, kept for the next opening
    size_t reserve_ = 0;                               // entries each stretch has room for (Reserve)
    uint64_t nextSerial_ = 1;
    int joined_ = 0;
};
