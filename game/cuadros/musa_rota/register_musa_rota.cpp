/*
 * Enters the painting's classes in the registry under their CLASS_ID strings, so the caller needs
 * none of their headers. Next to the plain classes go a hook that fits a room with the painting's
 * mechanics and the boss's data record.
 */
#include "engine/app/class_registry.h"
#include "game/cuadros/musa_rota/ambient/cathedral_effects.h"
#include "game/cuadros/musa_rota/boss/musa_rota_boss.h"
#include "game/cuadros/musa_rota/boss/musa_rota_data.h"
#include "game/cuadros/musa_rota/enemies/gargolin.h"
#include "game/cuadros/musa_rota/enemies/velon.h"
#include "game/cuadros/musa_rota/enemies/vitralito.h"
#include "game/cuadros/musa_rota/mechanics/light_beam_platform.h"
#include "game/cuadros/musa_rota/mechanics/musa_rota_rooms.h"
#include "game/cuadros/musa_rota/mechanics/vitral_panel.h"
#include "game/cuadros/musa_rota/weapon/esquirla_vitral.h"
#include "game/cuadros/painting_registrations.h"
#include "game/levels/level_room.h"
#include "game/records/boss_records.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

void register_musa_rota(ClassRegistry& registry) {
    registry.add<VitralPanel>(VitralPanel::CLASS_ID);
    registry.add<LightBeamPlatform>(LightBeamPlatform::CLASS_ID);
    // The lambda captures nothing, so the hook holds no state from this call and works on
    // whichever room it is given.
    registry.add_hook<void(LevelRoom&)>(MusaRoomMechanics::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        [](LevelRoom& room) { MusaRoomMechanics::attach_to_room(&room); });
    registry.add<MusaRotaBoss>(MusaRotaBoss::CLASS_ID);
    // The boss takes two entries: her class, added just above, and her data record, which goes
    // through BossRecords under its own PACKAGED key.
    BossRecords::add<MusaRotaData>(registry, MusaRotaData::PACKAGED);
    registry.add<Gargolin>(Gargolin::CLASS_ID);
    registry.add<Velon>(Velon::CLASS_ID);
    registry.add<Vitralito>(Vitralito::CLASS_ID);
    registry.add<EsquirlaVitralWeapon>(EsquirlaVitralWeapon::CLASS_ID);
    registry.add<CathedralDustEffect>(CathedralDustEffect::CLASS_ID);
    registry.add<CathedralShaftsEffect>(CathedralShaftsEffect::CLASS_ID);
    registry.add<ShardGlintsEffect>(ShardGlintsEffect::CLASS_ID);
}

}  // namespace kelvo
