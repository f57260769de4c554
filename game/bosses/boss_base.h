#pragma once
// BossBase: the base of every boss. An enemy that waits until its encounter begins the fight,
// presents itself, then runs one pattern after another, drawn from its current phase's list with the
// room-seeded pattern generator. Its phase rises as health falls; a hit with a pigment it is weak to
// counts more, shows a marker and may stun it; its defeat is announced; a reset puts it back as it
// was before the fight (all but the generator's state and the weakness map).
//
// The record is checked when the boss takes it: a record without phases, with phases out of
// falling order or with pattern ids the kind does not know gets one Spanish line naming the file;
// unknown ids are dropped and a phase left empty takes the patterns of the phase before it, or of the
// kind's own record. A boss that still finds nothing to run logs once per fight.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/core/signal.h"
#include "game/bosses/pattern.h"
#include "game/enemies/enemy_base.h"
#include "game/levels/room_boss.h"
#include "game/paint_kit/uptime_clock.h"
#include "game/records/boss_data.h"

namespace kelvo {

class BossBase : public EnemyBase, public RoomBoss {
public:
    enum class Mode { WAITING, PRESENTING, FIGHTING, PHASE_CHANGE, DEFEATED };

    static constexpr const char* GROUP = "bosses";
    static constexpr const char* TELEGRAPHED_GROUP = "telegraphed";
    static constexpr float FIRST_PATTERN_DELAY = 0.6f;
    static constexpr float AFTER_PHASE_DELAY = 0.5f;
    static constexpr float WEAK_MARKER_TIME = 0.7f;
    static constexpr float PHASE_SHAKE = 3.0f;
    static constexpr Color DEATH_COLOR = Color::from_rgba8(0xe8, 0x7a, 0xa0);
    static constexpr float DEATH_SPLASH_LIFE = 0.8f;
    static constexpr Color MARKER_FILL = Color::from_rgba8(0xff, 0xf0, 0xa0);
    static constexpr Color MARKER_INK = Color::from_rgba8(0x2a, 0x10, 0x20);
    // The marker's fixed multiplier; a boss weak by another factor draws its own marker.
    static constexpr const char* MARKER_TEXT = "\u00d73";
    // After a blow of its body the body spares the hero until the hero has been out of it (for at
    // most this long): a hero knocked inside it against a wall walks out before it can hurt again.
    static constexpr float BODY_GRACE_MAX = 2.5f;
    // How far behind the hero a blow of the body looks for a wall, or the end of the floor under a
    // standing hero, before pushing it that way: about the length of the knockback, plus the body's
    // own width (a charging body comes to rest against that wall with the hero inside it).
    static constexpr float PIN_REACH = 40.0f;

    explicit BossBase(std::string name = "Boss");
    ~BossBase() override;

    // --- given before entering the tree ---
    // The tuning record; when unset on entering the tree the kind's own (default_data) is taken.
    std::shared_ptr<const BossData> boss_data;
    // Every random choice of the boss and its patterns; seeded by the room.
    Rng pattern_rng;

    // --- state ---
    Mode mode = Mode::WAITING;
    // Index into `phases`; only rises during a fight.
    int phase_index = 0;
    // The phases the boss fights with: the record's, checked as it was taken.
    std::vector<BossPhase> phases;
    std::unique_ptr<Pattern> pattern;
    // Where a reset puts the boss: its place at the arena set-up or on entering the tree, the later.
    Vec2 home;
    std::string last_pattern_id;
    int repeat_count = 0;
    // Read at every hit; a kind may swap it mid-fight and a reset leaves it.
    std::map<std::string, float, std::less<>> weakness;
    float stun_t = 0.0f;
    float weak_marker_t = 0.0f;

    Signal<> presentation_started;
    Signal<> fight_started;
    Signal<int> phase_changed;
    Signal<int, int> health_changed;
    Signal<BossBase*> defeated;
    Signal<const HitInfo&> weakness_hit;

    // --- the fight, from outside ---
    // From WAITING only: the presentation, then the fight.
    void begin_fight();
    // Back to how it was before the fight.
    void reset();
    // Exits and drops the current pattern, if any.
    void abort_pattern();
    // The next id of the current phase; "" when it has none.
    std::string choose_pattern_id();
    // Makes, enters and announces the pattern `id`; a kind that extends it calls the base first.
    virtual void start_pattern(const std::string& id);
    // The marker of a weakness hit at `point` (own coordinates) while it shows.
    virtual void draw_weakness_marker(Canvas& canvas, Vec2 point) const;
    // The three stars circling over a stunned boss, `top` px from its centre, on an ellipse `radius`
    // wide: they turn on the wall clock, and hold still under reduced motion.
    void draw_stun_stars(Canvas& canvas, float top, float radius, float dot, Color color) const;
    // The phase index for `hp` out of the maximum: the last phase whose threshold lies strictly above.
    int phase_for_health(int hp) const;
    // A world point in the boss's own drawing space.
    Vec2 to_local_point(Vec2 world) const { return world - global_position(); }
    bool is_stunned() const { return stun_t > 0.0f; }
    // Whether the player asked for reduced motion: patterns hold their moving marks still.
    bool motion_reduced() const { return reduce_motion(); }
    // The wall clock that trembles, spins and flickers follow, which slow motion and hit stops leave
    // running; tests pin it.
    UptimeClock clock;
    double uptime_ms() const { return static_cast<double>(clock.msec(this)); }
    // Seconds of recovery left before the next pattern.
    float recover_left() const { return recover_t_; }
    // Seconds the body still spares the hero it last hit while the hero stays in it (0: none).
    float body_grace_left() const { return body_grace_; }

    // --- the enemy and room contracts ---
    bool can_be_hurt() const override { return mode == Mode::FIGHTING; }
    bool contact_active() const override;
    int damage_for(const HitInfo& hit) const override;
    bool take_hit(const HitInfo& hit) override;
    void die() override;
    float boss_height() const override { return size.y; }
    // A boss outside an arena takes its current place as home.
    void setup_arena(LevelRoom& room, float left, float right, float floor_y, float ceiling_y) override;
    std::string boss_id() const override;
    std::string reward_pigment() const override;
    void placed(LevelRoom& room, const Placement& placement) override;

    // The weakness multiplier of a pigment (1.0 when not listed).
    float multiplier_for(const std::string& pigment) const;

    // For checking the kind against its records: the ids it accepts in a record, and whether it
    // really makes a pattern for one (the pattern is made and dropped, never entered).
    std::vector<std::string> known_pattern_ids() const;
    bool can_make_pattern(const std::string& id);

protected:
    // The kind's own record; the base's has the defaults and no phases.
    virtual std::shared_ptr<const BossData> default_data() const;
    // A new pattern for an id the kind knows; null for any other.
    virtual std::unique_ptr<Pattern> make_pattern(const std::string& id);
    // Every id make_pattern knows, for checking records.
    virtual std::vector<std::string> pattern_ids() const { return {}; }
    // The mode machine; a kind calls the base first.
    void tick(float dt) override;
    void setup() override;
    // When a stun begins, after the pattern was dropped.
    virtual void on_stunned() {}
    // The body's blow, pushing the hero away from the boss unless a wall or a drop lies right behind
    // it; then the hero is pushed past the boss instead, and the body spares it until it is out.
    void check_contact() override;
    // At the end of a reset, before health_changed.
    virtual void after_reset() {}
    // The record's name in log lines.
    std::string record_name() const;

private:
    void take_record();
    // The record is the defaults that stand in for a file that could not be read.
    bool record_lost() const;
    void fight_step(float dt);
    // A wall within PIN_REACH and the body's width on `side` of the hero (or, while it stands, no
    // floor there).
    bool pressed_against(const LevelHero& hero, int side) const;
    void try_stun();

    float mode_t_ = 0.0f;
    float recover_t_ = 0.0f;
    float stun_cd_ = 0.0f;
    float body_grace_ = 0.0f;
    // Set while the current pattern ticks; a pattern dropped then waits in retired_.
    bool ticking_ = false;
    std::unique_ptr<Pattern> retired_;
    // The fight has already said that it finds no pattern to run.
    bool told_no_pattern_ = false;
    // The painting's boss id and pigment, for a boss whose file could not be read.
    std::string painting_boss_id_;
    std::string painting_reward_;
};

}  // namespace kelvo
