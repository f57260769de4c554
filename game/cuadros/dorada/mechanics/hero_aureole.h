#pragma once
// HeroAureole: the altarpiece's gold gathered behind the hero, a soft warm glow painted under the
// terrain wherever he stands in the room. The altarpiece's walls fall into deep umber shadow between
// its shafts of light, where the hero's dark ink would be lost; the glow lifts the wall behind him
// enough for his outline to hold, and fades out well before its rim so it never reads as a disc.
// It draws only, and only while the hero is inside its room.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"

namespace kelvo {

class HeroAureole : public Node2D {
public:
    // How far the glow reaches, in level px: a little beyond the hero's 40-px height every way.
    static constexpr float RADIUS = 44.0f;
    // How many rings paint it, and the opacity each adds toward its middle.
    static constexpr int RINGS = 9;
    static constexpr float RING_ALPHA = 0.055f;
    // Its warm cream, the altarpiece's own candle light.
    static constexpr Color GLOW = Color::from_rgba8(0xff, 0xe2, 0x9a);
    // The glow sits a little above his centre, so the wall behind his head and shoulders is lit most.
    static constexpr Vec2 OFFSET{0.0f, -4.0f};

    HeroAureole();

    WeakRef<LevelHero> hero;
    // The room's area in level px: the glow shows only while the hero is inside it.
    Rect2 room_rect;

    void process(double dt) override;
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
