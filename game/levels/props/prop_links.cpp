/*
 * Carries the props' requests to the hero and the banners. Each hero call tries the Player first
 * and falls back to a hook registered under HERO, so a hook never runs for a Player. A null hero,
 * or another body with no hook, makes the call do nothing.
 */
#include "game/levels/props/prop_links.h"

#include <functional>

#include "engine/app/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/levels/level_hero.h"
#include "game/player/player.h"

namespace kelvo::prop_links {

namespace {

// An entry holding an empty function counts as absent, since calling it would throw. Callers can
// then test the pointer alone.
template <class Sig>
const std::function<Sig>* hero_hook(const char* name) {
    const std::function<Sig>* fn = ClassRegistry::global().hook<Sig>(HERO, name);
    return fn && *fn ? fn : nullptr;
}

}  // namespace

void hero_take_damage(LevelHero* hero, int amount, float attacker_x) {
    if (!hero) return;
    if (auto* p = dynamic_cast<Player*>(hero)) {
        p->take_damage(amount, attacker_x);
        return;
    }
    if (auto* fn = hero_hook<void(LevelHero*, int, float)>("take_damage")) (*fn)(hero, amount, attacker_x);
}

void hero_set_water_scales(LevelHero* hero, float move_scale, float gravity_scale) {
    if (!hero) return;
    if (auto* p = dynamic_cast<Player*>(hero)) {
        // The factors replace the previous ones rather than multiply: passing 0.5 twice leaves
        // 0.5, and passing 1.0 restores dry land.
        p->move_scale = move_scale;
        p->gravity_scale = gravity_scale;
        return;
    }
    if (auto* fn = hero_hook<void(LevelHero*, float, float)>("set_water_scales")) (*fn)(hero, move_scale, gravity_scale);
}

void hero_equip_barniz(LevelHero* hero, const std::string& barniz_id) {
    if (!hero) return;
    if (auto* p = dynamic_cast<Player*>(hero)) {
        p->equip_barniz(barniz_id);
        return;
    }
    if (auto* fn = hero_hook<void(LevelHero*, const std::string&)>("equip_barniz")) (*fn)(hero, barniz_id);
}

void hero_grant_capa_piece(LevelHero* hero, const std::string& piece_id) {
    if (!hero) return;
    if (auto* p = dynamic_cast<Player*>(hero)) {
        p->grant_capa_piece(piece_id);
        return;
    }
    if (auto* fn = hero_hook<void(LevelHero*, const std::string&)>("grant_capa_piece")) (*fn)(hero, piece_id);
}

void announce(Node* from, const std::string& text, double seconds, bool pause) {
    if (!from || !from->tree()) return;
    // Group members that don't implement BannerReceiver are skipped.
    from->tree()->call_group(BannerReceiver::GROUP, [&](Node& n) {
        if (auto* banner = dynamic_cast<BannerReceiver*>(&n)) banner->show_text(text, seconds, pause);
    });
}

}  // namespace kelvo::prop_links
