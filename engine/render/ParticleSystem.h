#pragma once
// Particle systems: camera-facing billboards emitted over a main cycle, simulated on the CPU and drawn
// instanced. Headless runs keep only the timing (playing, cycle time, when the last particle would die); no
// particles are simulated there.
//
//     {"type": "ParticleSystem", "duration": 1, "looping": false, "startLifetime": [0.4, 0.8],
//      "startSpeed": [2, 5], "startSize": [0.2, 0.4], "startColor": [1, 0.7, 0.2, 1],
//      "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 0.2, 0, 0]}],
//      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
//      "shape": {"shape": "Sphere", "radius": 0.3}, "gravityModifier": 0.5}
//
// Ranges are [min, max] with a uniform draw per particle. Times in seconds of scaled time, speeds in units per
// second, sizes in world units. The cone shape emits along the object's +Z. Systems advance in the visibility
// step of each frame; Play and Stop act on the system and the systems below it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

namespace engine {

enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleBlend { Alpha, Additive };

struct ParticleBurst {
    float time = 0;      // seconds into the cycle
    int count = 10;
    int cycles = 1;      // repeats within one main cycle
    float interval = 0.1f;
    void Describe(Fields& f);
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;      // particles per second
    float rateOverDistance = 0;   // particles per world unit the system's object travels
    std::vector<ParticleBurst> bursts;
    void Describe(Fields& f);
};

struct ParticleShapeSettings {
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.5f;  // emission radius in world units
    float angle = 25;     // cone half-angle in degrees
    void Describe(Fields& f);
};

struct ParticleColorKey {
    float time = 0;  // 0 birth .. 1 death
    Color color{1, 1, 1, 1};
    void Describe(Fields& f);
};

// One live particle (positions in the simulation space).
struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color{1, 1, 1, 1};
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    ParticleSystem();
    ~ParticleSystem() override;
    void Describe(Fields& f) override;

    // ---- main ----
    float duration = 5;                 // length of the main cycle, seconds
    bool looping = true;
    float startDelay = 0;               // seconds before the first emission after Play
    Vector2 startLifetime{5, 5};        // [min, max] seconds
    Vector2 startSpeed{5, 5};           // [min, max] units per second
    Vector2 startSize{1, 1};            // [min, max] world units
    Color startColor{1, 1, 1, 1};
    std::vector<ParticleColorKey> colorOverLifetime;  // multiplies startColor; empty: constant
    Curve sizeOverLifetime;             // multiplies the size over 0..1 of life; empty: constant
    float gravityModifier = 0;          // times 9.81 units per second squared, downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleEmission emission;
    ParticleShapeSettings shape;

    // Starts (or restarts, when stopped) the main cycle here and below.
    void Play(bool withChildren = true);
    // Stops emitting here and below; live particles fade out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle here and below.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (playing or not).
    void Emit(int count);

    // True from Play until emission has ended and the last particle has died (Stop ends it at once).
    bool isPlaying() const;
    bool isEmitting() const { return emitting_; }
    // True when stopped and no particle is left.
    bool isStopped() const { return !isPlaying() && particles_.empty(); }
    // Seconds into the current main cycle.
    float time() const { return cycleTime_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `deltaTime` seconds; `simulate` false keeps only the timing (headless). Called by the
    // animation system once per frame.
    void Advance(float deltaTime, bool simulate);
    // The colour and size factor of a particle at `age01` (0..1 of its life).
    Color ColorAt(float age01) const;
    float SizeAt(float age01) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    friend class GlRenderer;
    void PlaySelf();
    void StopSelf(bool clear);
    void EmitAt(int count, bool simulate);
    float Random01();
    float Range(Vector2 r) { return r.x + (r.y - r.x) * Random01(); }
    // Emits what the rate, the distance and the bursts ask for between cycle times t0 and t1.
    void EmitBetween(float t0, float t1, float deltaTime, bool simulate);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool started_ = false;         // Play was called and the system has not finished since
    float delayLeft_ = 0;
    float cycleTime_ = 0;
    double clock_ = 0;             // seconds since Play
    double aliveUntil_ = 0;        // clock at which the last emitted particle dies
    float rateCarry_ = 0;
    float distanceCarry_ = 0;
    Vector3 lastPosition_{0};
    bool hasLastPosition_ = false;
    uint32_t rng_ = 1;
    int registryIndex_ = -1;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleShape, {"Point", engine::ParticleShape::Point},
                  {"Sphere", engine::ParticleShape::Sphere}, {"Hemisphere", engine::ParticleShape::Hemisphere},
                  {"Cone", engine::ParticleShape::Cone})
ENGINE_ENUM_NAMES(engine::ParticleSimulationSpace, {"Local", engine::ParticleSimulationSpace::Local},
                  {"World", engine::ParticleSimulationSpace::World})
ENGINE_ENUM_NAMES(engine::ParticleBlend, {"Alpha", engine::ParticleBlend::Alpha},
                  {"Additive", engine::ParticleBlend::Additive})
