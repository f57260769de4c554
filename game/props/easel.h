#pragma once
// Easel: holds one piece of a capa. Touching it grants the piece, with a banner that pauses the
// game for a moment. An easel whose piece is already owned stands empty from the start.

#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/node2d.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class Sprite2D;

class Easel : public Node2D, public RoomPlaced {
public:
    // The game as this prop reaches it (progress, sound); set when a room places it.
    LevelServicesPtr services = LevelServices::none();
    static constexpr const char* GROUP = "easels";
    static constexpr Vec2 SIZE{28.0f, 40.0f};
    static constexpr const char* DEFAULT_PIECE = "veladura_piernas";
    static constexpr const char* TEXT = "Capa Veladura — piernas: dash en el aire";
    static constexpr double PAUSE_TIME = 1.5;
    static constexpr const char* FULL_SPRITE = "objetos/caballete_lleno";
    static constexpr const char* EMPTY_SPRITE = "objetos/caballete_vacio";
    // Where the piece rests on the easel, and how much smaller than its own sprite it is drawn.
    static constexpr Vec2 PIECE_AT{1.0f, -3.5f};
    static constexpr float PIECE_SCALE = 0.92f;

    Easel();

    // The capa piece on the easel; the room gives the painting's.
    std::string piece_id = DEFAULT_PIECE;
    // The hero that can touch it.
    WeakRef<LevelHero> player;
    // The piece is still there.
    bool full = true;

    // The piece id, the veladura legs when none is set.
    std::string effective_piece_id() const { return piece_id.empty() ? DEFAULT_PIECE : piece_id; }
    // The box in level coordinates.
    Rect2 rect() const;
    // The easel's picture and the piece's (either may be null).
    Sprite2D* easel_sprite() const { return easel_sprite_; }
    Sprite2D* piece_sprite() const { return piece_sprite_; }
    // The key the easel sprite was made from ("" when the manifest lacks it).
    const std::string& easel_key() const { return easel_key_; }
    // Whether the halo behind a piece other than the veladura legs is drawn.
    bool has_halo() const;

    // One fixed step: a collect on contact with the hero.
    void tick(float dt);
    // Grants the piece; nothing once empty.
    void collect();

    // Emitted after the piece was granted and announced.
    Signal<> collected;

    void placed(LevelRoom& room, const Placement& placement) override;
    void ready() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    void show_easel(const std::string& key);
    bool impasto() const;

    float age_ = 0.0f;
    Sprite2D* easel_sprite_ = nullptr;
    Sprite2D* piece_sprite_ = nullptr;
    std::string easel_key_;
    MotionSetting motion_;
};

}  // namespace kelvo
