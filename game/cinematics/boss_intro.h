#pragma once
// BossIntro: a boss's first meeting. The game pauses under a dark veil, the boss's portrait is
// painted in inside a gold frame with its name under it, and the boss says its line (voice and
// subtitle); the fight begins 0.6 s after the voice ends, 1.5 s after the start when there is no
// voice, or at once when the player holds to skip. Each boss is introduced once per run of the game
// (the seen list of GameState); a later request for it begins the fight straight away.
//
// A voice that never reports its end (muted playback, a stuck stream) does not hold the game for
// ever: when no end has come within the voice's length plus VOICE_GRACE real seconds, the tail
// starts as if it had; the cinematics' Narration keeps that wait. Countdowns run on real time,
// whatever the game speed. The hold-to-skip control fires once in its life, and the overlay makes
// one per level. A request that comes while an introduction plays waits for it to end, so every
// fight asked for is begun.

#include <deque>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/canvas_layer.h"
#include "game/cinematics/narration.h"

namespace kelvo {

class BossBase;
class CinePanel;
class Control;
class Label;
class Node;
class SkipHold;
class SubtitleBar;

class BossIntro : public CanvasLayer {
public:
    static constexpr const char* NAME = "BossIntro";
    static constexpr double TAIL = 0.6;
    static constexpr double SILENT_TIME = 1.5;
    static constexpr double VOICE_GRACE = 1.0;
    static constexpr const char* PORTRAIT_DIR = "assets/retratos/";
    static constexpr const char* FALLBACK_ID = "goma";
    static constexpr const char* FALLBACK_SPRITE = "goma/idle";

    BossIntro();
    ~BossIntro() override;

    std::string boss_key;
    bool playing = false;
    bool was_skipped = false;
    CinePanel* portrait = nullptr;
    Label* name_label = nullptr;
    SubtitleBar* subtitles = nullptr;
    SkipHold* skip = nullptr;
    std::string voice_id;

    // Real seconds to the end; negative while waiting for the voice (or not playing).
    double tail_left() const { return narration_.pause_left(); }

    // The level's introduction hook: `boss` is the boss the encounter starts, `done` begins its fight.
    // While another introduction plays, the request waits its turn.
    void request(Node* boss, std::function<void()> done);
    size_t waiting() const { return waiting_.size(); }
    bool should_play(const std::string& id) const;
    void play(const std::string& id, const std::string& display_name, std::function<void()> done);
    // One step of `delta` real seconds.
    void advance(double delta);
    void skip_now();
    // The boss id a boss is introduced under.
    static std::string id_of(const BossBase* boss);

    Signal<bool> finished;

    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override;

private:
    void build();
    void end(bool skipped);

    struct Waiting {
        WeakRef<Node> boss;
        bool named = false;
        std::function<void()> done;
    };

    Control* root_ = nullptr;
    std::function<void()> done_;
    std::deque<Waiting> waiting_;
    // The voice's wait and the tail after it.
    Narration narration_{TAIL};
};

}  // namespace kelvo
