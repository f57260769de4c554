/*
 * Reads the sprite manifest once and answers key lookups from it. The parsed data is stored only
 * after the text has been read and found to hold a "sprites" object, so a failed load keeps the
 * empty map. Callers without game data in their tree share one static empty library.
 */
#include "game/core/sprite_lib.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/core/game_data.h"

namespace kelvo {

SpriteLib::SpriteLib(std::string packaged_root, const std::string& manifest) : root_(std::move(packaged_root)) {
    const std::string full = files::join(root_, manifest);
    auto text = files::read_text(full);
    if (!text) {
        log_error("SpriteLib: missing %s", full.c_str());
        return;
    }
    auto j = json::parse(*text, full);
    if (!j || !j->is_object() || !j->contains("sprites") || !(*j)["sprites"].is_object()) {
        log_error("SpriteLib: bad manifest");
        return;
    }
    data_ = json::to_value(*j);
}

const SpriteLib& SpriteLib::of(const Node* from) {
    static const SpriteLib empty;
    const GameData* game = GameData::of(from);
    return game ? game->sprites() : empty;
}

bool SpriteLib::has(const std::string& key) const { return data_["sprites"].has(key); }

bool SpriteLib::require(const std::string& key) const {
    if (has(key)) return true;
    if (data_.has("sprites")) log_error("SpriteLib: unknown sprite '%s'", key.c_str());
    return false;
}

std::vector<std::string> SpriteLib::keys_with_prefix(const std::string& prefix) const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; an empty prefix matches every key.
    for (const auto& [key, e] : data_["sprites"].as_map())
        if (key.rfind(prefix, 0) == 0) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

Vec2 SpriteLib::base_size(const std::string& key) const {
    const Value& e = entry(key);
    if (!e.is_map()) {
        log_error("SpriteLib: unknown sprite '%s'", key.c_str());
        return {};
    }
    // An entry without a scale counts as 1.0. A size of 64 by 32 with scale 0.5 gives 32 by 16.
    float scale = static_cast<float>(e["scale"].as_real(1.0));
    return Vec2{static_cast<float>(e["size"].at(0).as_real()), static_cast<float>(e["size"].at(1).as_real())} * scale;
}

}  // namespace kelvo
