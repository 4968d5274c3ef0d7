#pragma once
// What a component implements to hear of physics contacts: derive from it beside Component (or a component
// type) and override what you need. `other` is the collider met; see Collider.h for who hears which contact.

namespace engine {

class Collider;

class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(Collider& other) { (void)other; }
};

}  // namespace engine
