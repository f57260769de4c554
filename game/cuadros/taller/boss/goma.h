#pragma once
// Goma, "La Goma": the workshop's boss, a rubber eraser that charges across the floor, jumps and
// erases stripes of it, and shakes shavings down from the ceiling. It keeps its own arena, whose
// walls its body may touch, picks its sprite from the state of its pattern each step and draws its
// own presentation ring and daze stars.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/rng.h"
#include "game/bosses/boss_base.h"
#include "game/cuadros/taller/boss/goma_data.h"
#include "game/levels/level_room.h"

namespace kelvo {

class Goma : public BossBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/taller/boss/goma";
    static constexpr const char* MARKS_GROUP = "stripe_marks";
    static constexpr float COLUMN = 16.0f;
    // The art is drawn at three times its size on screen.
    static constexpr float ART_SCALE = 0.3333f;
    static constexpr Color DOT_COLOR = Color::from_rgba8(0xff, 0xe9, 0xa0);

    // A stripe of erased floor: its first column and its width in columns.
    using Stripe = std::pair<int, int>;

    Goma();

    LevelRoom* room = nullptr;
    float arena_left = 0.0f;
    float arena_right = 0.0f;
    float floor_top = 0.0f;
    float ceiling_y = 0.0f;
    int facing = -1;
    // Set by the patterns: the sprite's squash toward its feet and its sideways trembling, 0 to 1.
    float squash = 0.0f;
    float shake_amount = 0.0f;
    // Dazed after a charge hits the wall; only drawn.
    bool stunned = false;
    std::shared_ptr<const GomaData> gd;

    void setup_arena(LevelRoom& room, float left, float right, float floor_y, float ceiling_y) override;
    float rest_y() const { return floor_top - size.y / 2.0f; }
    float half_width() const { return size.x / 2.0f; }
    float min_x() const { return arena_left + half_width(); }
    float max_x() const { return arena_right - half_width(); }
    std::pair<int, int> floor_cols() const;
    int col_of_x(float x) const;
    float col_center_x(int column) const { return room_x() + COLUMN * static_cast<float>(column) + COLUMN / 2.0f; }
    int floor_row() const;
    std::vector<Cell> cells_of_columns(int first_column, int width) const;
    // The sprite the current state shows.
    std::string pose_key() const;

    // The most consecutive columns of first..last no stripe covers.
    static int longest_safe_run(int first, int last, const std::vector<Stripe>& stripes);
    // Stripes to erase: the first centred on the hero's column, the others at least a stripe's width
    // apart from every chosen one and leaving a safe run of `min_safe` columns.
    static std::vector<Stripe> choose_stripes(int first, int last, int hero_col, Rng& rng, int width = 3, int count = 2,
                                              int min_safe = 4);
    // Ascending columns for `count` shavings over first..last, none inside a hole of `hole` columns.
    static std::vector<int> choose_shaving_cols(int first, int last, int count, int hole, Rng& rng);

    void draw(Canvas& canvas) override;

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override;
    void setup() override;
    void update_visual() override;
    void after_reset() override;

private:
    float room_x() const;
    float room_y() const;
    float sprite_height() const;
    float sprite_half_width() const;
};

}  // namespace kelvo
