#include "room_probes.h"

#include <algorithm>
#include <cstdio>

#include "game/levels/room_classes.h"
#include "game/levels/room_links.h"

namespace kelvo::test {

void register_room_probes() {
    static bool done = false;
    if (done) return;
    done = true;
    ClassRegistry& r = ClassRegistry::global();
    for (const char* id : {room_classes::CHECKPOINT, room_classes::HAZARD, room_classes::ERASING_TILE, room_classes::FIRE_JET,
                           room_classes::LIFE_DROP, room_classes::CONSTRUCTION_LINE, room_classes::WATER_ZONE,
                           room_classes::EASEL, room_classes::BOCETO, room_classes::MANCHON_MAYOR, room_classes::STAIN_GOTERO,
                           room_classes::STAIN_MANCHON, room_classes::BOSS_DOOR, room_classes::DECOR_LAYER, "test/enemy"})
        r.add<ProbeObject>(id);
    r.add<ProbeEncounter>(room_classes::BOSS_ENCOUNTER);
    r.add<ProbeBoss>("test/boss");

    using room_links::GAME_STATE;
    r.add_hook<void(const std::string&)>(room_links::SND, "sfx", [](const std::string& id) { services().sounds.push_back(id); });
    r.add_hook<bool()>(room_links::A11Y, "reduce_motion", [] { return services().reduce_motion; });
    r.add_hook<bool()>(GAME_STATE, "present", [] { return services().game_state; });
    r.add_hook<bool(const std::string&)>(GAME_STATE, "has_barniz", [](const std::string& id) {
        const auto& b = services().barnices;
        return std::find(b.begin(), b.end(), id) != b.end();
    });
    r.add_hook<void(const std::string&)>(
        GAME_STATE, "mark_defeated", [](const std::string& id) { services().game_state_calls.push_back("mark_defeated " + id); });
    r.add_hook<void(const std::string&)>(
        GAME_STATE, "grant_pigment", [](const std::string& id) { services().game_state_calls.push_back("grant_pigment " + id); });
    r.add_hook<void(double, int)>(GAME_STATE, "mark_intro_cleared", [](double s, int d) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "mark_intro_cleared %.3f %d", s, d);
        services().game_state_calls.push_back(buf);
    });
}

TestServices& services() {
    static TestServices s;
    return s;
}

std::vector<ProbeObject*> probes(LevelRoom& room, char32_t marker) {
    std::vector<ProbeObject*> out;
    for (const auto& c : room.children())
        if (auto* p = dynamic_cast<ProbeObject*>(c.get()))
            if (!marker || p->placement.marker == marker) out.push_back(p);
    return out;
}

}  // namespace kelvo::test
