#pragma once
// A component whose object is reused rather than destroyed (a pooled object). World::Destroy on such an
// object asks the component to take it back instead, at the end of the frame (when a destroyed object would
// go), so a pool never keeps a record of an object that is gone; in development builds it also warns, because
// the caller should have returned it through its pool, unless the component is made to be destroyed that way.

namespace engine {

class Recyclable {
public:
    virtual ~Recyclable() = default;
    // Takes the object back (deactivated, ready for reuse) and returns true; false lets the destruction go on
    // (an object that belongs to no pool).
    virtual bool RecycleInsteadOfDestroy() = 0;
    // False for pooled objects that stand in for copies made and destroyed (their code destroys them as
    // such): World::Destroy then takes them back without a warning.
    virtual bool WarnWhenDestroyed() const { return true; }
};

}  // namespace engine
