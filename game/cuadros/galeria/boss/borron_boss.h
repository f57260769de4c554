#pragma once
// BorronBoss, "Difuso": the gallery's final boss, an ink blot in three forms, one per phase of its
// record, each with its own body, poses and resting height; in the third it floats and bobs. One
// pigment at a time is its weakness, shown by an emblem above it with the pigment's icon, colour and
// name; that pigment walks the registry's order every few patterns and at every change of form.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/core/signal.h"
#include "game/bosses/arena_boss.h"
#include "game/cuadros/galeria/boss/borron_data.h"
#include "game/ui/world_labels.h"

namespace kelvo {

class Pigments;

class BorronBoss : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/galeria/boss/borron";
    // Groups of everything the patterns leave on the field.
    static constexpr const char* FX_GROUP = "borron_fx";
    static constexpr const char* WAVES_GROUP = "enemy_waves";
    // The third form's centre floats this far above the floor and bobs by BOB px.
    static constexpr float FLOAT_HEIGHT = 108.0f;
    static constexpr float BOB = 8.0f;
    static constexpr float BOB_RATE = 2.6f;
    // The weakness marker of a doubled hit.
    static constexpr const char* MARKER_TEXT = "\u00d72";
    // The pool when the registry holds nothing but the paint gun.
    static constexpr const char* FALLBACK_POOL[] = {"trazo_carbon", "lavado"};

    BorronBoss();

    // The pigment records the weakness reads; the game's packaged ones when left unset on entry.
    const Pigments* pigments = nullptr;
    // The record as a BorronData; set on entry.
    std::shared_ptr<const BorronData> bd;
    std::string active_weakness = "trazo_carbon";
    std::vector<std::string> weakness_pool;
    int weakness_index = 0;
    int patterns_since_rotation = 0;
    float float_clock = 0.0f;

    // Told for tools; nothing in the game listens.
    Signal<int> form_changed;
    Signal<const std::string&> active_weakness_changed;

    // Moves the weakness to the next pigment of the pool.
    void rotate_weakness();
    // Makes pool entry `index` (wrapped) the weakness; nothing with an empty pool.
    void apply_weakness_index(int index);
    // The weakness factor of the record (2.0 without a BorronData).
    float weakness_multiplier() const;
    // The record's tuning, or the defaults when the record is not a BorronData.
    const BorronData& tuning() const;
    // Level x of the room's left edge (0 without a room).
    float room_left() const { return room_x(); }

    // Ascending columns of an eruption over first..last: the hero's column (kept one inside each
    // end) and up to count - 1 odd-placed others, none in the safe gap beside the hero nor closer
    // than 3 columns to it. With fewer than three columns, the hero's column alone.
    static std::vector<int> choose_column_slots(int first, int last, int count, int safe_gap, int hero_col, Rng& rng);

    float rest_y() const override;
    void start_pattern(const std::string& id) override;
    void die() override;
    void draw(Canvas& canvas) override;
    void exit_tree() override;
    void draw_weakness_marker(Canvas& canvas, Vec2 point) const override;

    // The idle and hurt poses of the current form.
    std::string idle_pose() const override;
    std::string hurt_pose() const;

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override;
    std::vector<std::string> pose_keys() const override;
    std::vector<std::string> cleanup_groups() const override;
    void on_stunned() override { set_pose(hurt_pose()); }
    void after_reset() override;
    void setup() override;
    void tick(float dt) override;

private:
    void build_pool();
    void change_form(int index);
    void free_hazards();
    void draw_emblem(Canvas& canvas) const;
    void draw_x2_marker(Canvas& canvas, Vec2 point) const;

    Connection phase_link_;
    // Where the framework's drawing asked for the marker this frame: it is drawn there after the
    // emblem, whose icon box would otherwise hide it.
    mutable std::optional<Vec2> marker_at_;
    // The weakness label as last drawn, for the level's WorldLabels.
    mutable std::optional<WorldLabels::Label> weak_label_;
    void show_weakness_label();
    bool drawing_ = false;
};

}  // namespace kelvo
