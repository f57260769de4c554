#pragma once
// The class registry: path-like ids ("game/cuadros/taller/goma_boss") mapped to node factories and
// to static hooks (a room builder's attach_to_room, for example). The game makes one at start-up,
// each game folder registers its own classes into it from one explicit function, and it is passed
// to what makes things. A duplicate id is a programmer error and throws at start-up.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace kelvo {

class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    template <class T>
    void add(const std::string& id) {
        add_factory(id, [] { return std::unique_ptr<Node>(std::make_unique<T>()); });
    }
    void add_factory(const std::string& id, Factory factory);

    // A static hook under an id, typed by its signature: add_hook<void(LevelRoom&)>(id, "attach_to_room", fn).
    template <class Sig>
    void add_hook(const std::string& id, const std::string& hook, std::function<Sig> fn) {
        add_hook_any(id, hook, std::any(std::move(fn)));
    }
    // The hook, or null when the id or hook is unknown or registered with another signature.
    template <class Sig>
    const std::function<Sig>* hook(const std::string& id, const std::string& hook_name) const {
        const std::any* a = find_hook(id, hook_name);
        return a ? std::any_cast<std::function<Sig>>(a) : nullptr;
    }

    // A hook of that name is registered under the id, whatever its signature.
    bool has_hook(const std::string& id, const std::string& hook_name) const { return find_hook(id, hook_name) != nullptr; }
    bool exists(const std::string& id) const;
    bool has_factory(const std::string& id) const { return factories_.count(id) > 0; }
    // A new node of the class, or null (with a Spanish log line) for an unknown id.
    std::unique_ptr<Node> create(const std::string& id) const;
    template <class T>
    std::unique_ptr<T> create_as(const std::string& id) const {
        std::unique_ptr<Node> n = create(id);
        if (auto* t = dynamic_cast<T*>(n.get())) {
            n.release();
            return std::unique_ptr<T>(t);
        }
        return nullptr;
    }
    std::vector<std::string> ids() const;
    void clear();

private:
    void add_hook_any(const std::string& id, const std::string& hook, std::any fn);
    const std::any* find_hook(const std::string& id, const std::string& hook) const;

    std::map<std::string, Factory> factories_;
    std::map<std::string, std::map<std::string, std::any>> hooks_;
};

}  // namespace kelvo
