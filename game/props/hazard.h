#pragma once
// Hazard: a strip of spikes. It watches nothing: the hero's own query on the spikes layer finds it
// and takes `damage` with the strip's x as the side of the blow. Enemies and shots ignore it.

#include <array>
#include <string>
#include <vector>

#include "engine/physics/area_2d.h"
#include "game/levels/player_contacts.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class Hazard : public Area2D, public RoomPlaced, public HazardContact {
public:
    static constexpr const char* GROUP = "hazards";
    static constexpr Vec2 DEFAULT_SIZE{16.0f, 10.0f};
    // Teeth are about this wide; a strip has at least one.
    static constexpr float TOOTH = 8.0f;
    // The teeth's paint is thinned well toward the canvas: a pale body inside their dark ink, so
    // they read against the floor they stand on, dark or light.
    static constexpr float FILL_LIFT = 0.8f;

    Hazard();

    // What a touch costs the hero.
    int damage() const override { return damage_; }
    void set_damage(int d) { damage_ = d; }
    // The painting whose painted fill the teeth wear.
    std::string level = "taller";

    // The strip's box, centred on it.
    Vec2 size() const { return size_; }
    void set_size(Vec2 s);
    // The teeth as triangles (two base corners, then the apex) in the strip's own space.
    static std::vector<std::array<Vec2, 3>> teeth(Vec2 size);

    void placed(LevelRoom& room, const Placement& placement) override;
    void ready() override;
    void draw(Canvas& canvas) override;

private:
    Vec2 size_ = DEFAULT_SIZE;
    int damage_ = 2;
    bool filled_ = false;
};

}  // namespace kelvo
