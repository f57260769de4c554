#pragma once
// Aureole: a painting's light gathered behind what the player must find, a soft glow painted under
// the terrain where it stands. Where a painting's walls fall into shadow of the play ink's own tone
// (the altarpiece's deep umber, the cathedral's indigo nave), a dark ink is lost: the glow lifts the
// wall behind the hero, a foe or a find enough for its outline to hold, and fades out before its rim
// so it never reads as a disc. It draws only, and only while what it follows is inside its room; it
// goes when that is gone.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class LevelRoom;

class Aureole : public Node2D {
public:
    // How many rings paint it, and the opacity each adds toward its middle.
    static constexpr int RINGS = 8;
    static constexpr float RING_ALPHA = 0.065f;
    // The warm cream of candle light, the altarpiece's own.
    static constexpr Color GLOW = Color::from_rgba8(0xff, 0xe2, 0x9a);
    // The opacity each of RINGS rings adds for the glow to reach `middle` at its centre.
    static float ring_alpha_for(float middle);
    // Around the hero (24 by 40 px): just past his outline, not onto what stands beside him; a
    // little above his centre, so the wall behind his head and shoulders is lit most.
    static constexpr float HERO_RADIUS = 32.0f;
    static constexpr Vec2 HERO_OFFSET{0.0f, -4.0f};
    // Around a reliquary or a life drop, which are about a cell across.
    static constexpr float SMALL_RADIUS = 20.0f;
    // How far past its rim a warning makes it give way.
    static constexpr float GIVE_WAY_REACH = 24.0f;

    Aureole();

    WeakRef<Node2D> target;
    Color color = GLOW;
    // How much each ring adds, and how many there are: a painting whose ground is already mid-toned
    // wants less; a strong glow over a dark ground wants more, fainter rings, so its rim shows no step.
    float ring_alpha = RING_ALPHA;
    int rings = RINGS;
    float radius = HERO_RADIUS;
    Vec2 offset{};
    // The room's area in level px: the glow shows only while its target is inside it.
    Rect2 room_rect;
    // Whether it frees itself once its target is gone (not the hero's, who comes back).
    bool ends_with_target = false;
    // What warns near it, for which it gives way: a foe's warning, drawn for the painting's own ground,
    // reads on that ground and not on the glow the hero brought.
    std::vector<WeakRef<Node>> gives_way_to;

    void process(double dt) override;
    void draw(Canvas& canvas) override;
};

// A glow added to `room` behind `target`, over the room's area, hidden until its first step places
// it; the caller gives it its look. Null, and nothing added, when the target is not a 2-D node.
Aureole* light_behind(LevelRoom& room, Node* target);

}  // namespace kelvo
