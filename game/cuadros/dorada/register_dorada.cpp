/*
 * Enters the painting's classes in the registry it is given, each under its own CLASS_ID, along
 * with the boss's data and a hook for building rooms. HojaOroLeaf has no entry here because
 * HojaOroWeapon constructs it directly.
 */
#include "game/cuadros/painting_registrations.h"

#include "engine/app/class_registry.h"
#include "game/cuadros/dorada/ambient/candle_flicker_effect.h"
#include "game/cuadros/dorada/ambient/gold_glints_effect.h"
#include "game/cuadros/dorada/ambient/incense_smoke_effect.h"
#include "game/cuadros/dorada/boss/dorada_data.h"
#include "game/cuadros/dorada/boss/la_dorada.h"
#include "game/cuadros/dorada/enemies/angelote.h"
#include "game/cuadros/dorada/enemies/columna_salomonica.h"
#include "game/cuadros/dorada/enemies/relicario.h"
#include "game/cuadros/dorada/mechanics/barniz_pan_de_oro.h"
#include "game/cuadros/dorada/mechanics/dorada_rooms.h"
#include "game/cuadros/dorada/mechanics/mirror_panel.h"
#include "game/cuadros/dorada/mechanics/swinging_censer.h"
#include "game/cuadros/dorada/weapon/hoja_oro_weapon.h"
#include "game/levels/level_room.h"
#include "game/records/boss_records.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

void register_dorada(ClassRegistry& registry) {
    registry.add<BarnizPanDeOro>(BarnizPanDeOro::CLASS_ID);
    registry.add<CandleFlickerEffect>(CandleFlickerEffect::CLASS_ID);
    registry.add<GoldGlintsEffect>(GoldGlintsEffect::CLASS_ID);
    registry.add<IncenseSmokeEffect>(IncenseSmokeEffect::CLASS_ID);
    registry.add<Angelote>(Angelote::CLASS_ID);
    registry.add<ColumnaSalomonica>(ColumnaSalomonica::CLASS_ID);
    registry.add<Relicario>(Relicario::CLASS_ID);
    registry.add<LaDoradaBoss>(LaDoradaBoss::CLASS_ID);
    // The boss's data goes through BossRecords instead of a plain add, with DoradaData::PACKAGED
    // passed beside the registry.
    BossRecords::add<DoradaData>(registry, DoradaData::PACKAGED);
    registry.add<MirrorPanel>(MirrorPanel::CLASS_ID);
    registry.add<SwingingCenser>(SwingingCenser::CLASS_ID);
    // This entry is a function, not a class: the hook takes a LevelRoom and passes it to
    // attach_to_room(). The signature in the template argument and the lambda's parameter have to
    // stay in step.
    registry.add_hook<void(LevelRoom&)>(DoradaRoomMechanics::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        [](LevelRoom& room) { DoradaRoomMechanics::attach_to_room(room); });
    registry.add<HojaOroWeapon>(HojaOroWeapon::CLASS_ID);
}

}  // namespace kelvo
