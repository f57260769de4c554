// Combat and hero feedback in a real window, through the oil post-process: the hero walks to a
// checkpoint (its aura bursts gold), stands among life drops with their auras, jumps and lands
// (dust), turns and shoots the wall (muzzle flash, wall sparks), charges (the glow and its motes),
// then strikes the workshop's blots: a light hit, a strong one, a boss's hit with the screen flash,
// deaths with their bursts and a boss's death, and the stains they leave on the floor and the wall.
// Everything is seen twice, the second time under reduced motion ("_calma" shots). The shots are
// saved to the folder given as the first argument; exit code 0 once all are saved.

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_data.h"
#include "game/core/hit_info.h"
#include "game/core/scripted_input.h"
#include "game/core/settings.h"
#include "game/enemies/enemy_base.h"
#include "game/fx/juice/impact_spark.h"
#include "game/fx/juice/juice_fx.h"
#include "game/fx/oil/oil_post.h"
#include "game/levels/level_room.h"
#include "game/levels/level_services.h"
#include "game/player/player.h"
#include "game/props/checkpoint.h"
#include "game/records/cuadro_registry.h"
#include "tests/e2e/scripted_hero.h"
#include "tests/e2e/tours.h"
#include "tests/e2e/window_tour.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 90;
// A stage that waits for its moment longer than this takes its shot all the same.
constexpr int STAGE_PATIENCE = 150;

// A room of 40 by 22 cells: the hero at the left, a checkpoint, two life drops on a ledge, and
// four blots on the floor, the last against the right wall.
RoomRows tour_rows() {
    RoomRows rows(22, std::string(40, '.'));
    rows[0] = rows[20] = rows[21] = std::string(40, '#');
    for (int row = 1; row < 20; ++row) rows[static_cast<size_t>(row)][0] = rows[static_cast<size_t>(row)][39] = '#';
    rows[19][7] = 'C';
    rows[16] = "#..........h.H.........................#";
    rows[17] = "#.........#####........................#";
    rows[19][20] = rows[19][25] = rows[19][30] = rows[19][38] = 'm';
    return rows;
}

class JuiceTour : public test::WindowTour {
public:
    explicit JuiceTour(std::string out) : WindowTour("RecorridoJugo", std::move(out), TIMEOUT_FRAMES) {}

    void ready() override {
        post_ = add_child(std::make_unique<OilPost>(OilPost::game_sources(GameData::of(this))));
        post_->set_grade(CuadroRegistry::INTRO_ID);
        auto p = test::make_scripted_hero(input_);
        hero_ = post_->world()->add_child(std::move(p));
        hero_->shot_fired.connect(this, [this](int) { shot_seen_ = true; });
        build_room();
    }

    void physics_process(double /*dt*/) override {
        if (!hero_ || !room_) return;
        ++frame_;
        input_->release_all();
        ++t_;
        drive();
        input_->begin_frame();
    }

private:
    void build_room() {
        if (room_) room_->free_now();
        hero_->set_position(Vec2{40.0f, 300.0f});
        hero_->checkpoint = Vec2{40.0f, 300.0f};
        hero_->facing = 1;
        const GameData* game = GameData::of(this);
        auto room = std::make_unique<LevelRoom>("SalaJugo");
        room->game = GameData::of(this);
        room->services = std::make_shared<TreeLevelServices>(*tree());
        room->cuadro_def = game ? game->cuadros().get_def(CuadroRegistry::INTRO_ID) : nullptr;
        room->setup(tour_rows(), "sala_jugo.txt", hero_);
        room_ = post_->world()->add_child(std::move(room));
        post_->world()->move_child(hero_, static_cast<int>(post_->world()->children().size()) - 1);
        blots_.clear();
        for (const auto& e : room_->enemies)
            if (auto* enemy = dynamic_cast<EnemyBase*>(e.get())) {
                enemy->contact_damage = 0;
                // They stand still to be pictured.
                enemy->set_process_mode(ProcessMode::Disabled);
                blots_.emplace_back(enemy);
            }
        if (blots_.size() < 4) {
            std::printf("tour: the blots are missing (%zu)\n", blots_.size());
            tree()->quit(2);
        }
    }

    std::string name(const char* base) const { return std::string(base) + (calm_ ? "_calma" : "") + ".png"; }

    void take(const char* base) {
        names_.push_back(name(base));
        request(names_.back().c_str());
        ++stage_;
        t_ = 0;
    }

    bool wall_spark_seen() const {
        for (const Node* host : {static_cast<const Node*>(post_->world()), static_cast<const Node*>(room_)})
            for (const auto& c : host->children())
                if (auto* s = dynamic_cast<const ImpactSpark*>(c.get()); s && s->mode == ImpactSpark::Mode::WALL) return true;
        return false;
    }

    EnemyBase* blot(size_t i) const { return i < blots_.size() ? blots_[i].get() : nullptr; }

    HitInfo hit(const std::string& kind, int damage, int combo) const {
        HitInfo h;
        h.kind = kind;
        h.damage = damage;
        h.combo_index = combo;
        h.source = WeakRef<Node>(hero_);
        h.direction = 1.0f;
        return h;
    }

    void drive() {
        if (shot_pending()) return;
        const bool late = t_ > STAGE_PATIENCE;
        auto* checkpoint = room_->checkpoints.empty() ? nullptr : dynamic_cast<Checkpoint*>(room_->checkpoints[0].get());
        switch (stage_) {
            case 0:  // to the checkpoint; its aura turns gold with a burst
                input_->hold("move_right");
                if ((checkpoint && checkpoint->reached()) || late) {
                    wait_ = 3;
                    ++stage_;
                }
                break;
            case 1:
                if (--wait_ <= 0) take("bandera");
                break;
            case 2:  // standing below the life drops, a moment later
                if (t_ < 40) input_->hold("move_right");
                if (t_ == 70) take("auras");
                break;
            case 3:  // a jump and the landing dust
                if (t_ > 2 && t_ < 14) input_->hold("jump");
                if (!hero_->on_floor()) airborne_ = true;
                if ((airborne_ && hero_->on_floor()) || late) {
                    airborne_ = false;
                    take("polvo");
                }
                break;
            case 4:  // turns to the left wall and shoots: the muzzle flash
                if (t_ < 6) input_->hold("move_left");
                if (t_ == 10) {
                    shot_seen_ = false;
                    input_->tap("shoot");
                }
                if ((t_ > 10 && shot_seen_) || late) take("disparo");
                break;
            case 5:  // the shot strikes the wall
                if (wall_spark_seen() || late) take("impacto");
                break;
            case 6:  // holding the trigger: the charge glow, the motes streaming in
                input_->hold("shoot");
                if (t_ == 75) take("carga");
                break;
            case 7:  // the charged shot leaves toward the left wall; then the hero faces the blots again
                if (t_ > 60 && t_ < 63) input_->hold("move_right");
                if (t_ == 80) {
                    if (EnemyBase* a = blot(0)) a->take_hit(hit("drop", 0, 0));
                    if (EnemyBase* b = blot(1)) b->take_hit(hit("melee", 0, 3));
                }
                if (t_ == 82) take("golpe");
                break;
            case 8:  // the same strong hit as a boss takes it, with the screen flash
                if (t_ == 10)
                    if (EnemyBase* c = blot(2)) JuiceFx::on_enemy_hit(c, hit("shot2", 3, 0), true);
                if (t_ == 10) take("jefe_golpe");  // while the short flash is at its brightest
                break;
            case 9:  // two deaths: bursts and splatter
                if (t_ == 30) {
                    for (size_t i : {size_t{0}, size_t{1}})
                        if (EnemyBase* e = blot(i)) e->take_hit(hit("melee", 99, 1));
                }
                if (t_ == 33) take("muerte");
                break;
            case 10:  // a boss's death, against the wall, with its flash
                if (t_ == 30)
                    if (EnemyBase* d = blot(3))
                        JuiceFx::on_enemy_died(d, Color::from_rgba8(0xe0, 0x4a, 0x6a), room_->solid_probe(), true);
                if (t_ == 33) take("jefe_muerte");
                break;
            case 11:  // what stays: the stains
                if (t_ == 60) take("manchas");
                break;
            case 12:
                if (!calm_) {
                    calm_ = true;
                    if (Settings* s = Settings::of(this)) s->set_reduce_motion(true);
                    build_room();
                    stage_ = 0;
                    t_ = 0;
                } else if (t_ > 10) {
                    std::printf("tour: all shots saved\n");
                    std::fflush(stdout);
                    tree()->quit(0);
                }
                break;
            default:
                break;
        }
    }

    OilPost* post_ = nullptr;
    Player* hero_ = nullptr;
    LevelRoom* room_ = nullptr;
    ScriptedInput* input_ = nullptr;
    std::vector<WeakRef<EnemyBase>> blots_;
    std::deque<std::string> names_;
    int stage_ = 0, t_ = 0, wait_ = 0;
    bool calm_ = false, airborne_ = false, shot_seen_ = false;
};

}  // namespace
}  // namespace kelvo

int run_juice_tour(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::JuiceTour>(argc, argv); }
