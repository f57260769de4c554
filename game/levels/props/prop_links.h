#pragma once
// What the props ask of the hero and of the interface. The hero's harm, water factors, varnishes
// and capa pieces go to the Player; for any other hero body (the placeholder box, test stand-ins)
// hooks registered in ClassRegistry::global() under HERO take those calls. The banner is reached
// through the group "banner": with no banner in the tree an announcement is simply not shown.

#include <string>

namespace kelvo {

class LevelHero;
class Node;

// Implemented by the interface's banner: a line of text across the screen for a few seconds,
// optionally pausing the game while it shows.
class BannerReceiver {
public:
    static constexpr const char* GROUP = "banner";
    virtual ~BannerReceiver() = default;
    virtual void show_text(const std::string& text, double seconds, bool pause) = 0;
};

// Draw orders of the props inside the world layer, beside the engine's world orders.
namespace prop_z {
inline constexpr int PROPS = 2;    // floor props: jets, lines, sketches, easels; under enemies (3) and the hero (5)
inline constexpr int WATER = 6;    // over the hero and enemies, so a submerged hero looks wet
inline constexpr int PAINTED = 3;  // hand-placed painted props
}  // namespace prop_z

namespace prop_links {

// Hook id of the hero's operations: "take_damage": void(LevelHero*, int, float);
// "set_water_scales": void(LevelHero*, float, float); "equip_barniz" and "grant_capa_piece":
// void(LevelHero*, const std::string&).
inline constexpr const char* HERO = "game/player/player";

// Every harm the hero takes: `amount` before its own rules, `attacker_x` the side of the blow.
void hero_take_damage(LevelHero* hero, int amount, float attacker_x);
// The water's factors on the hero's running speed and its gravity (1.0 on dry land).
void hero_set_water_scales(LevelHero* hero, float move_scale, float gravity_scale);
void hero_equip_barniz(LevelHero* hero, const std::string& barniz_id);
void hero_grant_capa_piece(LevelHero* hero, const std::string& piece_id);

// Shows `text` on every banner of `from`'s tree; nothing when `from` is outside a tree or there
// is no banner.
void announce(Node* from, const std::string& text, double seconds, bool pause);

}  // namespace prop_links
}  // namespace kelvo
