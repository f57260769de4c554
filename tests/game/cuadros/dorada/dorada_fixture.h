#pragma once
// La Dorada and her altarpiece props in a headless level: the boss fixture with the altarpiece's
// classes registered, her arena built through the room's own placement from the packaged painting
// record, a hero that falls and keeps its invulnerability after a blow, and a draw source tests
// script one value at a time.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/cuadros/dorada/boss/la_dorada.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {

// The next_u32 values a test hands a chooser, in order; 0 once they run out.
struct ScriptedDraws {
    std::deque<uint32_t> values;
    int drawn = 0;
    uint32_t next_u32() {
        ++drawn;
        if (values.empty()) return 0;
        const uint32_t v = values.front();
        values.pop_front();
        return v;
    }
};

// A hero that falls onto what is solid and refuses blows for 1.2 s after one that landed.
class DoradaFallingHero : public LevelHero {
public:
    static constexpr float FALL_SPEED = 240.0f;
    static constexpr float IFRAMES = 1.2f;
    struct Hurt {
        int amount;
        float attacker_x;
    };
    std::vector<Hurt> hurts;
    float iframes = 0.0f;
    bool falls = true;
    bool take_damage(int amount, float attacker_x) override {
        if (iframes > 0.0f) return false;
        hurts.push_back({amount, attacker_x});
        iframes = IFRAMES;
        return true;
    }
    void physics_process(double dt) override {
        iframes = std::max(0.0f, iframes - static_cast<float>(dt));
        if (!falls) return;
        set_velocity(Vec2{0.0f, FALL_SPEED});
        move_and_slide(static_cast<float>(dt));
    }
};

class DoradaTest : public BossTest {
protected:
    DoradaTest();

    // The arena of the boss fixture (floor at y 320, walls inside x 64 to 624, ceiling at y 16, 40
    // by 22 cells) as a room of the packaged painting; she stands at column 30.
    LevelRoom* add_arena(const std::function<void(LevelRoom&)>& before_entry = {});
    static LaDoradaBoss* dorada_of(LevelRoom& room) { return dynamic_cast<LaDoradaBoss*>(room.boss.get()); }
    // A room of the painting from rows, so its room builder runs; `before_entry` sees it built but
    // not yet in the level.
    LevelRoom* add_dorada_room(const RoomRows& rows, const std::function<void(LevelRoom&)>& before_entry = {});
    // Her arena with the fight begun and the pattern `id` just started in place of the first one.
    LaDoradaBoss* fighting_with(const std::string& id);
    // A hit from `source` (none when null) travelling `direction`.
    static HitInfo hit_from(Node* source, float direction, int damage = 1);

    // The arena built last.
    LevelRoom* room_ = nullptr;
};

}  // namespace kelvo::test
