/*
 * Answers level code's questions about progress, sound and motion in two ways: a shared silent set
 * that grants and records nothing, and a set that forwards each call to the services of a scene
 * tree. The second looks its service up on each call and stores no pointer to it. When the service
 * is absent, queries answer false and commands do nothing, so callers need no check of their own.
 */
#include "game/levels/level_services.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"

namespace kelvo {

namespace {

// Overrides just the pure virtuals. The rematch queries, `loop`, `follow_motion` and `voice` keep
// the base defaults, which are just as inert. A new pure virtual in the interface needs an answer
// here too, or `none()` stops compiling.
class NoLevelServices final : public LevelServices {
public:
    bool has_progress() const override { return false; }
    bool has_barniz(const std::string&) const override { return false; }
    void grant_barniz(const std::string&) override {}
    bool is_boceto_lost(const std::string&) const override { return false; }
    void lose_boceto(const std::string&) override {}
    bool has_capa_piece(const std::string&) const override { return false; }
    void grant_capa_piece(const std::string&) override {}
    void mark_defeated(const std::string&) override {}
    void grant_pigment(const std::string&) override {}
    void mark_intro_cleared(double, int) override {}
    void sfx(const std::string&, double) override {}
    bool reduce_motion() const override { return false; }
};

// Null when the tree has no such service, so each caller tests the result before using it.
GameState* progress(SceneTree& tree) { return tree.service_as<GameState>(GameState::NAME); }

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference can be
// held or copied freely.
const std::shared_ptr<LevelServices>& LevelServices::none() {
    static const std::shared_ptr<LevelServices> nothing = std::make_shared<NoLevelServices>();
    return nothing;
}

// Tells "nothing saved" apart from a real "no": `has_barniz` gives false both without a GameState
// and with one that lacks the varnish.
bool TreeLevelServices::has_progress() const { return progress(tree_) != nullptr; }

bool TreeLevelServices::has_barniz(const std::string& barniz_id) const {
    const GameState* gs = progress(tree_);
    return gs && std::find(gs->barnices.begin(), gs->barnices.end(), barniz_id) != gs->barnices.end();
}

bool TreeLevelServices::is_boceto_lost(const std::string& boceto_id) const {
    const GameState* gs = progress(tree_);
    return gs && gs->is_boceto_lost(boceto_id);
}

void TreeLevelServices::grant_barniz(const std::string& barniz_id) {
    if (GameState* gs = progress(tree_)) gs->grant_barniz(barniz_id);
}

void TreeLevelServices::lose_boceto(const std::string& boceto_id) {
    if (GameState* gs = progress(tree_)) gs->lose_boceto(boceto_id);
}

bool TreeLevelServices::has_capa_piece(const std::string& piece_id) const {
    const GameState* gs = progress(tree_);
    return gs && gs->has_capa_piece(piece_id);
}

void TreeLevelServices::grant_capa_piece(const std::string& piece_id) {
    if (GameState* gs = progress(tree_)) gs->grant_capa_piece(piece_id);
}

void TreeLevelServices::mark_defeated(const std::string& boss_id) {
    if (GameState* gs = progress(tree_)) gs->mark_defeated(boss_id);
}

void TreeLevelServices::grant_pigment(const std::string& pigment) {
    if (GameState* gs = progress(tree_)) gs->grant_pigment(pigment);
}

void TreeLevelServices::mark_intro_cleared(double seconds, int deaths) {
    if (GameState* gs = progress(tree_)) gs->mark_intro_cleared(seconds, deaths);
}

bool TreeLevelServices::is_rematch_cleared(const std::string& cuadro_id) const {
    const GameState* gs = progress(tree_);
    return gs && gs->is_rematch_cleared(cuadro_id);
}

bool TreeLevelServices::all_rematches_cleared() const {
    const GameState* gs = progress(tree_);
    return gs && gs->all_rematches_cleared();
}

void TreeLevelServices::sfx(const std::string& id, double pitch) {
    if (Audio* audio = tree_.service_as<Audio>(Audio::NAME)) audio->sfx(id, pitch);
}

void TreeLevelServices::loop(const std::string& id, bool on) {
    Audio* audio = tree_.service_as<Audio>(Audio::NAME);
    if (!audio) return;
    if (on)
        audio->loop_start(id);
    else
        audio->loop_stop(id);
}

// Without a Settings service motion counts as allowed, the same answer `none()` gives.
bool TreeLevelServices::reduce_motion() const {
    const Settings* s = tree_.service_as<Settings>(Settings::NAME);
    return s && s->reduce_motion;
}

// Unlike the plain queries, this looks Settings up once: the link belongs to the service found
// now. Called before one exists, it returns an empty connection and does not try again later.
Connection TreeLevelServices::follow_motion(Node& owner, std::function<void()> changed) {
    Settings* s = tree_.service_as<Settings>(Settings::NAME);
    // An empty `changed` is refused here because calling an empty std::function would throw when
    // the signal fires.
    if (!s || !changed) return {};
    return s->changed.connect(&owner, [changed](const std::string& key) {
        // The signal carries the key of the setting that changed, so other keys are dropped. The
        // new value is not passed on; the callback reads it through `reduce_motion()`.
        if (key == "reduce_motion") changed();
    });
}

void TreeLevelServices::voice(const std::string& id) {
    if (Audio* audio = tree_.service_as<Audio>(Audio::NAME); audio && audio->known(id)) audio->play_voice(id);
}

}  // namespace kelvo
