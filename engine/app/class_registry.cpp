/*
 * Keeps two maps ordered by id, one of factories and one of named hooks, and answers lookups from
 * them. Registering a duplicate throws, while looking up a missing entry gives null. An id may
 * have a factory, hooks or both, which is why exists() and ids() consult both maps.
 */
#include "engine/app/class_registry.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace kelvo {

void ClassRegistry::add_factory(const std::string& id, Factory factory) {
    if (factories_.count(id)) throw std::logic_error("ClassRegistry: id registrado dos veces: " + id);
    factories_.emplace(id, std::move(factory));
}

void ClassRegistry::add_hook_any(const std::string& id, const std::string& hook, std::any fn) {
    auto& hooks = hooks_[id];
    if (hooks.count(hook)) throw std::logic_error("ClassRegistry: gancho registrado dos veces: " + id + "::" + hook);
    hooks.emplace(hook, std::move(fn));
}

// The result points into the map itself. Later registrations do not move std::map entries, so it
// stays valid until clear() or the registry's end.
const std::any* ClassRegistry::find_hook(const std::string& id, const std::string& hook) const {
    auto it = hooks_.find(id);
    if (it == hooks_.end()) return nullptr;
    auto h = it->second.find(hook);
    return h == it->second.end() ? nullptr : &h->second;
}

bool ClassRegistry::exists(const std::string& id) const { return factories_.count(id) > 0 || hooks_.count(id) > 0; }

std::unique_ptr<Node> ClassRegistry::create(const std::string& id) const {
    auto it = factories_.find(id);
    if (it == factories_.end()) {
        log_error("ClassRegistry: no existe la clase «%s».", id.c_str());
        return nullptr;
    }
    return it->second();
}

std::vector<std::string> ClassRegistry::ids() const {
    std::vector<std::string> out;
    for (const auto& [id, f] : factories_) out.push_back(id);
    // Skips ids the first loop already listed: factories {a, b} and hooks {b, c} give a, b, c.
    for (const auto& [id, h] : hooks_)
        if (!factories_.count(id)) out.push_back(id);
    return out;
}

void ClassRegistry::clear() {
    factories_.clear();
    hooks_.clear();
}

}  // namespace kelvo
