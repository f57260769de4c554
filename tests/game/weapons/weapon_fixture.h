#pragma once
// A tile room with practice bodies for the weapon nodes, stepped one fixed step at a time; a hero is
// spawned only where a test needs one.

#include <memory>
#include <utility>

#include "../player/hero_fixture.h"
#include "practice_body.h"

namespace kelvo::test {

class WeaponFixture : public HeroFixture {
protected:
    // Fixed steps of the whole tree, with or without a hero (its input is advanced when there is one).
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            if (in) in->begin_frame();
            tree.step_physics();
        }
    }
    template <class T>
    T* add_weapon(std::unique_ptr<T> w, Vec2 at) {
        T* p = level->add_child(std::move(w));
        p->set_global_position(at);
        return p;
    }
    template <class T>
    int live_count() const {
        int n = 0;
        for (const auto& c : level->children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->is_queued_for_deletion()) ++n;
        return n;
    }
    template <class T>
    T* first_live() const {
        for (const auto& c : level->children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->is_queued_for_deletion()) return t;
        return nullptr;
    }
};

}  // namespace kelvo::test
