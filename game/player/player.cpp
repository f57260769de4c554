#include "game/player/player.h"

#include "engine/physics/physics_world.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/player/player_audio.h"
#include "game/player/player_visual.h"

namespace kelvo {

Player::Player() : LevelHero("Player") {}

Player::~Player() = default;

void Player::enter_tree() {
    if (!tuning) {
        const GameData* data = GameData::of(this);
        tuning = data ? data->player_tuning() : std::make_shared<const PlayerTuning>();
    }
    if (!input) input = PlayerInput::live(*this);
    set_collision_layer(LAYER_PLAYER);
    set_collision_mask(MASK_WORLD);
    set_up_direction(Vec2{0.0f, -1.0f});
    set_floor_snap_length(FLOOR_SNAP);
    set_floor_max_angle(DEFAULT_FLOOR_MAX_ANGLE);
    if (!has_shape("Shape")) add_box(SIZE, Vec2{}, "Shape");
    // A record this hero already made its own carries the varnish's rise; the base stays as it was.
    if (!own_tuning_ || tuning.get() != own_tuning_.get()) base_max_health_ = t().max_health;
    health = base_max_health_;
    // Effect nodes already under the hero join (and raise the maximum) as they enter after it.
    air_dashes_left = std::max(AIR_DASHES, max_air_dashes());
    checkpoint = global_position();
    add_to_group("player");
    health_changed.emit(health, max_health());
}

void Player::ready() {
    // Children are made here rather than in enter_tree: a child added while its parent is still
    // entering the tree would be entered twice.
    if (!visual.get()) {
        auto drawing = std::make_unique<PlayerVisual>("Visual");
        drawing->set_hero(this);
        visual = WeakRef<Node2D>(add_child(std::move(drawing)));
    }
    if (!find_child("PlayerAudio", false)) add<PlayerAudio>("PlayerAudio")->set_player(this);
    for (const std::string& id : barnices) ensure_effect_node(id);
}

void Player::physics_process(double delta) {
    const float dt = static_cast<float>(delta);
    if (frozen) {
        // Nothing runs, not even the timers: a transition must not eat invulnerability or buffers.
        set_velocity(Vec2{});
        return;
    }
    timers(dt);
    dir_ = input ? clampf(input->axis("move_left", "move_right"), -1.0f, 1.0f) : 0.0f;
    if (state != State::HURT) weapons_step(dt);
    if (state == State::HURT) {
        hurt_step(dt);
    } else {
        control_step(dt);
        assists(dt);
    }
    move_and_slide(dt);
    after_move();
    world_poll();
}

}  // namespace kelvo
