#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldBase.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem)

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
// Children lists for Play/Stop; reused so that playing effects does not allocate.
// Room for the largest effect's systems from the start, so that the first play of a larger effect than any
// before does not allocate in a warm frame.
std::vector<ParticleSystem*>& Scratch() {
    static std::vector<ParticleSystem*> list = [] {
        std::vector<ParticleSystem*> v;
        v.reserve(64);
        return v;
    }();
    return list;
}
}  // namespace

// Ranges far above the shipped effects (bursts of up to 60, a few hundred particles) keep a typo from stalling
// the frame: every figure here is spent each frame.
void ParticleBurst::Describe(Fields& f) {
    f("time", time).Range(0, 3600)("count", count).Range(0, 10000)("cycles", cycles).Range(0, 1000);
    f("interval", interval).Range(0, 3600);
}

void ParticleEmission::Describe(Fields& f) {
    f("enabled", enabled)("rateOverTime", rateOverTime).Range(0, 100000)("rateOverDistance", rateOverDistance).Range(0, 100000);
    f("bursts", bursts);
}

void ParticleShapeSettings::Describe(Fields& f) { f("shape", shape)("radius", radius)("angle", angle); }

void ParticleColorKey::Describe(Fields& f) { f("time", time)("color", color); }

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Describe(Fields& f) {
    f("duration", duration)("looping", looping)("startDelay", startDelay)("startLifetime", startLifetime);
    f("startSpeed", startSpeed)("startSize", startSize)("startColor", startColor);
    f("colorOverLifetime", colorOverLifetime)("sizeOverLifetime", sizeOverLifetime);
    f("gravityModifier", gravityModifier)("simulationSpace", simulationSpace)("playOnAwake", playOnAwake);
    f("maxParticles", maxParticles).Range(0, 100000)("blend", blend)("emission", emission)("shape", shape);
}

void ParticleSystem::Awake() {
    world().GetSystem<AnimationSystem>().MadeParticleSystem();
    maxParticles = std::clamp(maxParticles, 0, 100000);
    particles_.reserve(static_cast<size_t>(maxParticles));
    // A private random stream, so that effects never disturb the game's seeded sequence.
    rng_ = 0x9E3779B9u ^ (static_cast<uint32_t>(GetInstanceID()) * 2654435761u);
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Add(world().GetSystem<AnimationSystem>().particleSystems_, *this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    AnimationSystem::Remove(world().GetSystem<AnimationSystem>().particleSystems_, *this);
    StopSelf(true);
}

float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits divided by 2^24 fit a float exactly, so the result lies in [0, 1) and does
    // not round up to 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) return PlaySelf();
    auto& list = Scratch();
    list.clear();
    gameObject().GetComponentsInChildren<ParticleSystem>(list);
    // Copy out of the shared scratch list: a child's Play could come back here.
    for (size_t i = 0; i < list.size(); ++i) list[i]->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (!withChildren) return StopSelf(clear);
    auto& list = Scratch();
    list.clear();
    gameObject().GetComponentsInChildren<ParticleSystem>(list, true);
    // StopSelf changes only its own system, so the shared list is not refilled while this loop
    // walks it.
    for (size_t i = 0; i < list.size(); ++i) list[i]->StopSelf(clear);
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        particles_.clear();
        return;
    }
    auto& list = Scratch();
    list.clear();
    gameObject().GetComponentsInChildren<ParticleSystem>(list, true);
    for (size_t i = 0; i < list.size(); ++i) list[i]->particles_.clear();
}

// Starts a new cycle with fresh timers and carries. Particles left from an earlier run are kept.
// The last position is forgotten, so distance covered while stopped emits nothing.
void ParticleSystem::PlaySelf() {
    if (emitting_) return;  // playing already: Play does not restart a running cycle
    emitting_ = true;
    started_ = true;
    delayLeft_ = std::max(0.0f, startDelay);
    cycleTime_ = 0;
    clock_ = 0;
    aliveUntil_ = 0;
    rateCarry_ = 0;
    distanceCarry_ = 0;
    hasLastPosition_ = false;
}

// isPlaying turns false at once; without `clear` the remaining particles still age and move in
// Advance until they expire.
void ParticleSystem::StopSelf(bool clear) {
    emitting_ = false;
    started_ = false;
    if (clear) particles_.clear();
}

bool ParticleSystem::isPlaying() const { return emitting_ || (started_ && clock_ < aliveUntil_); }

void ParticleSystem::Emit(int count) {
    EmitAt(count, awoken() && world().GetSystem<RenderSystem>().drawing());
}

void ParticleSystem::EmitAt(int count, bool simulate) {
    if (count <= 0) return;
    // Uses the longer end of the lifetime range, so the effect counts as playing until its
    // longest-lived particle could be gone. This comes before the `simulate` test so that undrawn
    // effects end at the same time.
    aliveUntil_ = std::max(aliveUntil_, clock_ + static_cast<double>(std::max(startLifetime.x, startLifetime.y)));
    if (!simulate) return;
    const bool worldSpace = simulationSpace == ParticleSimulationSpace::World;
    const Matrix4& m = transform().localToWorldMatrix();
    const Quaternion rot = transform().rotation();
    for (int i = 0; i < count && particles_.size() < static_cast<size_t>(maxParticles); ++i) {
        Vector3 pos(0), dir(0, 0, 1);
        switch (shape.shape) {
            case ParticleShape::Point:
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                // A uniform z with a uniform angle spreads directions evenly over the sphere; two
                // uniform angles would crowd the poles.
                const float z = Random01() * 2 - 1, a = Random01() * 2 * kPi, r = std::sqrt(1 - z * z);
                dir = {r * std::cos(a), r * std::sin(a), z};
                if (shape.shape == ParticleShape::Hemisphere) dir.z = std::abs(dir.z);
                // The cube root fills the volume evenly: half the radius encloses an eighth of the
                // volume, and a draw of 0.125 gives 0.5.
                if (shape.shape != ParticleShape::Point) pos = dir * (shape.radius * std::cbrt(Random01()));
                break;
            }
            case ParticleShape::Cone: {
                // The square root spreads starts evenly over the disc's area. The tilt grows with
                // r, so at an angle of 30 a particle starting halfway out leans 15 degrees. With
                // no radius they all start at one point, so the tilt gets its own draw.
                const float a = Random01() * 2 * kPi, r = std::sqrt(Random01());
                const float theta = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) *
                                    (shape.radius > 0 ? r : Random01());
                pos = Vector3(std::cos(a), std::sin(a), 0) * (r * shape.radius);
                dir = {std::sin(theta) * std::cos(a), std::sin(theta) * std::sin(a), std::cos(theta)};
                break;
            }
        }
        Particle p;
        p.lifetime = std::max(0.01f, Range(startLifetime));
        p.size = Range(startSize);
        p.color = startColor;
        const float speed = Range(startSpeed);
        if (worldSpace) {
            p.position = Vector3(m * Vector4(pos, 1));
            // Velocity gets only the rotation, so scaling the object moves the starting points but
            // does not change the speed.
            p.velocity = rot * dir * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
}

// Emits what falls in [t0, t1) of the cycle. The range is half-open so that a burst on the border
// between two steps fires once, in the later one.
void ParticleSystem::EmitBetween(float t0, float t1, float deltaTime, bool simulate) {
    if (!emission.enabled) return;
    int count = 0;
    if (emission.rateOverTime > 0 && deltaTime > 0) {
        // The fraction of a particle is carried over: at 10 per second and steps of 0.016 s each
        // step adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += emission.rateOverTime * (t1 - t0);
        const float whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        count += static_cast<int>(std::min(whole, static_cast<float>(maxParticles)));  // no more fit
    }
    // The negated test also catches NaN, which an infinite rate leaves after the subtraction and
    // which would otherwise stick.
    if (!(rateCarry_ >= 0 && rateCarry_ < 1)) rateCarry_ = 0;  // a rate set from code at a huge figure
    const int room = std::max(0, maxParticles);
    for (const ParticleBurst& b : emission.bursts) {
        // Only the cycles that fall in [t0, t1) are visited, and none once the system is full, so a burst of
        // many cycles at an interval of 0 costs one step.
        const int cycles = std::max(1, b.cycles);
        int c = 0;
        if (b.interval > 0 && t0 > b.time) {
            // Jumps close to the first cycle due and starts one earlier in case the division
            // rounded up; the test against t0 drops the extra. With time 0, interval 0.5 and t0
            // 1.6 it starts at cycle 2, skips 1.0 and 1.5, and next considers 2.0. The cap keeps
            // the cast within int.
            c = std::max(0, static_cast<int>(std::min(std::floor((t0 - b.time) / b.interval), 2.0e9f)) - 1);
        }
        for (; c < cycles && count < room; ++c) {
            const float bt = b.time + static_cast<float>(c) * b.interval;
            if (bt >= t1) break;
            if (bt >= t0) count = static_cast<int>(std::min<long long>(static_cast<long long>(count) + std::max(0, b.count), room));
        }
    }
    EmitAt(count, simulate);
}

void ParticleSystem::Advance(float dt, bool simulate) {
    if (started_) clock_ += dt;
    if (emitting_) {
        float step = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= step;
            // The part of the step left after the delay is still used: a delay of 0.1 and a step
            // of 0.15 emit for 0.05. While the delay lasts, -1 skips emission.
            step = delayLeft_ > 0 ? -1 : -delayLeft_;
            if (delayLeft_ <= 0) delayLeft_ = 0;
        }
        if (step > 0) {
            // The lower limit keeps a duration of zero from looping forever below.
            const float cycle = std::max(duration, 1e-3f);
            float t0 = cycleTime_, t1 = cycleTime_ + step;
            int wraps = 0;
            // A step across the end of a cycle is split there. With a cycle of 1, a time of 0.9
            // and a step of 0.3, it emits for [0.9, 1) and then for [0, 0.2).
            while (t1 >= cycle && emitting_) {
                EmitBetween(t0, cycle, cycle - t0, simulate);
                if (!looping) {
                    emitting_ = false;
                    cycleTime_ = cycle;
                    break;
                }
                t1 -= cycle;
                t0 = 0;
                // On the fifth wrap the remaining whole cycles are dropped without emitting, which
                // ends the loop.
                if (++wraps > 4) t1 = std::fmod(t1, cycle);  // a huge step must not spin here
            }
            if (emitting_) {
                EmitBetween(t0, t1, t1 - t0, simulate);
                cycleTime_ = t1;
            }
            // Distance travelled emits along the path, so fast trails stay continuous.
            const Vector3 pos = transform().position();
            if (emitting_ && emission.enabled && emission.rateOverDistance > 0 && hasLastPosition_) {
                distanceCarry_ += glm::length(pos - lastPosition_) * emission.rateOverDistance;
                const float whole = std::floor(distanceCarry_);
                distanceCarry_ = distanceCarry_ - whole;
                if (!(distanceCarry_ >= 0 && distanceCarry_ < 1)) distanceCarry_ = 0;
                EmitAt(static_cast<int>(std::min(whole, static_cast<float>(std::max(0, maxParticles)))), simulate);
            }
            lastPosition_ = pos;
            hasLastPosition_ = true;
        }
    }
    // Has to follow the emission above, which may have moved aliveUntil_ further out.
    if (started_ && !emitting_ && clock_ >= aliveUntil_) started_ = false;
    if (!simulate || particles_.empty()) return;

    Vector3 gravity(0, -kGravity * gravityModifier, 0);
    // Local particles are stored in the object's axes, so world-down is turned into them every
    // step and they keep falling down while the object rotates.
    if (simulationSpace == ParticleSimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which makes removal constant-time but changes the
            // order. The index stays put so that the moved particle is updated too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

Color ParticleSystem::ColorAt(float t) const {
    if (colorOverLifetime.empty()) return startColor;
    const auto& k = colorOverLifetime;
    if (t <= k.front().time) return startColor * k.front().color;
    // Keys must be in ascending time. Reaching key i means t is past the one before, so two keys
    // at the same time make a hard colour change. Between keys at 0 and 0.5, t = 0.25 mixes them
    // equally.
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].time) {
            const float span = std::max(k[i].time - k[i - 1].time, 1e-6f);
            return startColor * glm::mix(k[i - 1].color, k[i].color, (t - k[i - 1].time) / span);
        }
    }
    return startColor * k.back().color;
}

float ParticleSystem::SizeAt(float t) const { return sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.Evaluate(t); }

}  // namespace engine
