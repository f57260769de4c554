// The hero's loadout: owned pigments with their paint, capa pieces, equipped varnishes and the
// effect nodes that carry some of them.

#include <algorithm>

#include "engine/app/class_registry.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/player/barniz_node.h"
#include "game/player/player.h"
#include "game/records/barniz_catalog.h"

namespace kelvo {

namespace {

bool holds(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

bool Player::has_pigment(std::string_view id) const { return holds(pigments, id); }

// Looks the id up without inserting it, so asking about an unowned pigment leaves the map
// unchanged.
int Player::paint_of(std::string_view id) const {
    auto it = paint.find(id);
    return it == paint.end() ? 0 : it->second;
}

// Every paint change in this code passes through here, which keeps stored amounts between 0 and
// PAINT_MAX. The signal carries the clamped amount and goes out even when nothing changed.
void Player::set_paint(const std::string& id, int amount) {
    const int stored = std::clamp(amount, 0, PAINT_MAX);
    paint[id] = stored;
    paint_changed.emit(id, stored, PAINT_MAX);
}

// Paint goes to the current pigment, or, while the base pigment is in hand, to the owned one with
// the least; on a tie the earliest in the list wins. Returns what was really added: 5 given to a
// pigment 2 short of full returns 2.
int Player::add_paint(int amount) {
    std::string target = current_pigment;
    if (target == BASE_PIGMENT) {
        target.clear();
        // Starting one above the maximum lets even a full pigment be picked, so the target stays
        // empty only when the hero owns nothing but the base pigment.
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
    // The charge belongs to the pigment being put away, so it must not carry over to the next one.
    charging = false;
    charge_t = 0.0f;
    pigment_changed.emit(current_pigment);
}

void Player::cycle_pigment(int step) {
    const int n = static_cast<int>(pigments.size());
    if (n < 2) return;
    auto it = std::find(pigments.begin(), pigments.end(), current_pigment);
    // A current pigment that is not in the list counts as position 0. With three pigments,
    // stepping 1 from position 2 wraps to 0, and stepping -1 from 0 wraps to 2.
    const int at = it == pigments.end() ? 0 : static_cast<int>(it - pigments.begin());
    set_pigment(pigments[static_cast<size_t>(wrapi(at + step, 0, n))]);
}

// Granting an owned pigment again adds no second entry but refills it. The signal repeats the
// current pigment, which a grant does not change.
void Player::grant_pigment(const std::string& id) {
    if (id.empty() || id == BASE_PIGMENT) return;
    if (!has_pigment(id)) pigments.push_back(id);
    set_paint(id, PAINT_MAX);
    pigment_changed.emit(current_pigment);
}

bool Player::has_capa_piece(std::string_view id) const {
    // The air_dash_enabled flag counts as owning this piece even when the list lacks it.
    if (id == "veladura_piernas" && air_dash_enabled) return true;
    return holds(capa_pieces, id);
}

void Player::grant_capa_piece(const std::string& id) {
    if (id.empty()) return;
    if (!holds(capa_pieces, id)) capa_pieces.push_back(id);
    if (id == "veladura_piernas") air_dash_enabled = true;
    // Dashes are refilled at once only on a floor or wall; in the air the new allowance waits for
    // the next contact, in after_move().
    if (floor_ || wall_) air_dashes_left = std::max(AIR_DASHES, max_air_dashes());
}

bool Player::has_barniz(std::string_view id) const { return holds(barnices, id); }

void Player::equip_barniz(const std::string& id) {
    if (id.empty() || has_barniz(id) || static_cast<int>(barnices.size()) >= GameState::BARNIZ_SLOTS) return;
    barnices.push_back(id);
    ensure_effect_node(id);
    bring_max_health_in_line();
}

void Player::unequip_barniz(const std::string& id) {
    auto it = std::find(barnices.begin(), barnices.end(), id);
    if (it == barnices.end()) return;
    // The effect node is left in place. Whether it still adds to the sums depends on its active().
    barnices.erase(it);
    bring_max_health_in_line();
}

// Rebuilds the list from the saved one, skipping empty and repeated ids and stopping when the
// slots are full. Effect nodes are made only after the list is complete.
void Player::sync_barnices_from_state(const GameState& gs) {
    barnices.clear();
    for (const std::string& id : gs.barnices_equipped) {
        if (static_cast<int>(barnices.size()) >= GameState::BARNIZ_SLOTS) break;
        if (!id.empty() && !holds(barnices, id)) barnices.push_back(id);
    }
    for (const std::string& id : barnices) ensure_effect_node(id);
    bring_max_health_in_line();
}

void Player::ensure_effect_node(const std::string& barniz_id) {
    const std::string_view class_id = BarnizCatalog::effect_class(barniz_id);
    // Before the hero is in a tree there is no class registry to ask: ready() comes back here.
    const GameData* data = GameData::of(this);
    // One node per varnish is enough: equipping it again finds the earlier node through
    // effect_of(). A varnish without an effect class gets none.
    if (class_id.empty() || !data || effect_of(barniz_id)) return;
    std::unique_ptr<BarnizNode> node = data->classes().create_as<BarnizNode>(std::string(class_id));
    if (!node) return;  // the registry logged an unknown class
    add_child(std::move(node));
}

void Player::loadout_node_entered(Node& node) {
    if (auto* effect = dynamic_cast<BarnizNode*>(&node)) add_effect(effect);
}

void Player::loadout_node_exited(Node& node) {
    if (auto* effect = dynamic_cast<BarnizNode*>(&node)) remove_effect(effect);
}

void Player::add_effect(BarnizNode* effect) {
    // Adding the same node twice would count its bonuses twice.
    if (!effect || effect_of(effect->barniz_id()) == effect) return;
    effect->adopted_by(this);
    effects_.emplace_back(effect);
    bring_max_health_in_line();
}

void Player::remove_effect(BarnizNode* effect) {
    // Also sweeps references whose nodes are already gone.
    std::erase_if(effects_, [effect](const WeakRef<BarnizNode>& e) { return !e || e.get() == effect; });
    bring_max_health_in_line();
}

BarnizNode* Player::effect_of(std::string_view barniz_id) const {
    for (const WeakRef<BarnizNode>& e : effects_)
        if (BarnizNode* node = e.get(); node && node->barniz_id() == barniz_id) return node;
    return nullptr;
}

// Takes a pointer to a BarnizNode getter and adds its result over the live, active effects. With
// none the sum is 0, which leaves a bonus without effect.
float Player::effects_sum(float (BarnizNode::*query)() const) const {
    float sum = 0.0f;
    for (const WeakRef<BarnizNode>& e : effects_)
        if (const BarnizNode* node = e.get(); node && node->active()) sum += (node->*query)();
    return sum;
}

int Player::effects_sum(int (BarnizNode::*query)() const) const {
    int sum = 0;
    for (const WeakRef<BarnizNode>& e : effects_)
        if (const BarnizNode* node = e.get(); node && node->active()) sum += (node->*query)();
    return sum;
}

// Starts from 1, so with no active effect a scaled value stays as it was; two scales of 0.5 give
// 0.25.
float Player::effects_product(float (BarnizNode::*query)() const) const {
    float product = 1.0f;
    for (const WeakRef<BarnizNode>& e : effects_)
        if (const BarnizNode* node = e.get(); node && node->active()) product *= (node->*query)();
    return product;
}

float Player::life_drop_luck() const { return effects_sum(&BarnizNode::life_drop_luck); }

float Player::paint_drop_luck() const { return effects_sum(&BarnizNode::paint_drop_luck); }

bool Player::pulls_drops() const {
    for (const WeakRef<BarnizNode>& e : effects_)
        if (const BarnizNode* node = e.get(); node && node->active() && node->pulls_drops()) return true;
    return false;
}

void Player::load_progress(const GameState& gs) {
    pigments.assign(1, BASE_PIGMENT);
    paint.clear();
    // grant_pigment() fills each pigment, so paint is full after loading whatever it was before.
    for (const std::string& id : gs.pigments) grant_pigment(id);
    capa_pieces.clear();
    for (const std::string& id : gs.capa_pieces)
        if (!id.empty() && !holds(capa_pieces, id)) capa_pieces.push_back(id);
    if (gs.capa_veladura && !holds(capa_pieces, "veladura_piernas")) capa_pieces.emplace_back("veladura_piernas");
    air_dash_enabled = has_capa_piece("veladura_piernas");
    air_dashes_left = std::max(AIR_DASHES, max_air_dashes());
    sync_barnices_from_state(gs);
}

PlayerTuning& Player::writable_tuning() {
    // Copies on the first write, and again if tuning has since been pointed at another record, so
    // that the copy starts from the values now in use.
    if (!own_tuning_ || tuning.get() != own_tuning_.get()) {
        // Never write through a shared record: the packaged one serves every hero after this one.
        own_tuning_ = std::make_shared<PlayerTuning>(tuning ? *tuning : PlayerTuning{});
        tuning = own_tuning_;
    }
    return *own_tuning_;
}

void Player::bring_max_health_in_line() {
    if (!tuning || !is_inside_tree()) return;  // entering the tree does it
    // Computed from the base maximum and not from the present one, so repeated calls do not pile
    // up bonuses.
    const int wanted = base_max_health_ + effects_sum(&BarnizNode::max_health_bonus);
    if (tuning->max_health == wanted) return;
    PlayerTuning& own = writable_tuning();
    const int previous = own.max_health;
    own.max_health = wanted;
    // A higher maximum brings its extra health along, while a lower one only cuts what no longer
    // fits: 3 of 5 becomes 5 of 7, and going back to 5 leaves 5 of 5.
    if (wanted > previous)
        health = std::min(wanted, health + (wanted - previous));
    else
        health = std::min(health, wanted);
    health_changed.emit(health, wanted);
}

}  // namespace kelvo
