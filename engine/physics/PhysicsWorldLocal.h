#pragma once
// Bullet side of PhysicsWorld. Only engine/physics .cpp files include this header; Bullet's include folders are
// private to hd_engine.
//
// [SECTION] conversions   glm <-> Bullet (positions and quaternions map directly)
// [SECTION] proxies       what a Bullet collision object stands for, and the pair rule
// [SECTION] shapes        collider shapes rebuilt in place (no allocation when a size or scale changes)
// [SECTION] records       one per registered collider and rigid body, reused through free lists
// [SECTION] impl          the Bullet world and the step's working storage

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TransformWatcher.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/LayeredBroadphaseLocal.h"

namespace engine {

class WorldBase;
class RigidBody;
struct PhysicsWorldImpl;

namespace physics_detail {

// ---- [SECTION] conversions ----
inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// ---- [SECTION] proxies ----
enum ProxyKind : uint32_t {
    kTrigger = 1,  // a trigger volume: reports, never pushes
    kHasBody = 2,  // belongs to a rigid body (kinematic or not)
    kDynamic = 4,  // a non-kinematic body's compound
};

// Bullet collision objects point at one of these through their user pointer.
struct ProxyInfo {
    uint32_t kind = 0;
    int bodySlot = -1;      // rigid body record, -1 for a static collider
    int colliderSlot = -1;  // collider record, -1 for a body's compound (children named by child index)
};

inline const ProxyInfo& InfoOf(const btCollisionObject* o) { return *static_cast<const ProxyInfo*>(o->getUserPointer()); }

// The pair rule: layers must pair both ways; colliders of one body never meet; a trigger contact needs a rigid
// body on at least one side; a solid contact needs a non-kinematic body on at least one side.
inline bool ShouldPair(const ProxyInfo& a, const ProxyInfo& b) {
    if (a.bodySlot >= 0 && a.bodySlot == b.bodySlot) return false;
    const uint32_t either = a.kind | b.kind;
    if (either & kTrigger) return (either & kHasBody) != 0;
    return (either & kDynamic) != 0;
}

struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!o0->getUserPointer() || !o1->getUserPointer()) return true;  // query objects
        return ShouldPair(InfoOf(o0), InfoOf(o1));
    }
};

// ---- [SECTION] shapes ----
// Storage for any one collider shape, rebuilt in place when the collider's size or world scale changes.
class ShapeStorage {
public:
    ShapeStorage() = default;
    ~ShapeStorage() { Destroy(); }
    ShapeStorage(const ShapeStorage&) = delete;
    ShapeStorage& operator=(const ShapeStorage&) = delete;

    // Builds the shape of `p` (sizes in world units; tiny or zero sizes are raised to a small minimum).
    void Build(const ColliderPlacement& p);
    // True when `p` has the sizes the shape was last built with.
    bool Matches(const ColliderPlacement& p) const;
    // The shape's bounding box at `pose`, to the bit what its getAabb gives, without the virtual calls.
    void Aabb(const btTransform& pose, btVector3& min, btVector3& max) const;
    btCollisionShape* shape() const { return shape_; }
    void Destroy();

private:
    static constexpr size_t kSize = std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape),
                                             sizeof(btCapsuleShapeX), sizeof(btCapsuleShapeZ)});
    // The sizes it was built with.
    struct Sizes {
        ColliderShape shape = ColliderShape::Box;
        int axis = 1;
        Vector3 halfExtents{0};
        float radius = 0;
        float halfSegment = 0;
    };

    // What the step's push reads comes first, so it never reads the Bullet shape behind: the sizes, and the half
    // size of the shape's box along its own axes, margins included, read from the Bullet shape when it was built.
    Sizes built_;
    float half_[3] = {0, 0, 0};
    btCollisionShape* shape_ = nullptr;
    alignas(16) std::byte bytes_[kSize];
};

// ---- [SECTION] records ----
// A cache line apart from its neighbours: the step's walks read the first two lines of many records.
struct alignas(64) ColliderRecord {
    enum class Mode { Free, Pending, Standalone, Child };

    // What the step's walks read (the push, the sleep and the box refresh) comes first, in the first two lines:
    // these fields, the box and the sizes at the start of the shape storage.
    Collider* collider = nullptr;
    // Standalone: the collision object, kept for reuse. A solver body (btRigidBody) only for solid colliders of
    // kinematic bodies, so what they push gets their speed; a plain object otherwise, which keeps Bullet's
    // per-body loops short for a horde of triggers.
    std::unique_ptr<btCollisionObject> object;
    btBroadphaseProxy* proxy = nullptr;  // Standalone in the world: the object's proxy, without reading the object
    Mode mode = Mode::Free;
    bool objectIsRigid = false;
    bool inWorld = false;
    bool isStatic = false;     // no body
    bool dirty = true;         // push the placement at the next step even without a new stamp
    bool posePending = false;  // Standalone trigger or static: the object's pose is the one below, not yet written
    uint32_t stamp = 0;        // transform change stamp last pushed
    uint32_t boxStep = 0;      // PhysicsWorldImpl::stepCount + 1 of the step whose push computed boxMin, boxMax
    uint32_t handedStep = 0;   // the same, once the push has handed that box to the broadphase itself
    uint64_t chain = 0;        // identity of the parent chain, to notice re-parenting
    // Standalone: the box the push computed with the pose, as Bullet's refresh would compute it (contact
    // threshold included), handed to the broadphase by the refresh without reading the object and its shape.
    btVector3 boxMin{0, 0, 0};
    btVector3 boxMax{0, 0, 0};
    // The pose of the last push, while posePending. Only the narrowphase of the object's pairs, queries, Bullet's
    // own box refresh and the broadphase's entry read an object's pose, so a trigger or static collider's is
    // written when one of them is about to (PhysicsWorldImpl::WritePose), not at every push: a horde's moves then
    // leave Bullet's objects untouched until an enemy meets something.
    Vector3 poseCentre{0};
    Quaternion poseRotation{1, 0, 0, 0};
    ShapeStorage shape;
    ProxyInfo info;
    int body = -1;             // body record slot, -1 for a static collider
    int childIndex = -1;       // Mode::Child: index in the body's compound
    int liveIndex = -1;        // position in PhysicsWorldImpl::liveColliders
    int solidIndex = -1;       // position in PhysicsWorldImpl::kinematicSolids while its solver body is in Bullet
    uint32_t objectSlot = 0;   // handle slot of the collider's object, while registered
    Ref<Collider> ref;
};

// The collider slots of one body, kept inside the record up to four (a body has one or two): a record made new in a
// warm frame, when more bodies are alive than ever before, or a record that held a kinematic body before it holds
// a dynamic one (slots are shared by both), then allocates nothing. Same order as a vector would keep.
class SlotList {
public:
    bool empty() const { return size() == 0; }
    size_t size() const { return more_.empty() ? count_ : more_.size(); }
    int back() const { return more_.empty() ? inline_[count_ - 1] : more_.back(); }
    int operator[](size_t i) const { return data()[i]; }
    const int* begin() const { return data(); }
    const int* end() const { return data() + size(); }
    void clear() {
        count_ = 0;
        more_.clear();
    }
    void push_back(int slot) {
        if (more_.empty() && count_ < kInline) {
            inline_[count_++] = slot;
            return;
        }
        if (more_.empty()) {
            more_.assign(inline_, inline_ + count_);
            count_ = 0;
        }
        more_.push_back(slot);
    }
    // Removes `slot`, moving the last entry into its place.
    void SwapErase(int slot) {
        int* first = more_.empty() ? inline_ : more_.data();
        const size_t n = size();
        for (size_t i = 0; i < n; ++i) {
            if (first[i] != slot) continue;
            first[i] = first[n - 1];
            if (more_.empty()) --count_;
            else more_.pop_back();
            return;
        }
    }

private:
    const int* data() const { return more_.empty() ? inline_ : more_.data(); }
    static constexpr size_t kInline = 4;
    int inline_[kInline] = {};
    size_t count_ = 0;
    std::vector<int> more_;  // all of them, once there were more than kInline
};

struct BodyRecord {
    enum class Mode { Free, Pending, Kinematic, Dynamic };

    RigidBody* body = nullptr;
    Mode mode = Mode::Free;
    ProxyInfo info;
    // Dynamic: the solid colliders and the simulated body, taken from PhysicsWorldImpl::spareBodies (or made) when
    // the record's body turns dynamic, and given back when it ends.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    SlotList children;                          // collider slots, in compound order
    SlotList colliders;                         // every collider slot that belongs to this body
    bool inWorld = false;
    bool rebuild = false;      // queued in PhysicsWorldImpl::rebuildBodies
    int dynamicIndex = -1;     // position in PhysicsWorldImpl::dynamicBodies
    int liveIndex = -1;        // position in PhysicsWorldImpl::liveBodies
    uint32_t stamp = 0;        // transform change stamp written back last
};

// Records in fixed blocks: growing never moves one (Bullet and our lists point into them), and only every
// kBlock-th new record allocates. Indexing gives a pointer, as a list of owned records would.
template <class T>
class RecordStore {
public:
    static constexpr size_t kBlock = 256;
    T* operator[](size_t i) const { return &blocks_[i / kBlock][i % kBlock]; }
    size_t size() const { return size_; }
    // A new default record at the end; its slot.
    int Add() {
        if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<T[]>(kBlock));
        return static_cast<int>(size_++);
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};

// An exit that has to be announced at the next step (its collider left the world between steps).
// The bodies are those the colliders belonged to when the contact ended, so the exit reaches the same objects as
// the entry did even when a collider has moved under another body since.
struct PendingExit {
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<RigidBody> aBody;
    Ref<RigidBody> bBody;
    bool solid = false;
};

// One notification of the current step, resolved to colliders before any is delivered.
struct Delivery {
    enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };
    Kind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<RigidBody> aBody;  // the bodies each collider belongs to for this notification
    Ref<RigidBody> bBody;
    int pairIndex = -1;    // enters: the tracker pair to mark announced
};

// A bit per index of Bullet's object array: objects are marked in any order, then visited in Bullet's order (the
// order its own walks over every object would take), each once, and the marks cleared for the next pass.
class ObjectMarks {
public:
    // Room for every object of `objects`; call before marking. Sized by the array's capacity, so the marks grow
    // only when Bullet's own list did (a world gaining colliders in play grows neither between those steps).
    void Fit(const btCollisionObjectArray& objects) {
        const size_t words = (static_cast<size_t>(objects.capacity()) + 63) / 64;
        if (words_.size() < words) words_.resize(words, 0);
    }
    void Mark(const btCollisionObject& o) {
        const auto index = static_cast<size_t>(o.getWorldArrayIndex());
        words_[index >> 6] |= uint64_t(1) << (index & 63);
    }
    // Calls visit(index, object) for every marked object of `objects`, lowest index first.
    template <class Visit>
    void Walk(const btCollisionObjectArray& objects, Visit&& visit) {
        const size_t words = std::min(words_.size(), (static_cast<size_t>(objects.size()) + 63) / 64);
        for (size_t w = 0; w < words; ++w) {
            uint64_t bits = words_[w];
            words_[w] = 0;
            while (bits) {
                const int index = static_cast<int>(w * 64) + std::countr_zero(bits);
                bits &= bits - 1;
                visit(index, *objects[index]);
            }
        }
    }

private:
    std::vector<uint64_t> words_;
};

// Bullet's island bookkeeping with its two walks over every collision object narrowed to the solver bodies (the
// kinematic solids and the non-kinematic bodies), visited in Bullet's object order, so the islands are numbered as
// Bullet numbers them. The rest, triggers and static colliders, are plain objects that never join an island: their
// marks (island -1, no solver body) are set once, when they enter the world.
class SolverIslands final : public btSimulationIslandManager {
public:
    explicit SolverIslands(PhysicsWorldImpl& owner) : owner_(owner) {}
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    // Calls visit(index in Bullet's array, object) for every solver body, in that order.
    template <class Visit>
    void ForSolverBodies(btCollisionWorld& world, Visit&& visit);

    PhysicsWorldImpl& owner_;
    ObjectMarks marks_;
};

// Bullet's dynamics world with its walks over every collision object narrowed to the objects they can touch:
// only awake objects have their boxes refreshed and only kinematic solver bodies save their motion, and we know
// which those are (the colliders to refresh, the kinematic solids, the non-kinematic bodies), so a level's
// thousands of sleeping triggers and static colliders cost nothing per step. Boxes are refreshed in Bullet's own
// object order, so the broadphase sees the same moves in the same order as it would from Bullet's walk.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(PhysicsWorldImpl& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {
        // Bullet frees its island manager (it still owns it) the way it made it.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(SolverIslands), 16)) SolverIslands(owner);
    }

    void updateAabbs() override;
    // As Bullet's (boxes, pairs, the narrowphase over every pair), with the poses of paired objects written
    // before the narrowphase reads them.
    void performDiscreteCollisionDetection() override;
#ifndef NDEBUG
    // The box `o`'s shape gives at `pose`, widened as Bullet widens it, is [min, max] to the bit.
    static bool SameBox(const btCollisionObject& o, const btTransform& pose, const btVector3& min,
                        const btVector3& max);
#endif

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    PhysicsWorldImpl& owner_;
    ObjectMarks marks_;              // awake objects to refresh this pass
    std::vector<int> slotAtIndex_;   // by Bullet's object index, for the marked ones: collider slot, -1 for none
};

}  // namespace physics_detail

// ---- [SECTION] impl ----
struct PhysicsWorldImpl final : TransformWatcher {
    explicit PhysicsWorldImpl(WorldBase& w);
    ~PhysicsWorldImpl() override;

    // A watched transform (one with a registered collider, or above one) may have moved: its colliders are pushed
    // at the next step. Only these are visited, not every collider.
    void OnTransformMoved(Transform& transform) override;
    // A MovePosition / MoveRotation to apply at the next step.
    void QueueMove(RigidBody& b);

    // Registration plumbing (Collider and RigidBody call these from OnEnable / OnDisable and setters).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderShapeChanged(Collider& c);
    void ColliderRebuild(Collider& c);
    void AddBody(RigidBody& b);
    void RemoveBody(RigidBody& b);
    void BodyChanged(RigidBody& b);
    btRigidBody* DynamicBodyOf(const RigidBody& b) const;
    // Re-enters every collider into the broadphase with the current layer masks.
    void RefreshFilters();

    void Step(float dt);
    // Registers what was enabled since the last step (also before queries).
    void Flush();
    // A pose the push keeps back in the record (ColliderRecord::posePending); written into the record's object,
    // or forgotten when the object is given its pose otherwise.
    void KeepPose(physics_detail::ColliderRecord& r, Vector3 centre, Quaternion rotation) {
        r.poseCentre = centre;
        r.poseRotation = rotation;
        if (!r.posePending) ++pendingPoses;
        r.posePending = true;
        pendingGroups |= QueryGroupOf(r);
    }
    // The layer bits a query's filter compares with the object's (its broadphase group); all of them for an
    // object outside the broadphase.
    static uint32_t QueryGroupOf(const physics_detail::ColliderRecord& r) {
        return r.proxy ? static_cast<uint32_t>(r.proxy->m_collisionFilterGroup) : ~0u;
    }
    void WritePose(physics_detail::ColliderRecord& r) {
        if (!r.posePending) return;
        r.object->setWorldTransform(physics_detail::ToBt(r.poseCentre, r.poseRotation));
        DropPose(r);
    }
    void DropPose(physics_detail::ColliderRecord& r) {
        if (!r.posePending) return;
        r.posePending = false;
        --pendingPoses;
    }
    // Before a query of the layers `layers`: what was enabled is registered and every pose kept back of a collider
    // on one of those layers is written (they are all of awake colliders: one that goes to sleep has its pose
    // written). A query's filter never lets it read an object of another layer: the car's wheels test the road
    // every frame, and the horde's poses stay kept back.
    void PrepareQuery(uint32_t layers);
    // Before the narrowphase: the poses kept back of the objects in `pairs`.
    void WritePairedPoses(btOverlappingPairCache& pairs);
    int pendingPoses = 0;  // records whose pose is kept back
    uint32_t pendingGroups = 0;  // QueryGroupOf of every record whose pose is kept back (and maybe of others)
    void LoadSettings();

    // Calls f(object) for every solver body in Bullet: the kinematic solids and the non-kinematic bodies.
    template <class F>
    void ForEachSolverBody(F&& f) const {
        for (int slot : kinematicSolids) f(*colliders[slot]->object);
        for (int slot : dynamicBodies) {
            const physics_detail::BodyRecord& b = *bodies[slot];
            if (b.inWorld) f(*b.rigid);
        }
    }

    // Collider of a Bullet collision object; for a compound `childIndex` names the child. nullptr if unknown.
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    int ColliderSlotOf(const btCollisionObject* o, int childIndex) const;

    WorldBase& world;
    bool settingsLoaded = false;
    LayerCollisionMatrix matrix;
    btVector3 gravity{0, -9.81f, 0};

    // Before any Bullet member: their first allocations already go through the recycling free lists.
    struct BulletMemory {
        BulletMemory() { physics_detail::InstallBulletAllocator(); }
    } bulletMemory;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    physics_detail::LayeredBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics_detail::SteppedWorld dynamics{*this, &dispatcher, &broadphase, &solver, &configuration};
    physics_detail::PairFilter filter;

    physics_detail::RecordStore<physics_detail::ColliderRecord> colliders;
    std::vector<int> freeColliders;
    physics_detail::RecordStore<physics_detail::BodyRecord> bodies;
    // Bullet bodies (each with its compound) of bodies that ended, for the next body to turn dynamic, whichever
    // record it has: their number follows the most dynamic bodies at once, not the records that ever held one.
    struct SpareBody {
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rigid;
    };
    std::vector<SpareBody> spareBodies;
    std::vector<int> freeBodies;
    std::vector<int> pendingColliders;  // slots waiting for Flush
    std::vector<int> pendingBodies;
    std::vector<int> liveColliders;     // Standalone and Child slots (unordered)
    std::vector<int> liveBodies;        // registered body slots (unordered)
    std::vector<int> rebuildBodies;     // dynamic bodies whose compound or settings changed
    int registeredColliders = 0;
    int contactCount = 0;

    ContactTracker contacts;
    std::vector<physics_detail::PendingExit> pendingExits;
    std::vector<ContactTracker::Pair> endedScratch;
    std::vector<int> enterScratch;
    std::vector<ContactTracker::Pair> exitScratch;
    std::vector<physics_detail::Delivery> deliveries;
    std::vector<Collider*> subtreeScratch;
    std::vector<int> reparentScratch;
    std::vector<const btCollisionObject*> queryScratch;
    // Plain collision objects (triggers, static colliders) placed, changed or added for the coming step, and those
    // of the last step (put to sleep at the start of the next one unless placed again, so a collider that moves
    // every step is not put to sleep and woken each time). Every other one sleeps in Bullet: its box is not recomputed, and a pair of two sleepers keeps its contact points as
    // they were, which is right, since neither has moved. Solid colliders of kinematic bodies stay awake.
    std::vector<int> awake;
    // The awake colliders whose boxes Bullet's refresh still has to take in the coming step: all but those whose
    // push handed its box to the broadphase itself. Emptied after each step.
    std::vector<int> refresh;
    uint32_t stepCount = 0;  // steps simulated
    int watchBit = -1;
    std::vector<int> firstColliderOfObject;  // by object handle slot: the first registered collider, -1 for none
    std::vector<int> movedColliders;         // registered colliders whose placement may have changed
    // By collider slot, beside the records so that hearing a move touches no record: listed in movedColliders, and
    // the next registered collider slot on the same object (-1 for none).
    std::vector<uint8_t> colliderMoved;
    std::vector<int> nextOnObject;
    // By collider slot: whether it is listed in `awake` (active in Bullet) and the step it was last woken for
    // (stepCount). The walk that puts the still ones to sleep reads only these, not a record each.
    struct WakeState {
        uint32_t step = 0;
        uint8_t awake = 0;
    };
    std::vector<WakeState> colliderWake;
    std::vector<int> movedBodies;            // bodies with a move to apply
    std::vector<uint8_t> bodyMoveQueued;     // by body slot: listed in movedBodies
    std::vector<int> dynamicBodies;          // non-kinematic bodies in the simulation
    std::vector<int> kinematicSolids;        // standalone colliders with a solver body in Bullet (always awake)

private:
    void RegisterCollider(int slot);
    void UnregisterCollider(int slot);
    void Requeue(int slot);  // out of the simulation (exits announced) and back in at the next flush
    void AddStandaloneToWorld(physics_detail::ColliderRecord& r);
    void RemoveStandaloneFromWorld(physics_detail::ColliderRecord& r);
    void QueueRebuild(int bodySlot);
    void RegisterBody(int slot);
    void UnregisterBody(int slot);
    void RebuildBody(int slot);
    void PushPlacements(float dt);
    void PullDynamicBodies();
    void GatherContacts();
    void Deliver();
    void DeliverTo(Collider& self, RigidBody* body, Collider& other, physics_detail::Delivery::Kind kind);
    RigidBody* BodyOfSlot(uint32_t colliderSlot) const;
    int NearestBodySlot(const Collider& c) const;
    static uint64_t ChainOf(const Collider& c);
    void PushStandalone(physics_detail::ColliderRecord& r);
    void Wake(physics_detail::ColliderRecord& r, int slot);
    void MarkMoved(int slot);
    void Watch(int slot);
    void Unwatch(int slot);
    void SleepStill();
    void PushChildren(physics_detail::BodyRecord& b);
};

}  // namespace engine

namespace engine::physics_detail {
// World position, rotation and (positive) scale of a transform matrix; the rotation drops any mirroring.
void Decompose(const Matrix4& m, Vector3& position, Quaternion& rotation, Vector3& scale);
}  // namespace engine::physics_detail
