/*
 * Resolves a record's relative path against the game's data root, or returns it unchanged outside
 * a game.
 */
#include "game/bosses/boss_record.h"

#include "engine/io/files.h"
#include "game/core/game_data.h"

namespace kelvo {

std::string boss_record_path(const Node* from, const std::string& relative) {
    if (const GameData* game = GameData::of(from)) return files::join(game->root(), relative);
    return relative;
}

}  // namespace kelvo
