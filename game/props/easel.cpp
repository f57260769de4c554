/*
 * Shows one collectable piece and hands it over when the hero's box meets the easel's. placed()
 * supplies the services that ready() asks whether the piece is already owned, and ready() settles
 * `full` and the sprites from the answer. From then on tick() watches for contact, and collect()
 * clears `full`, which ends both the collecting and the drawing of halo and rays.
 */
#include "game/props/easel.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/draw_order.h"
#include "game/core/sprite_lib.h"
#include "game/levels/banner_receiver.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/records/capa_catalog.h"

namespace kelvo {

namespace {
constexpr Color RAY_IMPASTO = Color::from_rgba8(0xff, 0xd4, 0x6a, 230);
constexpr Color RAY_OTHER = Color::from_rgba8(0xff, 0xf0, 0xa0, 217);
constexpr Color HALO_IMPASTO{0.95f, 0.72f, 0.25f, 0.34f};
constexpr Color HALO_OTHER{0.76f, 0.68f, 1.0f, 0.34f};
constexpr float DEG = PI / 180.0f;
}  // namespace

Easel::Easel() : Node2D("Easel") {
    set_z_index(draw_order::world::PROPS);
    add_to_group(GROUP);
}

Rect2 Easel::rect() const { return Rect2{global_position() - SIZE * 0.5f, SIZE}; }

bool Easel::impasto() const { return CapaCatalog::capa_of(effective_piece_id()) == CapaCatalog::CAPA_IMPASTO; }

bool Easel::has_halo() const { return full && effective_piece_id() != DEFAULT_PIECE; }

void Easel::placed(LevelRoom& room, const Placement& p) {
    if (!p.id.empty()) piece_id = p.id;
    player = WeakRef<LevelHero>(p.player);
    services = p.services;
    set_position(room.stand_pos(p.cell_centre, SIZE.y) - room.position());
}

// A key the manifest lacks hides the easel and leaves easel_key_ empty. Otherwise one sprite node
// is made on first use and given the new picture on later calls.
void Easel::show_easel(const std::string& key) {
    if (!SpriteLib::of(this).require(key)) {
        easel_key_.clear();
        if (easel_sprite_) easel_sprite_->hide();
        return;
    }
    if (!easel_sprite_) {
        easel_sprite_ = add<Sprite2D>("Caballete");
        easel_sprite_->set_position(Vec2{0.0f, SIZE.y / 2.0f});
    }
    SpriteLib::of(this).make(key, easel_sprite_);
    easel_sprite_->show();
    easel_key_ = key;
}

void Easel::ready() {
    motion_.attach(*this, *services, [this] { queue_redraw(); });
    const std::string piece = effective_piece_id();
    if (services->has_capa_piece(piece)) full = false;
    // The default piece is part of the full easel's picture; any other piece is a second sprite
    // resting on the empty easel.
    const bool legs = piece == DEFAULT_PIECE;
    show_easel(full && legs ? FULL_SPRITE : EMPTY_SPRITE);
    const std::string key = CapaCatalog::sprite_key(piece);
    if (full && !legs && SpriteLib::of(this).require(key)) {
        piece_sprite_ = static_cast<Sprite2D*>(SpriteLib::of(this).make(key, add<Sprite2D>("Pieza")));
        piece_sprite_->set_position(PIECE_AT);
        // Multiplied into the scale the sprite has after make(), so that scale is kept and not
        // replaced.
        piece_sprite_->set_scale(piece_sprite_->scale() * PIECE_SCALE);
    }
}

void Easel::tick(float dt) {
    age_ += dt;
    const LevelHero* hero = player.get();
    if (full && hero && hero->box().intersects(rect())) collect();
    queue_redraw();
}

void Easel::collect() {
    if (!full) return;
    // Cleared before anything is granted, so a call that comes back here from the steps below
    // finds nothing to collect.
    full = false;
    services->sfx("pickup_big");
    const std::string piece = effective_piece_id();
    // The hero may be gone; the services are given the piece either way.
    if (LevelHero* hero = player.get()) hero->grant_capa_piece(piece);
    services->grant_capa_piece(piece);
    show_easel(EMPTY_SPRITE);
    if (piece_sprite_) piece_sprite_->hide();
    const std::string text = piece == DEFAULT_PIECE ? std::string(TEXT) : CapaCatalog::banner_text(piece);
    announce(this, text, PAUSE_TIME, true);
    collected.emit();
    queue_redraw();
}

void Easel::draw(Canvas& canvas) {
    if (!full) return;
    const bool gold = impasto();
    if (has_halo()) canvas.draw_circle(Vec2{1.0f, -3.5f}, 11.5f, gold ? HALO_IMPASTO : HALO_OTHER, 24);
    const bool still = motion_.reduced();
    // The radius swings between 20 and 24; with reduced motion it rests at 22 and the spin stops.
    // Each ray reaches 4 to either side of it, so from 18 to 26 at rest.
    const float r = still ? 22.0f : 22.0f + 2.0f * std::sin(3.0f * age_);
    const float spin = still ? 0.0f : 0.5f * age_;
    const Vec2 c{0.0f, -4.0f};
    for (int i = 0; i < 8; ++i) {
        const float a = i * 45.0f * DEG + spin;
        const Vec2 d{std::cos(a), std::sin(a)};
        canvas.draw_line(c + d * (r - 4.0f), c + d * (r + 4.0f), gold ? RAY_IMPASTO : RAY_OTHER, 1.6f);
    }
}

}  // namespace kelvo
