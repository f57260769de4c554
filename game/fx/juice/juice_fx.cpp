#include "game/fx/juice/juice_fx.h"

namespace kelvo {

void JuiceFx::on_projectile_impact(Node* /*shot*/, Vec2 /*at*/, Vec2 /*normal*/, int /*level*/) {}
void JuiceFx::draw_projectile_glow(Canvas& /*canvas*/, float /*radius*/, Vec2 /*direction*/, int /*level*/) {}
void JuiceFx::draw_lavado_glow(Canvas& /*canvas*/, int /*facing*/) {}
void JuiceFx::draw_trazo_glow(Canvas& /*canvas*/, float /*length*/, float /*thick*/, int /*facing*/, bool /*advancing*/) {}
void JuiceFx::attach_pickup_aura(Node* /*pickup*/, Color /*color*/, float /*radius*/) {}
void JuiceFx::on_pickup_collected(Node* /*pickup*/, Color /*color*/) {}
void JuiceFx::attach_player(Node* /*visual*/) {}
Node* JuiceFx::attach_enemy(Node* /*enemy*/) { return nullptr; }
void JuiceFx::pad_sprite_for_outline(Sprite2D* /*sprite*/, int /*pad*/) {}
void JuiceFx::on_enemy_hit(Node* /*enemy*/, const HitInfo& /*hit*/, bool /*is_boss*/) {}
void JuiceFx::on_enemy_died(Node* /*enemy*/, Color /*color*/, const std::function<bool(Vec2)>& /*solid_probe*/,
                            bool /*is_boss*/) {}
void JuiceFx::draw_enemy_drop_glow(Canvas& /*canvas*/, float /*radius*/, Vec2 /*velocity*/, Color /*color*/) {}
void JuiceFx::draw_boss_shot_glow(Canvas& /*canvas*/, Vec2 /*at*/, float /*radius*/, Color /*color*/) {}

}  // namespace kelvo
