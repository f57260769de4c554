#pragma once
// Checkpoint: a flag on a pole. The hero finds it with its own overlap query on the checkpoint
// layer, moves its respawn point here and calls mark_reached; the flag then lights up for the
// life of its room (a rebuilt room has fresh, unlit checkpoints).

#include "engine/physics/area_2d.h"
#include "game/levels/level_services.h"
#include "game/levels/player_contacts.h"
#include "game/levels/rewindable.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class Checkpoint : public Area2D, public RoomPlaced, public CheckpointContact, public Rewindable {
public:
    // The game as this prop reaches it (progress, sound); set when a room places it.
    LevelServicesPtr services = LevelServices::none();
    static constexpr const char* GROUP = "checkpoints";
    static constexpr Vec2 DEFAULT_SIZE{24.0f, 48.0f};

    Checkpoint();

    // The first call lights the flag and plays "checkpoint"; later calls do nothing.
    void mark_reached() override;
    // Touched by the hero in this room's life.
    bool reached() const override { return reached_; }
    // The area's box, centred on the checkpoint.
    Vec2 size() const override { return size_; }
    void set_size(Vec2 s);
    // Where a body `height` tall stands to have its feet at the pole's foot (level coordinates).
    Vec2 respawn_point(float height) const;

    // Whether the flag is lit.
    void save_state(RewindTape& tape) const override { tape.put(reached_); }
    void load_state(RewindTape::Reader& in) override;

    void placed(LevelRoom& room, const Placement& placement) override;
    void draw(Canvas& canvas) override;

private:
    Vec2 size_ = DEFAULT_SIZE;
    bool reached_ = false;
};

}  // namespace kelvo
