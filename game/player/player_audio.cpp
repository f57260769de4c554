/*
 * Turns the hero's signals and its state in each physics step into sound calls. Setting the hero
 * and entering the tree both lead to one connection routine, which skips a hero it already serves,
 * so either may come first. The step handler compares floor contact, falling speed and charge
 * level with the values saved one step earlier. The hero is held weakly, and once it is gone no
 * sound is requested.
 */
#include "game/player/player_audio.h"

#include <algorithm>

#include "game/player/player.h"

namespace kelvo {

PlayerAudio::PlayerAudio(std::string name) : Node(std::move(name)) {}

void PlayerAudio::set_player(Player* player) {
    player_ = WeakRef<Player>(player);
    if (is_inside_tree()) connect_player();
}

void PlayerAudio::enter_tree() { connect_player(); }

// No physics step will switch the held loops off after this, so they are stopped here.
void PlayerAudio::exit_tree() {
    loop("wall_slide", false);
    loop("charge_loop", false);
}

void PlayerAudio::sfx(const std::string& id) const {
    if (const Player* p = player_.get()) p->services->sfx(id);
}

void PlayerAudio::loop(const std::string& id, bool on) const {
    if (const Player* p = player_.get()) p->services->loop(id, on);
}

void PlayerAudio::connect_player() {
    Player* p = player_.get();
    if (!p || p == connected_) return;
    connected_ = p;
    // Starting from the real floor state keeps a hero who already stands from counting as just
    // landed.
    was_on_floor_ = p->on_floor();
    p->jumped.connect(this, [this] { sfx("jump"); });
    p->wall_jumped.connect(this, [this] { sfx("wall_kick"); });
    p->dashed.connect(this, [this] { sfx("dash"); });
    p->shot_fired.connect(this,
                          [this](int level) { sfx(level == 0 ? "shot" : (level == 1 ? "shot_charged_1" : "shot_charged_2")); });
    p->empty_shot.connect(this, [this](const std::string&) { dry_brush(); });
    p->swing_started.connect(this, [this](int index, bool) { sfx(MELEE[static_cast<size_t>(std::clamp(index, 0, 2))]); });
    p->hurt_taken.connect(this, [this](int) { sfx("player_hurt"); });
    p->died.connect(this, [this] { sfx("player_die"); });
    p->pit_rescued.connect(this, [this] { sfx("checkpoint"); });
}

void PlayerAudio::dry_brush() {
    // Mashing shoot with an empty pigment would rattle; one brush sound per moment is enough.
    const auto now = std::chrono::steady_clock::now();
    if (dry_ever_ && now - last_dry_ < std::chrono::milliseconds(DRY_DEBOUNCE_MS)) return;
    dry_ever_ = true;
    last_dry_ = now;
    sfx("dry_brush");
}

void PlayerAudio::physics_process(double /*dt*/) {
    const Player* p = player_.get();
    if (!p) return;
    const bool floor = p->on_floor();
    // fall_speed_ still holds the previous step's value here, from before the floor stopped the
    // fall; updating it earlier would silence landings.
    if (floor && !was_on_floor_ && fall_speed_ > LAND_SPEED) sfx("land");
    was_on_floor_ = floor;
    fall_speed_ = floor ? 0.0f : std::max(0.0f, p->velocity().y);

    loop("wall_slide", p->is_wall_sliding() && !p->frozen);
    const int level = p->charge_level();
    loop("charge_loop", level >= 1 && !p->frozen);
    // Only a rise sounds, so a jump from 0 straight to 2 plays the second cue alone.
    if (level > last_charge_level_) sfx(level == 1 ? "charge_ready_1" : "charge_ready_2");
    last_charge_level_ = level;
}

}  // namespace kelvo
