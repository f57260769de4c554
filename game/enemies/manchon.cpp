/*
 * Walks a blot with Creeper's static step rule without deriving from Creeper; clock_ drives only
 * the choice of frame, never the speed.
 */
#include "game/enemies/manchon.h"

#include "game/enemies/creeper.h"
#include "game/records/enemy_records.h"

namespace kelvo {

Manchon::Manchon() : EnemyBase("Manchon") {}

std::string Manchon::data_path() const { return EnemyRecords::path_of("manchon"); }

// At 0.2 s the product is 0.8, cut to 0: first frame. At 0.3 s it is 1.2, cut to 1: second.
std::string Manchon::walk_key() const {
    return static_cast<int>(clock_ * STEP_FRAMES) % 2 == 1 ? "enemigos/manchon2" : "enemigos/manchon1";
}

void Manchon::setup() {
    EnemyBase::setup();
    setup_sprite("enemigos/manchon1", Vec2{0.0f, size.y / 2.0f});
    update_visual();
}

void Manchon::tick(float dt) {
    clock_ += dt;
    Vec2 p = global_position();
    // The step works on the copy p, which is written back only when it returns true.
    if (Creeper::walk_step(p.x, p.y, dir, data->speed, size, dt, [this](Vec2 q) { return solid(q); })) set_global_position(p);
}

void Manchon::update_visual() {
    EnemyBase::update_visual();
    set_sprite(walk_key());
    face_sprite(dir > 0);
}

EnemyReach Manchon::reach() const {
    EnemyReach r;
    r.add(EnemyReach::Kind::PATROL, EnemyReach::patrol(global_position(), size, [this](Vec2 q) { return solid(q); }));
    return r;
}

}  // namespace kelvo
