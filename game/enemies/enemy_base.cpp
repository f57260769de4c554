/*
 * Carries an enemy from its placement in a room to its death. What the room gives is stored first,
 * the first entry into the tree sets the enemy up, and each physics step then runs the flash
 * timer, the kind's tick, the contact check and the visuals. Hits lower health until die spawns
 * the splash and loot under the enemy's parent, so they outlive it. Single warnings and attack
 * cycles drive the same telegraph clock.
 */
#include "game/enemies/enemy_base.h"

#include <algorithm>
#include <cmath>

#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/level_materials.h"
#include "game/core/sprite_lib.h"
#include "game/enemies/enemy_drop.h"
#include "game/enemies/life_drop.h"
#include "game/enemies/splash.h"
#include "game/fx/juice/juice_fx.h"
#include "game/levels/play_ink.h"
#include "game/records/enemy_records.h"
#include "game/weapons/paint_drop.h"

namespace kelvo {

EnemyReach EnemyBase::reach() const {
    EnemyReach r;
    r.add(EnemyReach::Kind::BODY, rect());
    return r;
}

EnemyBase::EnemyBase(std::string name) : StaticBody2D(std::move(name)) {
    set_collision_layer(layers::SHOOTABLE);
    set_collision_mask(layers::NONE);
}

EnemyBase::~EnemyBase() = default;

void EnemyBase::placed(LevelRoom& /*room*/, const Placement& p) {
    player = WeakRef<LevelHero>(p.player);
    solid_probe = p.solid_probe;
    rng.set_seed(p.seed);
    if (p.stand_on_floor) stand_on_y = p.floor_y;
    // Calls through services are made without a null test, so a missing one is replaced here.
    services = p.services ? p.services : LevelServices::none();
}

void EnemyBase::enter_tree() {
    // Entering the tree again must not refill health or add a second box.
    if (set_up_) return;
    set_up_ = true;
    setup();
}

void EnemyBase::setup() {
    // A record already given wins over the kind's own path.
    if (!data) {
        const std::string path = data_path();
        if (GameData* game = GameData::of(this); game && !path.empty()) data = game->enemy_records().find(path);
    }
    // Code further on reads data without a null test, so the defaults fill in when no record was
    // found.
    if (!data) data = std::make_shared<const EnemyData>();
    apply_data();
    // Needs the size that apply_data has just set. A floor line at 160 and a height of 16 put the
    // centre at 152.
    if (!std::isnan(stand_on_y)) set_global_position(Vec2{global_position().x, stand_on_y - size.y / 2.0f});
    set_collision_layer(layers::SHOOTABLE);
    set_collision_mask(layers::NONE);
    add_box(size);
    add_to_group(TARGETS_GROUP);
    add_to_group(GROUP);
    set_z_index(draw_order::world::ENEMIES);
    // The room inks what it places; an enemy spawned later takes the ink of the room it lands in.
    if (!has_outline()) play_ink::apply_from_room(*this);
    // A foe is the one thing the player must find at a glance: its outline is the heaviest of the
    // play's.
    if (has_outline() && outline_width() < play_ink::ENEMY_WIDTH) set_outline(outline_color(), play_ink::ENEMY_WIDTH);
    // A sprite made before this point took the outline of that moment; this gives it the final
    // one.
    if (sprite) sprite->set_outline(outline_color(), outline_width());
    feedback->attached(*this);
}

// Overwrites whatever a kind assigned to these fields before the base set-up; changes meant to
// last go after it or into the record.
void EnemyBase::apply_data() {
    max_health = data->health;
    health = data->health;
    contact_damage = data->contact_damage;
    size = data->size;
}

bool EnemyBase::solid(Vec2 level_point) const { return solid_probe && solid_probe(level_point); }

void EnemyBase::physics_process(double dt) {
    if (!alive_) return;
    const float d = static_cast<float>(dt);
    flash_ = std::max(0.0f, flash_ - d);
    tick(d);
    // The kind's own step may have killed it, and a dead enemy deals no contact damage.
    if (!alive_) return;
    check_contact();
    update_visual();
    queue_redraw();
}

const SpriteLib& EnemyBase::sprites() const { return SpriteLib::of(this); }

void EnemyBase::setup_sprite(const std::string& key, std::optional<Vec2> pivot) {
    auto_pivot_ = !pivot.has_value();
    if (!sprite) {
        sprite = add<Sprite2D>("Sprite");
        LevelMaterials* materials = LevelMaterials::of(this);
        flash_material_ =
            std::make_shared<ShaderMaterial>(materials ? materials->shader(FLASH_SHADER) : Shader::load(FLASH_SHADER));
        flash_material_->set_param("flash", 0.0f);
        sprite->set_material(flash_material_);
    }
    sprite->set_position(pivot.value_or(Vec2{}));
    // set_sprite returns early on an unchanged key, so clearing it makes the pose and pivot apply
    // even when the same key is set up again.
    sprite_key.clear();
    set_sprite(key);
}

void EnemyBase::set_sprite(const std::string& key) {
    if (!sprite || key == sprite_key) return;
    sprite_key = key;
    // The facing lives in the sign of the x scale. It is read before make works on the sprite and
    // put back after the scale is recomputed.
    const bool mirrored = sprite->scale().x < 0.0f;
    sprites().make(key, sprite);
    JuiceFx::pad_sprite_for_outline(sprite);
    sprite->set_outline(outline_color(), outline_width());
    Vec2 scale = sprite->scale() * sprite_scale;
    if (mirrored) scale.x = -std::fabs(scale.x);
    sprite->set_scale(scale);
    if (auto_pivot_) sprite->set_position(pivot_position(key));
}

Vec2 EnemyBase::pivot_position(const std::string& key) const {
    const std::string kind = sprites().data()["sprites"][key]["pivot_kind"].as_text();
    if (kind == "feet") return Vec2{0.0f, size.y / 2.0f};
    if (kind == "top") return Vec2{0.0f, -size.y / 2.0f};
    return Vec2{};
}

void EnemyBase::face_sprite(bool face_right) {
    if (!sprite) return;
    Vec2 s = sprite->scale();
    // Taking the absolute value first makes repeated calls harmless: a scale of 2 facing right
    // becomes -2 and stays -2.
    s.x = std::fabs(s.x) * (face_right ? -1.0f : 1.0f);
    sprite->set_scale(s);
}

void EnemyBase::show_pose(const std::string& key, bool face_right) {
    // An unknown key returns before the facing is touched, so a sprite already showing keeps its
    // pose and its mirroring.
    if (!sprites().has(key)) return;
    if (!sprite)
        setup_sprite(key);
    else
        set_sprite(key);
    face_sprite(face_right);
}

void EnemyBase::update_visual() {
    if (flash_material_) flash_material_->set_param("flash", shows_flash() ? 1.0f : 0.0f);
    if (sprite && sprite->opacity() != sprite_alpha) sprite->set_self_modulate(Color{1.0f, 1.0f, 1.0f, sprite_alpha});
}

Rect2 EnemyBase::rect() const { return Rect2{global_position() - size * 0.5f, size}; }

void EnemyBase::check_contact() {
    LevelHero* h = hero();
    if (!h || contact_damage <= 0 || !contact_active()) return;
    // Reported on every step of overlap; the enemy keeps no contact timer.
    if (h->box(CONTACT_INSET).intersects(rect())) h->take_damage(contact_damage, global_position().x);
}

// The signal, feedback and sound come before the health test, so a killing hit gives them too,
// followed by those of the death. With 2 health, a hit of 3 leaves -1 and kills.
bool EnemyBase::take_hit(const HitInfo& hit) {
    if (!alive_ || !can_be_hurt()) return false;
    health -= damage_for(hit);
    flash_ = FLASH_TIME;
    damaged.emit(hit);
    feedback->hit(*this, hit, false);
    services->sfx("hit_enemy");
    if (health <= 0) die();
    return true;
}

void EnemyBase::die() {
    if (!alive_) return;
    // Cleared before the signal goes out, so a listener that hits the enemy or calls die again
    // gets an immediate return.
    alive_ = false;
    died.emit(this);
    services->sfx("enemy_die");
    if (Node* host = parent()) {
        auto splash = std::make_unique<Splash>();
        splash->color = splash_color();
        splash->services = services;
        // Both positions are relative to the same parent, so the local one can be copied as it is.
        splash->set_position(position());
        host->add_child(std::move(splash));
        drop_loot(*host);
    }
    feedback->died(*this, splash_color(), solid_probe, false);
    queue_free();
}

std::string EnemyBase::placement_fault() const {
    // Looks 2 px under the feet line. With a line given but no solid probe, solid answers false
    // and the fault is reported.
    if (std::isnan(stand_on_y) || solid(Vec2{global_position().x, stand_on_y + 2.0f})) return "";
    return "no tiene suelo bajo los pies";
}

// One draw is compared with adjoining bands. With large 0.1, small 0.2 and a bonus of 0.05, a draw
// under 0.1 is large, one from there up to 0.35 is small, and the rest is nothing. The hero's luck
// widens the small band only.
std::string EnemyBase::roll_loot() {
    const EnemyData fallback;
    const EnemyData& d = data ? *data : fallback;
    const float r = rng.randf();
    const LevelHero* h = hero();
    const float bonus = h ? h->life_drop_luck() : 0.0f;
    if (r < d.drop_large_chance) return LOOT_LARGE;
    if (r < d.drop_large_chance + d.drop_small_chance + bonus) return LOOT_SMALL;
    return LOOT_NONE;
}

void EnemyBase::drop_loot(Node& host) {
    const std::string loot = roll_loot();
    if (loot != LOOT_NONE) {
        auto drop = std::make_unique<LifeDrop>();
        drop->big = loot == LOOT_LARGE;
        drop->player = player;
        drop->solid_probe = solid_probe;
        drop->services = services;
        drop->set_position(position());
        drop->set_outline(outline_color(), outline_width());
        host.add_child(std::move(drop));
    }
    LevelHero* h = hero();
    // Paint is rolled apart from health, so one death can leave both. The second draw is made only
    // when the hero needs paint, which changes how far rng advances.
    if (!h || !h->needs_paint()) return;
    const float base = data ? data->paint_drop_chance : EnemyData{}.paint_drop_chance;
    const float chance = base + h->paint_drop_luck();
    if (rng.randf() >= chance) return;
    auto paint = std::make_unique<PaintDrop>();
    paint->player = player;
    paint->solid_probe = solid_probe;
    paint->set_position(position() + Vec2{PAINT_DROP_OFFSET_X, 0.0f});
    paint->set_outline(outline_color(), outline_width());
    host.add_child(std::move(paint));
}

std::unique_ptr<EnemyDrop> EnemyBase::make_drop(Vec2 velocity) const {
    auto drop = std::make_unique<EnemyDrop>();
    drop->velocity = velocity;
    // Reads the record directly, so a drop can be made only once data is set.
    drop->damage = data->shot_damage;
    drop->player = player;
    drop->solid_probe = solid_probe;
    return drop;
}

void EnemyBase::launch(std::unique_ptr<EnemyDrop> drop, Vec2 offset) {
    Node* host = parent();
    if (!host) return;
    drop->set_position(position() + offset);
    drop->set_outline(outline_color(), outline_width());
    host->add_child(std::move(drop));
}

// Call it after the base set-up, or with data already given, since it reads the record. A least of
// 0.4 against a record's 0.25 gives 0.4.
void EnemyBase::telegraphs(float least) {
    warning_time = std::max(least, data->warning_time);
    add_to_group(Telegraphed::GROUP);
}

// Heard when the hero is within hearing, or when there is no hero to be far from.
bool EnemyBase::warning_heard() const {
    const LevelHero* h = hero();
    return !h || Telegraphed::heard(global_position().x, h->global_position().x);
}

void EnemyBase::begin_warning() { telegraph_.begin(*services, warning_heard()); }

void EnemyBase::follow_warning(bool now, float dt) { telegraph_.follow(now, dt, *services, warning_heard()); }

// The vertical swing runs at twice the horizontal rate, which draws the eight. With a period of 4
// and amplitudes 10 and 5, age 0 is at the anchor, 0.5 gives about (7.1, 5) and 1 gives (10, 0).
Vec2 EnemyBase::figure_eight(float age) const {
    const float omega = TAU / data->sway_period;
    const Vec2 sway = data->sway_amplitude;
    return Vec2{std::sin(age * omega) * sway.x, std::sin(2.0f * age * omega) * sway.y};
}

bool EnemyBase::run_cycle(float dt, bool in_range) {
    cycling_ = true;
    bool attack = false;
    if (!in_range) {
        cycle_clock_ = 0.0f;
    } else {
        cycle_clock_ += dt;
        if (cycle_clock_ >= data->cooldown) {
            cycle_clock_ = 0.0f;
            attack = true;
        }
    }
    // Must come after the reset above. With a cooldown of 2 and a warning of 0.5, it warns from
    // 1.5 on; the step that reaches 2 has its clock back at 0, so the warning ends as the attack
    // begins. Leaving the range calls it off the same way.
    follow_warning(cycle_clock_ >= data->cooldown - warning_time, dt);
    return attack;
}

float EnemyBase::warning_progress() const {
    if (!cycling_) return telegraph_.progress(warning_time);
    // A cycle's warning is its last seconds: how far into them the cycle is.
    if (!is_warning()) return 0.0f;
    // With a cooldown of 2, a warning of 0.5 and the clock at 1.75, this gives 0.5. The floor of
    // 0.001 avoids dividing by zero when there is no warning time.
    return std::clamp((cycle_clock_ - (data->cooldown - warning_time)) / std::max(warning_time, 0.001f), 0.0f, 1.0f);
}

}  // namespace kelvo
