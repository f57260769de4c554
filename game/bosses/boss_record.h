#pragma once
// A boss kind's record as the game holds it: read once from the packaged data with the other records
// (the boss records of GameData), so every rebuild of a boss room takes the same record, and seen as
// the kind's own type by the kind's code.

#include <memory>
#include <string>

#include "game/core/game_data.h"
#include "game/records/boss_data.h"
#include "game/records/boss_records.h"

namespace kelvo {

// The packaged record of kind D at `packaged_path` ("game/cuadros/taller/boss/goma_data.json") of the
// game `from` is in; D's defaults outside a game.
template <class D>
std::shared_ptr<const D> packaged_record(const Node* from, const std::string& packaged_path) {
    if (GameData* game = GameData::of(from)) return game->boss_records().find<D>(packaged_path);
    return std::make_shared<const D>();
}

// `record` as a D: itself when it is one, else D's defaults (the fields a kind's patterns read).
template <class D>
std::shared_ptr<const D> record_as(const std::shared_ptr<const BossData>& record) {
    if (auto typed = std::dynamic_pointer_cast<const D>(record)) return typed;
    return std::make_shared<const D>();
}

}  // namespace kelvo
