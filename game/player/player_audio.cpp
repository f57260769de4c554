#include "game/player/player_audio.h"

#include <algorithm>

#include "game/core/snd.h"
#include "game/player/player.h"

namespace kelvo {

PlayerAudio::PlayerAudio(std::string name) : Node(std::move(name)) {}

void PlayerAudio::set_player(Player* player) {
    player_ = WeakRef<Player>(player);
    if (is_inside_tree()) connect_player();
}

void PlayerAudio::enter_tree() {
    if (!player_.get()) player_ = WeakRef<Player>(dynamic_cast<Player*>(parent()));
    connect_player();
}

void PlayerAudio::exit_tree() {
    Snd::loop(this, "wall_slide", false);
    Snd::loop(this, "charge_loop", false);
}

void PlayerAudio::connect_player() {
    Player* p = player_.get();
    if (!p || p == connected_) return;
    connected_ = p;
    was_on_floor_ = p->on_floor();
    p->jumped.connect(this, [this] { Snd::sfx(this, "jump"); });
    p->wall_jumped.connect(this, [this] { Snd::sfx(this, "wall_kick"); });
    p->dashed.connect(this, [this] { Snd::sfx(this, "dash"); });
    p->shot_fired.connect(
        this, [this](int level) { Snd::sfx(this, level == 0 ? "shot" : (level == 1 ? "shot_charged_1" : "shot_charged_2")); });
    p->empty_shot.connect(this, [this](const std::string&) { dry_brush(); });
    p->swing_started.connect(this,
                             [this](int index, bool) { Snd::sfx(this, MELEE[static_cast<size_t>(std::clamp(index, 0, 2))]); });
    p->hurt_taken.connect(this, [this](int) { Snd::sfx(this, "player_hurt"); });
    p->died.connect(this, [this] { Snd::sfx(this, "player_die"); });
    p->pit_rescued.connect(this, [this] { Snd::sfx(this, "checkpoint"); });
}

void PlayerAudio::dry_brush() {
    // Mashing shoot with an empty pigment would rattle; one brush sound per moment is enough.
    const auto now = std::chrono::steady_clock::now();
    if (dry_ever_ && now - last_dry_ < std::chrono::milliseconds(DRY_DEBOUNCE_MS)) return;
    dry_ever_ = true;
    last_dry_ = now;
    Snd::sfx(this, "dry_brush");
}

void PlayerAudio::physics_process(double /*dt*/) {
    const Player* p = player_.get();
    if (!p) return;
    const bool floor = p->on_floor();
    if (floor && !was_on_floor_ && fall_speed_ > LAND_SPEED) Snd::sfx(this, "land");
    was_on_floor_ = floor;
    fall_speed_ = floor ? 0.0f : std::max(0.0f, p->velocity().y);

    Snd::loop(this, "wall_slide", p->is_wall_sliding() && !p->frozen);
    const int level = p->charge_level();
    Snd::loop(this, "charge_loop", level >= 1 && !p->frozen);
    if (level > last_charge_level_) Snd::sfx(this, level == 1 ? "charge_ready_1" : "charge_ready_2");
    last_charge_level_ = level;
}

}  // namespace kelvo
