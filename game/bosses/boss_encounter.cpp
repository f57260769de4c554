/*
 * Ties hero, boss and door together through weak references and signals. A physics step polls the
 * hero's x and calls start; from then on the two signals connected in setup decide how the fight
 * ends. Both endings give back the checkpoint saved at the start and open the door, but only the
 * defeat sets done, so a death leaves the trigger armed.
 */
#include "game/bosses/boss_encounter.h"

#include <memory>

#include "game/bosses/boss_base.h"
#include "game/bosses/boss_door.h"

namespace kelvo {

BossEncounter::BossEncounter() : Node("BossEncounter") {}

void BossEncounter::setup(LevelHero* hero, Node* boss_node, Node* door_node) {
    player = WeakRef<LevelHero>(hero);
    boss = WeakRef<BossBase>(dynamic_cast<BossBase*>(boss_node));
    door = WeakRef<BossDoor>(dynamic_cast<BossDoor*>(door_node));
    if (BossBase* b = boss.get()) b->defeated.connect(this, [this](BossBase*) { on_boss_defeated(); });
    if (hero) hero->died.connect(this, [this] { on_player_died(); });
}

void BossEncounter::physics_process(double /*dt*/) {
    if (active || done) return;
    const LevelHero* hero = player.get();
    if (hero && hero->global_position().x > trigger_x) start();
}

void BossEncounter::start() {
    if (active || done) return;
    active = true;
    const uint64_t serial = ++start_serial_;
    if (LevelHero* hero = player.get()) {
        saved_checkpoint_ = hero->checkpoint;
        hero->checkpoint = entry_point;
    }
    if (BossDoor* d = door.get()) d->close();
    BossBase* b = boss.get();
    // Without a hook the fight begins here, before the camera callback and the started signal.
    if (!intro_hook && b) b->begin_fight();
    if (camera_region_cb) camera_region_cb(camera_region);
    started.emit();
    if (!intro_hook) return;
    WeakRef<BossEncounter> self(this);
    // Shared, so copies of the callback spend the same single use.
    auto used = std::make_shared<bool>(false);
    intro_hook(b, [self, serial, used] {
        if (*used) return;
        *used = true;
        BossEncounter* enc = self.get();
        // A callback from the first start holds serial 1; after a death and a new start the count
        // is 2, so it is refused.
        if (!enc || !enc->active || enc->done || enc->start_serial_ != serial) return;
        if (BossBase* target = enc->boss.get()) target->begin_fight();
    });
}

void BossEncounter::on_player_died() {
    if (!active || done) return;
    if (LevelHero* hero = player.get()) hero->checkpoint = saved_checkpoint_;
    active = false;
    if (BossDoor* d = door.get()) d->open();
    if (BossBase* b = boss.get()) b->reset();
    if (camera_region_cb) camera_region_cb(Rect2{});
    reset_done.emit();
}

void BossEncounter::on_boss_defeated() {
    if (done) return;
    // Set first, so a death of the hero from here on is ignored by on_player_died.
    done = true;
    active = false;
    if (LevelHero* hero = player.get()) hero->checkpoint = saved_checkpoint_;
    if (BossDoor* d = door.get()) d->open();
    cleared.emit();
}

}  // namespace kelvo
