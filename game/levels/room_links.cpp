/*
 * Answers the level code's questions about saved progress and motion, and passes on its sounds,
 * through one pattern: look for a hook in the global class registry, and fall back to the real
 * service when there is none. The hook is looked up anew on each call, so one registered later
 * takes effect from the next call. A hook that is found replaces the service completely; the two
 * are never both called.
 */
#include "game/levels/room_links.h"

#include <algorithm>
#include <functional>

#include "engine/app/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/core/a11y.h"
#include "game/core/game_state.h"
#include "game/core/snd.h"

namespace kelvo::room_links {

namespace {

// An entry holding an empty std::function counts as no hook, because calling one would throw; a
// non-null result can therefore be called without a further check.
template <class Sig>
const std::function<Sig>* find(const char* id, const char* name) {
    const std::function<Sig>* fn = ClassRegistry::global().hook<Sig>(id, name);
    return fn && *fn ? fn : nullptr;
}

// Null for a null node, for a node outside a tree and for a tree without the service. Callers turn
// that into false or do nothing.
GameState* game_state(const Node* from) {
    return from && from->tree() ? from->tree()->service_as<GameState>(GameState::NAME) : nullptr;
}

}  // namespace

bool game_state_present(const Node* from) {
    if (auto* fn = find<bool()>(GAME_STATE, "present")) return (*fn)();
    return game_state(from) != nullptr;
}

bool game_state_has_barniz(const Node* from, const std::string& barniz_id) {
    if (auto* fn = find<bool(const std::string&)>(GAME_STATE, "has_barniz")) return (*fn)(barniz_id);
    const GameState* gs = game_state(from);
    return gs && std::find(gs->barnices.begin(), gs->barnices.end(), barniz_id) != gs->barnices.end();
}

bool game_state_is_boceto_lost(const Node* from, const std::string& boceto_id) {
    if (auto* fn = find<bool(const std::string&)>(GAME_STATE, "is_boceto_lost")) return (*fn)(boceto_id);
    const GameState* gs = game_state(from);
    return gs && gs->is_boceto_lost(boceto_id);
}

void game_state_mark_defeated(const Node* from, const std::string& boss_id) {
    if (auto* fn = find<void(const std::string&)>(GAME_STATE, "mark_defeated")) return (*fn)(boss_id);
    if (GameState* gs = game_state(from)) gs->mark_defeated(boss_id);
}

void game_state_grant_pigment(const Node* from, const std::string& pigment) {
    if (auto* fn = find<void(const std::string&)>(GAME_STATE, "grant_pigment")) return (*fn)(pigment);
    if (GameState* gs = game_state(from)) gs->grant_pigment(pigment);
}

void game_state_mark_intro_cleared(const Node* from, double seconds, int deaths) {
    if (auto* fn = find<void(double, int)>(GAME_STATE, "mark_intro_cleared")) return (*fn)(seconds, deaths);
    if (GameState* gs = game_state(from)) gs->mark_intro_cleared(seconds, deaths);
}

void sfx(const std::string& id) {
    if (auto* fn = find<void(const std::string&)>(SND, "sfx")) return (*fn)(id);
    Snd::sfx(id);
}

bool reduce_motion(const Node* from) {
    if (auto* fn = find<bool()>(A11Y, "reduce_motion")) return (*fn)();
    return A11y::reduce_motion(from);
}

}  // namespace kelvo::room_links
