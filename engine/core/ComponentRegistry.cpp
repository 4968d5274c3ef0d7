/*
 * Keeps a list of type names with their factories, filled by static registrars and searched by
 * exact name. A name is registered at most once, so a lookup has at most one match.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, so registrars running during static initialisation find it ready
    // whatever order their files are initialised in.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string_view name, Factory factory) {
    for (const Entry& e : entries_) {
        if (e.name == name) {
            // Two classes under one name would make scene files ambiguous: a programmer mistake.
            std::fprintf(stderr, "engine: component type '%.*s' registered twice\n", int(name.size()), name.data());
            std::abort();
        }
    }
    entries_.push_back({std::string(name), factory});
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return e.factory();
    }
    return nullptr;
}

bool ComponentRegistry::Has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(e.name);
    // Registration order depends on static initialisation across files, so sorting gives callers a
    // stable list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
