#pragma once
// Bosses in a headless level: the enemies' fixture (recording services and feedback, a hero box that
// stays where it is put) with the boss classes registered, and a stub boss whose patterns write what
// the boss does with them into the shared event list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/arena_boss.h"
#include "game/bosses/pattern.h"
#include "game/records/boss_data.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace kelvo::test {

// A pattern that runs `length` seconds ("enter <id>", "exit <id>" into the events) and hurts from
// `hurt_from` on.
class StubPattern : public Pattern {
public:
    StubPattern(std::string id, std::vector<std::string>& events, float length, float hurt_from,
                std::function<void(BossBase&)> during_tick = {})
        : Pattern(std::move(id)), events_(events), length_(length), hurt_from_(hurt_from), during_tick_(std::move(during_tick)) {}
    void enter(BossBase&) override { events_.push_back("enter " + id); }
    void tick(BossBase& boss, float dt) override {
        t_ += dt;
        hurts = t_ >= hurt_from_;
        if (during_tick_) during_tick_(boss);
    }
    bool is_done() const override { return t_ >= length_; }
    void exit(BossBase&) override {
        hurts = false;
        events_.push_back("exit " + id);
    }

private:
    std::vector<std::string>& events_;
    float length_;
    float hurt_from_;
    std::function<void(BossBase&)> during_tick_;
    float t_ = 0.0f;
};

// An arena boss that knows the ids in `known` and makes stub patterns for them.
class StubBoss : public ArenaBoss {
public:
    explicit StubBoss(std::vector<std::string>& events) : ArenaBoss("StubBoss"), events_(events) {}

    std::vector<std::string> known{"a", "b", "c"};
    // The kind's own record, when a test gives one.
    std::shared_ptr<const BossData> own;
    float pattern_length = 1.0f;
    float hurt_from = 0.5f;
    // Run inside every pattern tick.
    std::function<void(BossBase&)> during_tick;
    std::vector<std::string> cleanup{"stub_shots"};

    float mode_time_left_for_test() const { return recover_left(); }

protected:
    std::shared_ptr<const BossData> default_data() const override { return own ? own : ArenaBoss::default_data(); }
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override {
        for (const std::string& k : known)
            if (k == id) return std::make_unique<StubPattern>(id, events_, pattern_length, hurt_from, during_tick);
        return nullptr;
    }
    std::vector<std::string> pattern_ids() const override { return known; }
    std::vector<std::string> cleanup_groups() const override { return cleanup; }
    void on_stunned() override {
        events_.push_back("stunned");
        ArenaBoss::on_stunned();
    }

private:
    std::vector<std::string>& events_;
};

class BossTest : public EnemyTest {
protected:
    BossTest();

public:
    // The template painting's definition and boss record, as the tests keep them.
    static std::string fixture_path(const std::string& name);

protected:
    static CuadroRegistry::DefPtr ejemplo_def();
    // A room of the template painting from rows (door 'B', boss 'J', enemy 'e'), at level x
    // `origin_x`; `before_entry` sees it built but not yet in the level.
    LevelRoom* add_ejemplo_room(const RoomRows& rows, float origin_x = 0.0f,
                                const std::function<void(LevelRoom&)>& before_entry = {});
    // The arena of the fight: a floor on row 20 of a room 40 by 22, walls at columns 0 and 39, the
    // door at column 3 over rows 17 to 19, the boss at column 30 and `extra` cells last.
    static RoomRows arena_rows(std::initializer_list<std::pair<Cell, char>> extra = {});

    // A record of `max_health` with one phase per (fraction, ids).
    static std::shared_ptr<BossData> record(int max_health, std::vector<BossPhase> phases);
    // A copy of kind D's packaged record, for a test to change.
    template <class D>
    static std::shared_ptr<D> packaged_copy() {
        return std::make_shared<D>(*load_boss_record<D>(std::string(KELVO_SOURCE_ROOT) + "/" + D::PACKAGED));
    }
    // A stub boss with `data` in the world at `at`, on an arena from x 0 to 640 with its floor at
    // y 320, entered and stepped once. The hero waits far away.
    StubBoss* add_stub(std::shared_ptr<const BossData> data, Vec2 at = Vec2{320.0f, 300.0f});
    // Begins the fight and steps through the presentation (and, with `first_pattern`, up to the
    // first pattern's start).
    void fight(BossBase& boss, bool first_pattern = false);
    // A hit of `damage` with `pigment`.
    static HitInfo pigment_hit(int damage, const std::string& pigment);
    // Direct children of `parent` of type T.
    template <class T>
    static size_t children_of(Node& parent) {
        size_t n = 0;
        for (const auto& c : parent.children()) n += dynamic_cast<T*>(c.get()) ? 1 : 0;
        return n;
    }
    // The events recorded since the list held `mark` of them.
    std::vector<std::string> events_since(size_t mark) const {
        return std::vector<std::string>(events.begin() + static_cast<long>(mark), events.end());
    }
};

}  // namespace kelvo::test
