#include "game/register_all.h"

#include "engine/app/class_registry.h"
#include "game/bosses/register_bosses.h"
#include "game/cinematics/register_cinematics.h"
#include "game/cuadros/painting_registrations.h"
#include "game/enemies/register_enemies.h"
#include "game/fx/register_fx.h"
#include "game/player/barnices/register_barnices.h"
#include "game/props/register_props.h"
#include "game/screens/register_screens.h"
#include "game/weapons/register_weapons.h"

namespace kelvo {

void register_all_game_classes(ClassRegistry& registry) {
    // The layers from the bottom up: what a painting registers may build on what is already there.
    register_fx(registry);
    register_weapons(registry);
    register_barnices(registry);
    register_props(registry);
    register_enemies(registry);
    register_bosses(registry);
    register_cinematics(registry);
    register_screens(registry);
    // The paintings, one function each.
    register_taller(registry);
    register_acuarela(registry);
    register_carboncillo(registry);
    register_musa_rota(registry);
    register_coloso_fresco(registry);
    register_fauvo(registry);
    register_grisalla(registry);
    register_puntillista(registry);
    register_dorada(registry);
    register_galeria(registry);
    register_ejemplo(registry);
}

}  // namespace kelvo
