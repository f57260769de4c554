// The hero's loadout: owned pigments with their paint, capa pieces, equipped varnishes, the
// maximum-health bonus of "pulso_luz" and the paint regeneration of "pan_de_oro".

#include <algorithm>

#include "game/core/game_state.h"
#include "game/cuadros/puntillista/barniz_pulso_luz.h"
#include "game/player/player.h"

namespace kelvo {

namespace {

bool holds(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

bool Player::has_pigment(std::string_view id) const { return holds(pigments, id); }

int Player::paint_of(std::string_view id) const {
    auto it = paint.find(id);
    return it == paint.end() ? 0 : it->second;
}

void Player::set_paint(const std::string& id, int amount) {
    const int stored = std::clamp(amount, 0, PAINT_MAX);
    paint[id] = stored;
    paint_changed.emit(id, stored, PAINT_MAX);
}

int Player::add_paint(int amount) {
    std::string target = current_pigment;
    if (target == BASE_PIGMENT) {
        target.clear();
        int least = PAINT_MAX + 1;
        for (const std::string& id : pigments) {
            if (id == BASE_PIGMENT) continue;
            if (paint_of(id) < least) {
                least = paint_of(id);
                target = id;
            }
        }
        if (target.empty()) return 0;
    }
    const int before = paint_of(target);
    set_paint(target, before + amount);
    return paint_of(target) - before;
}

bool Player::needs_paint() const {
    return std::any_of(pigments.begin(), pigments.end(),
                       [&](const std::string& id) { return id != BASE_PIGMENT && paint_of(id) < PAINT_MAX; });
}

void Player::set_pigment(const std::string& id) {
    if (!has_pigment(id) || id == current_pigment) return;
    current_pigment = id;
    charging = false;
    charge_t = 0.0f;
    pigment_changed.emit(current_pigment);
}

void Player::cycle_pigment(int step) {
    const int n = static_cast<int>(pigments.size());
    if (n < 2) return;
    auto it = std::find(pigments.begin(), pigments.end(), current_pigment);
    const int at = it == pigments.end() ? 0 : static_cast<int>(it - pigments.begin());
    set_pigment(pigments[static_cast<size_t>(wrapi(at + step, 0, n))]);
}

void Player::grant_pigment(const std::string& id) {
    if (id.empty() || id == BASE_PIGMENT) return;
    if (!has_pigment(id)) pigments.push_back(id);
    set_paint(id, PAINT_MAX);
    pigment_changed.emit(current_pigment);
}

bool Player::has_capa_piece(std::string_view id) const {
    if (id == "veladura_piernas" && air_dash_enabled) return true;
    return holds(capas_pieces, id);
}

void Player::grant_capa_piece(const std::string& id) {
    if (id.empty()) return;
    if (!holds(capas_pieces, id)) capas_pieces.push_back(id);
    if (id == "veladura_piernas") air_dash_enabled = true;
    if (floor_ || wall_) air_dashes_left = std::max(AIR_DASHES, max_air_dashes());
}

bool Player::has_barniz(std::string_view id) const { return holds(barnices, id); }

void Player::equip_barniz(const std::string& id) {
    if (id.empty() || has_barniz(id) || static_cast<int>(barnices.size()) >= GameState::BARNIZ_SLOTS) return;
    barnices.push_back(id);
    if (id == "pulso_luz" && !has_child(PULSO_LUZ_NODE)) bring_max_health_in_line();
}

void Player::unequip_barniz(const std::string& id) {
    auto it = std::find(barnices.begin(), barnices.end(), id);
    if (it == barnices.end()) return;
    barnices.erase(it);
    if (id == "pulso_luz") {
        if (auto* node = dynamic_cast<BarnizPulsoLuz*>(find_child(PULSO_LUZ_NODE, false))) node->applied = false;
        bring_max_health_in_line();
    }
}

void Player::sync_barnices_from_state(const GameState& gs) {
    const bool had_pulso = has_barniz("pulso_luz");
    barnices.clear();
    for (const std::string& id : gs.barnices_equipped) {
        if (static_cast<int>(barnices.size()) >= GameState::BARNIZ_SLOTS) break;
        if (!id.empty() && !holds(barnices, id)) barnices.push_back(id);
    }
    const bool has_pulso = has_barniz("pulso_luz");
    if (had_pulso && !has_pulso) {
        if (auto* node = dynamic_cast<BarnizPulsoLuz*>(find_child(PULSO_LUZ_NODE, false))) node->applied = false;
        bring_max_health_in_line();
    } else if (has_pulso && !has_child(PULSO_LUZ_NODE)) {
        bring_max_health_in_line();
    }
}

void Player::load_progress(const GameState& gs) {
    pigments.assign(1, BASE_PIGMENT);
    paint.clear();
    for (const std::string& id : gs.pigments) grant_pigment(id);
    capas_pieces.clear();
    for (const std::string& id : gs.capas_pieces)
        if (!id.empty() && !holds(capas_pieces, id)) capas_pieces.push_back(id);
    if (gs.capa_veladura && !holds(capas_pieces, "veladura_piernas")) capas_pieces.emplace_back("veladura_piernas");
    air_dash_enabled = has_capa_piece("veladura_piernas");
    air_dashes_left = std::max(AIR_DASHES, max_air_dashes());
    sync_barnices_from_state(gs);
}

PlayerTuning& Player::writable_tuning() {
    if (!own_tuning_ || tuning.get() != own_tuning_.get()) {
        // Never write through a shared record: the packaged one serves every hero after this one.
        own_tuning_ = std::make_shared<PlayerTuning>(tuning ? *tuning : PlayerTuning{});
        tuning = own_tuning_;
    }
    return *own_tuning_;
}

void Player::bring_max_health_in_line() {
    if (!tuning || !is_inside_tree()) return;  // entering the tree does it
    const int wanted = base_max_health_ + (has_barniz("pulso_luz") ? 1 : 0);
    if (tuning->max_health == wanted) return;
    PlayerTuning& own = writable_tuning();
    const int previous = own.max_health;
    own.max_health = wanted;
    if (wanted > previous)
        health = std::min(wanted, health + (wanted - previous));
    else
        health = std::min(health, wanted);
    health_changed.emit(health, wanted);
}

void Player::pan_de_oro_step(float dt) {
    if (!has_barniz("pan_de_oro") || has_child(PAN_DE_ORO_NODE)) return;
    if (dash_cd_ > 0.0f) dash_cd_ = std::max(0.0f, dash_cd_ - dt * PAN_DASH_CD_BONUS);
    if (!needs_paint()) {
        pan_regen_t_ = 0.0f;
        return;
    }
    pan_regen_t_ += dt;
    // A hair of slack: 240 steps of 1/60 s must make exactly four seconds.
    if (pan_regen_t_ >= PAN_REGEN_INTERVAL - 1e-4f) {
        pan_regen_t_ -= PAN_REGEN_INTERVAL;
        add_paint(1);
    }
}

}  // namespace kelvo
