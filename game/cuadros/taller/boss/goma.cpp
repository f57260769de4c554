/*
 * Places the eraser in its arena, converts world positions into 16-pixel columns and rows of the
 * room, and picks the columns its attacks use. The room and bounds given to setup_arena feed the
 * column helpers and the resting height, so the attacks depend on that call. While a pattern runs
 * it writes facing, squash, shake_amount and stunned; update_visual and draw turn these into the
 * picture. The column choosers are static and draw on the Rng passed in, so the same generator
 * state gives the same layout. after_reset clears what an interrupted attack left behind.
 */
#include "game/cuadros/taller/boss/goma.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/arena_boss.h"
#include "game/bosses/boss_record.h"
#include "game/core/sprite_lib.h"
#include "game/cuadros/taller/boss/goma_patterns.h"

namespace kelvo {

Goma::Goma() : BossBase("Goma") { size = Vec2{46.0f, 32.0f}; }

std::shared_ptr<const BossData> Goma::default_data() const { return packaged_record<GomaData>(this, GomaData::PACKAGED); }

void Goma::setup() {
    BossBase::setup();
    // The patterns read gd without a null test, so the typed record must be set before one starts.
    gd = record_as<GomaData>(boss_data);
    if (room) set_global_position(Vec2{global_position().x, rest_y()});
    setup_sprite("goma/idle", Vec2{0.0f, size.y / 2.0f});
    update_visual();
}

void Goma::setup_arena(LevelRoom& r, float left, float right, float floor_y, float ceiling) {
    room = &r;
    arena_left = left;
    arena_right = right;
    floor_top = floor_y;
    ceiling_y = ceiling;
    set_global_position(Vec2{global_position().x, rest_y()});
    // Taken after the move, so home holds the resting height and not the spawn height.
    home = position();
}

float Goma::room_x() const { return room ? room->global_position().x : 0.0f; }
float Goma::room_y() const { return room ? room->global_position().y : 0.0f; }

std::pair<int, int> Goma::floor_cols() const { return arena_floor_cols(room_x(), arena_left, arena_right); }

// Floors instead of truncating: 40 pixels right of the room's origin is column 2, and 1 pixel left
// of it is column -1, not 0.
int Goma::col_of_x(float x) const { return static_cast<int>(std::floor((x - room_x()) / COLUMN)); }

// Rounds, so a floor a hair above a tile edge, such as 159.99, still gives row 10 and not row 9.
int Goma::floor_row() const { return static_cast<int>(std::lround((floor_top - room_y()) / COLUMN)); }

// Lists the columns from the floor row down to the room's last row, so the hole goes through the
// whole floor. Without a room it gives the floor row alone, and a width of zero gives an empty
// list.
std::vector<Cell> Goma::cells_of_columns(int first_column, int width) const {
    std::vector<Cell> cells;
    const int top = floor_row();
    const int bottom = room ? room->row_count - 1 : top;
    for (int c = first_column; c < first_column + width; ++c)
        for (int row = top; row <= bottom; ++row) cells.push_back(Cell{c, row});
    return cells;
}

// Keep the ids here in step with pattern_ids(); an unknown id gives null.
std::unique_ptr<Pattern> Goma::make_pattern(const std::string& id) {
    if (id == GomaCharge::ID) return std::make_unique<GomaCharge>();
    if (id == GomaErase::ID) return std::make_unique<GomaErase>();
    if (id == GomaShavings::ID) return std::make_unique<GomaShavings>();
    return nullptr;
}

std::vector<std::string> Goma::pattern_ids() const { return {GomaCharge::ID, GomaErase::ID, GomaShavings::ID}; }

// Counts up over open columns and restarts at each covered one. For columns 0 to 9 with the stripe
// {3, 3}, columns 3 to 5 are covered, the runs are 3 and 4, and the result is 4.
int Goma::longest_safe_run(int first, int last, const std::vector<Stripe>& stripes) {
    int best = 0, run = 0;
    for (int c = first; c <= last; ++c) {
        const bool covered = std::any_of(stripes.begin(), stripes.end(),
                                         [c](const Stripe& s) { return c >= s.first && c <= s.first + s.second - 1; });
        run = covered ? 0 : run + 1;
        best = std::max(best, run);
    }
    return best;
}

std::vector<Goma::Stripe> Goma::choose_stripes(int first, int last, int hero_col, Rng& rng, int width, int count, int min_safe) {
    std::vector<Stripe> chosen;
    // A floor narrower than one stripe has to leave here, because the clamp below needs a low
    // bound no greater than its high bound.
    if (width <= 0 || count <= 0 || last - width + 1 < first) return chosen;
    chosen.push_back({std::clamp(hero_col - width / 2, first, last - width + 1), width});
    while (static_cast<int>(chosen.size()) < count) {
        std::vector<int> candidates;
        // With columns 0 to 19, width 3 and a first stripe at 9, starts must be at least 6 away: 0
        // to 3 or 15 to 17. Each is then tried on a copy of the list and dropped if the longest
        // open run falls under min_safe.
        for (int s = first; s <= last - width + 1; ++s) {
            const bool apart =
                std::all_of(chosen.begin(), chosen.end(), [&](const Stripe& c) { return std::abs(s - c.first) >= 2 * width; });
            if (!apart) continue;
            std::vector<Stripe> with = chosen;
            with.push_back({s, width});
            if (longest_safe_run(first, last, with) >= min_safe) candidates.push_back(s);
        }
        // The result may hold fewer stripes than asked for. Leaving here also keeps the modulo
        // below from dividing by zero.
        if (candidates.empty()) break;
        chosen.push_back({candidates[rng.next_u32() % candidates.size()], width});
    }
    return chosen;
}

std::vector<int> Goma::choose_shaving_cols(int first, int last, int count, int hole, Rng& rng) {
    const int n = last - first + 1;
    // For columns 0 to 9 and a hole of 3, span is 8 and the hole starts at 0 to 7, always fully on
    // the floor. A hole as wide as the floor or wider gives a span of 1, covers every column and
    // leaves the pool empty.
    const int span = std::max(1, n - hole + 1);
    const int hole_start = first + static_cast<int>(rng.next_u32() % static_cast<uint32_t>(span));
    std::vector<int> pool;
    for (int c = first; c <= last; ++c)
        if (c < hole_start || c >= hole_start + hole) pool.push_back(c);
    // A Fisher-Yates shuffle from the last index down to 1; an empty pool skips it. Cutting the
    // shuffled pool to count then gives a random subset, and a count beyond the pool keeps it all.
    for (size_t i = pool.size(); i-- > 1;) std::swap(pool[i], pool[rng.next_u32() % (i + 1)]);
    if (count >= 0 && static_cast<size_t>(count) < pool.size()) pool.resize(static_cast<size_t>(count));
    if (count < 0) pool.clear();
    std::sort(pool.begin(), pool.end());
    return pool;
}

std::string Goma::pose_key() const {
    // The pattern pointer is tested before the casts below read it. Stages without a pose of their
    // own, such as the bump, show the idle sprite.
    if (!alive() || mode != Mode::FIGHTING || !pattern) return "goma/idle";
    if (const auto* c = dynamic_cast<const GomaCharge*>(pattern.get())) {
        if (c->state == GomaCharge::S::RETREAT) return "goma/prep";
        if (c->state == GomaCharge::S::CHARGE) return "goma/charge";
        return "goma/idle";
    }
    if (const auto* e = dynamic_cast<const GomaErase*>(pattern.get())) {
        if (e->state == GomaErase::S::CROUCH) return "goma/prep";
        if (e->state == GomaErase::S::AIR) return "goma/jump";
        if (e->state == GomaErase::S::SETTLE) return "goma/slam";
        return "goma/idle";
    }
    if (const auto* v = dynamic_cast<const GomaShavings*>(pattern.get())) return v->is_done() ? "goma/idle" : "goma/prep";
    return "goma/idle";
}

void Goma::update_visual() {
    EnemyBase::update_visual();
    if (!sprite) return;
    set_sprite(pose_key());
    const float s = ART_SCALE * sprite_scale;
    // Facing right mirrors the art. A squash of 1 takes 35 percent off the height, and 0.5 leaves
    // 82.5 percent.
    sprite->set_scale(Vec2{facing == 1 ? -s : s, s * (1.0f - 0.35f * squash)});
    float dx = 0.0f;
    // A sine with a period of about 70 ms, reaching 1.8 pixels to either side at full shake.
    if (shake_amount > 0.0f && !reduce_motion()) dx = static_cast<float>(std::sin(uptime_ms() * 0.09)) * 1.8f * shake_amount;
    sprite->set_position(Vec2{dx, size.y / 2.0f});
}

float Goma::sprite_height() const {
    // Falls back to the body's height when there is no sprite to measure, so draw() still gets a
    // usable size.
    if (sprite_key.empty() || !sprites().has(sprite_key)) return size.y;
    return sprites().base_size(sprite_key).y * sprite_scale;
}

float Goma::sprite_half_width() const {
    if (sprite_key.empty() || !sprites().has(sprite_key)) return size.x / 2.0f;
    return sprites().base_size(sprite_key).x * sprite_scale / 2.0f;
}

void Goma::draw(Canvas& canvas) {
    if (!alive()) return;
    const float sh = sprite_height();
    const float w = std::max(size.x / 2.0f, sprite_half_width());
    // Measured up from the body's bottom edge: with a 32-pixel body and a 48-pixel sprite, 16 - 48
    // puts the top at -32.
    const float top = size.y / 2.0f - sh;
    if (mode == Mode::PRESENTING || mode == Mode::PHASE_CHANGE) {
        const Vec2 c{0.0f, top + sh / 2.0f};
        for (int i = 0; i < 18; ++i) {
            // One dot every 20 degrees, on an ellipse 5 pixels outside the sprite.
            const float a = TAU * static_cast<float>(i) / 18.0f;
            canvas.draw_circle(c + Vec2{std::cos(a) * (w + 5.0f), std::sin(a) * (sh / 2.0f + 5.0f)}, 1.3f, DOT_COLOR, 8);
        }
    }
    if (stunned) draw_stun_stars(canvas, top, 12.0f, 2.0f, DOT_COLOR);
}

void Goma::after_reset() {
    stunned = false;
    squash = 0.0f;
    shake_amount = 0.0f;
    if (room) room->restore_all_erased();
    if (SceneTree* t = tree())
        for (const char* group : {MARKS_GROUP, Viruta::GROUP})
            for (Node* n : t->nodes_in_group(group)) n->queue_free();
    // A reset in the middle of a jump would otherwise leave the body in the air; x is kept as it
    // is.
    set_global_position(Vec2{global_position().x, rest_y()});
}

}  // namespace kelvo
