#include "game/register_all.h"

#include "engine/app/class_registry.h"
#include "game/cuadros/coloso_fresco/register_coloso_fresco.h"
#include "game/cuadros/dorada/register_dorada.h"
#include "game/cuadros/puntillista/register_puntillista.h"
#include "game/enemies/register_enemies.h"
#include "game/fx/register_fx.h"
#include "game/levels/props/register_props.h"
#include "game/weapons/register_weapons.h"

namespace kelvo {

void register_all_game_classes(ClassRegistry& registry) {
    register_weapons(registry);
    register_coloso_fresco(registry);
    register_puntillista(registry);
    register_dorada(registry);
    register_props(registry);
    register_fx(registry);
    register_enemies(registry);
}

}  // namespace kelvo
