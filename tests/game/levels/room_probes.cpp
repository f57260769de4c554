#include "room_probes.h"

#include <algorithm>
#include <cstdio>

#include "game/levels/room_classes.h"

namespace kelvo::test {

void register_room_probes(ClassRegistry& r) {
    for (const char* id : {room_classes::CHECKPOINT, room_classes::HAZARD, room_classes::ERASING_TILE, room_classes::FIRE_JET,
                           room_classes::LIFE_DROP, room_classes::CONSTRUCTION_LINE, room_classes::WATER_ZONE,
                           room_classes::EASEL, room_classes::BOCETO, room_classes::MANCHON_MAYOR, room_classes::STAIN_GOTERO,
                           room_classes::STAIN_MANCHON, room_classes::BOSS_DOOR, room_classes::DECOR_LAYER, "test/enemy"})
        r.add<ProbeObject>(id);
    r.add<ProbeEncounter>(room_classes::BOSS_ENCOUNTER);
    r.add<ProbeBoss>("test/boss");
}

ProbeWorld::ProbeWorld() {
    register_room_probes(classes);
    // The test paintings in data/ stand in for the packaged ones.
    game = std::make_unique<GameData>(classes, std::string(KELVO_SOURCE_ROOT) + "/tests/game/levels/data");
}

// Looks at direct children only. A ProbeBoss is included, being a ProbeObject, while a
// ProbeEncounter is not. Marker 0 turns the filter off. The pointers are non-owning.
std::vector<ProbeObject*> probes(LevelRoom& room, char32_t marker) {
    std::vector<ProbeObject*> out;
    for (const auto& c : room.children())
        if (auto* p = dynamic_cast<ProbeObject*>(c.get()))
            if (!marker || p->placement.marker == marker) out.push_back(p);
    return out;
}

}  // namespace kelvo::test
