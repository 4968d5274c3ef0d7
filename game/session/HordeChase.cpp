#include "session/HordeChase.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "session/EnemyCharacter.h"

namespace {
// How far ahead the pass asks for an enemy's pieces: far enough for the memory to answer before the enemy's turn,
// near enough that they are still cached when it comes.
constexpr size_t kAhead = 8;
constexpr uint64_t kJoined = std::numeric_limits<uint64_t>::max();
}  // namespace

HordeChase::~HordeChase() {
    for (const std::unique_ptr<Stretch>& s : stretches_) {
        if (s->inEvent) event_.Remove(s.get(), &Stretch::Run);
    }
}

void HordeChase::Reserve(size_t enemies) {
    reserve_ = std::max(reserve_, enemies);
    for (auto& s : stretches_) s->entries.reserve(reserve_);
    for (auto& s : spare_) s->entries.reserve(reserve_);
}

HordeChase::Ticket HordeChase::Join(EnemyCharacter& enemy) {
    Stretch* last = stretches_.empty() ? nullptr : stretches_.back().get();
    if (last && !event_.raising()) Tidy(*last);
    last = stretches_.empty() ? nullptr : stretches_.back().get();
    if (!last || !event_.EndsWith(last, &Stretch::Run)) {
        // Another handler came after the last stretch (or there is none): open a new one behind it. A spare
        // stretch is reused only outside a raise, when no raise can still hold it in its list.
        std::unique_ptr<Stretch> fresh;
        if (!spare_.empty() && !event_.raising()) {
            fresh = std::move(spare_.back());
            spare_.pop_back();
        } else {
            fresh = std::make_unique<Stretch>();
            fresh->chase = this;
            fresh->entries.reserve(reserve_);
        }
        last = fresh.get();
        stretches_.push_back(std::move(fresh));
        event_.Add(last, &Stretch::Run);
        last->inEvent = true;
    }
    Entry e{};
    e.enemy = &enemy;
    e.guard = enemy.handle();
    e.serial = nextSerial_++;
    e.runsFrom = event_.raising() ? event_.raiseCount() + 1 : 0;
    e.runsUntil = kJoined;
    engine::RigidBody* body = enemy.rigidbody.Get();
    const engine::Transform& moved = body ? body->transform() : enemy.transform();
    engine::Animator* animator = enemy.animator.Get();
    e.bodyHint = body ? body->handle() : engine::Handle{};
    e.animatorHint = animator ? animator->handle() : engine::Handle{};
    e.hints[0] = &enemy.helth;              // with the body's handle and the speed
    e.hints[1] = &enemy.speedMyltiplayer;   // with the animator's handle
    e.hints[2] = body;
    // The transform's state, from its object's first line to its world matrix (SceneObject.h).
    const auto* lines = reinterpret_cast<const char*>(&moved);
    e.hints[3] = lines;
    e.hints[4] = lines + 64;
    e.hints[5] = lines + 128;
    e.hints[6] = animator;
    last->entries.push_back(e);
    ++joined_;
    return Ticket{e.serial};
}

HordeChase::Stretch* HordeChase::FindStretch(uint64_t serial) const {
    for (auto it = stretches_.rbegin(); it != stretches_.rend(); ++it) {
        const std::vector<Entry>& entries = (*it)->entries;
        if (!entries.empty() && entries.front().serial <= serial) return it->get();
    }
    return nullptr;
}

void HordeChase::Leave(Ticket& ticket) {
    const uint64_t serial = ticket.serial;
    ticket.serial = 0;
    if (serial == 0) return;
    Stretch* s = FindStretch(serial);
    if (!s) return;
    auto it = std::lower_bound(s->entries.begin(), s->entries.end(), serial,
                               [](const Entry& e, uint64_t v) { return e.serial < v; });
    if (it == s->entries.end() || it->serial != serial || it->runsUntil != kJoined) return;
    // A raise running now took its list before this: the enemy still runs in it, as a removed handler would.
    // Outside a raise the count is that of the last one, which is over.
    it->runsUntil = event_.raiseCount();
    ++s->left;
    --joined_;
    if (!event_.raising()) Tidy(*s);
}

void HordeChase::Tidy(Stretch& s) {
    // The entries that left go once they are a quarter of the list, so a horde dying one by one costs a pass
    // over the list now and then rather than one per death.
    if (s.left == 0 || (static_cast<size_t>(s.left) * 4 < s.entries.size() && static_cast<size_t>(s.left) < s.entries.size())) return;
    std::erase_if(s.entries, [](const Entry& e) { return e.runsUntil != kJoined; });
    s.left = 0;
    if (!s.entries.empty() || !s.inEvent) return;
    event_.Remove(&s, &Stretch::Run);
    s.inEvent = false;
    auto it = std::find_if(stretches_.begin(), stretches_.end(), [&](const auto& p) { return p.get() == &s; });
    if (it == stretches_.end()) return;
    spare_.push_back(std::move(*it));
    stretches_.erase(it);
}

int HordeChase::StretchCount() const {
    int n = 0;
    for (const std::unique_ptr<Stretch>& s : stretches_) n += s->inEvent ? 1 : 0;
    return n;
}

void HordeChase::Stretch::Run(engine::Vector3 car) {
    const uint64_t raise = chase->event_.raiseCount();
    // Entries that join during this pass are appended behind it; they run from the next raise.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const Entry& ahead = entries[i + kAhead];
            engine::Object::Prefetch(ahead.guard);
            engine::Object::Prefetch(ahead.bodyHint);
            engine::Object::Prefetch(ahead.animatorHint);
            for (const void* h : ahead.hints) __builtin_prefetch(h);
        }
        // Copied out: a join during the chase may move the list.
        const Entry e = entries[i];
        if (raise < e.runsFrom || raise > e.runsUntil) continue;
        if (engine::Object::Resolve(e.guard) == nullptr) continue;
        e.enemy->MoveTo(car);
    }
}
