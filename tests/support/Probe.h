/*
 * Turns a component's lifecycle calls into text lines such as "probe:Awake", so a test can compare
 * their order across several objects. The overrides and the Ping operation go through Note, which
 * appends to one journal that all probes share through a static pointer. A test sets that pointer
 * before the probes run and then reads the lines, whole or filtered by prefix.
 */
#pragma once
// A component that records its lifecycle calls into a shared journal, for order tests.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Lines that start with `prefix`, in order.
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }
};

class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    // Not owned: clear it before the Journal goes away, or later calls write to a dead object.
    static inline Journal* journal = nullptr;
    std::string label = "probe";
    int number = 0;
    engine::Ref<engine::SceneObject> other;
    engine::Ref<Probe> peer;
    std::vector<float> values;
    void Describe(engine::Fields& f) override {
        f("label", label)("number", number)("other", other)("peer", peer)("values", values);
        f.Operation("Ping", &Probe::Ping);
    }
    void Ping() { Note("Ping"); }
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        // Without a journal no line is kept, but `updates` still counts.
        if (journal) journal->Add(label + ":" + what);
    }
};
