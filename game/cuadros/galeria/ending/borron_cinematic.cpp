/*
 * Shows a still with a spoken line over the paused game and then reports the end by signal and
 * callback. enter_tree builds the controls, play takes the pause and starts picture, subtitle and
 * voice, and process passes real time to narration_. The end of the narration or a skip leads to
 * finish, which acts once for each showing.
 */
#include "game/cuadros/galeria/ending/borron_cinematic.h"

#include <algorithm>

#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/skip_hold.h"
#include "game/cinematics/subtitle_bar.h"
#include "game/core/audio.h"
#include "game/core/game_data.h"

namespace kelvo {

namespace {
constexpr Color BACKDROP = Color::from_rgba8(0x09, 0x06, 0x12);
}  // namespace

BorronCinematic::BorronCinematic() : CanvasLayer("BorronCinematic", LAYER) {
    // play pauses the tree, so without this mode process would stop and the scene would never end.
    set_process_mode(ProcessMode::Always);
    set_visible(false);
}

BorronCinematic::~BorronCinematic() = default;

void BorronCinematic::build() {
    auto* root = add<Control>("Root");
    root->set_anchors_preset(AnchorPreset::FullRect);
    root->set_mouse_filter(MouseFilter::Ignore);
    auto* backdrop = root->add<ColorRect>(BACKDROP, "Backdrop");
    backdrop->set_anchors_preset(AnchorPreset::FullRect);
    backdrop->set_mouse_filter(MouseFilter::Ignore);
    panel = root->add<CinePanel>("Panel");
    subtitles = root->add<SubtitleBar>("Subtitles");
    skip = root->add<SkipHold>("Skip");
    skip->skipped.connect(this, [this] { skip_now(); });
}

void BorronCinematic::enter_tree() {
    CanvasLayer::enter_tree();
    // Entering the tree a second time must not build a second set of controls.
    if (built_) return;
    built_ = true;
    build();
    if (Audio* audio = Audio::of(this)) narration_.listen(this, *audio);
}

void BorronCinematic::exit_tree() {
    if (tree()) tree()->unpause(this);
    CanvasLayer::exit_tree();
}

void BorronCinematic::play(std::function<void()> done) {
    done_ = std::move(done);
    playing = true;
    was_skipped = false;
    narration_.stop();
    // It plays before every try of the fight: each showing can be skipped, not only the first.
    if (skip) skip->rearm();
    set_visible(true);
    if (tree()) tree()->pause(this);
    Audio* audio = Audio::of(this);
    const double length = audio ? audio->duration_of(VOICE_ID) : SILENT_VOICE;
    if (panel && files::exists(GameData::packaged_path(this, IMAGE_PATH)))
        panel->show_image(std::string(IMAGE_PATH), true, std::max(length + TAIL, MIN_IMAGE_SECONDS), Vec2{0.0f, -1.0f});
    // With no audio the map is empty, so the fallback speaker and line are shown.
    const Value entry = audio ? audio->subtitle(VOICE_ID) : Value::make_map();
    if (subtitles) subtitles->show_line(entry["hablante"].as_text(SPEAKER), entry["texto"].as_text(FALLBACK_LINE));
    if (audio && audio->known(VOICE_ID))
        narration_.speak(*audio, VOICE_ID, VOICE_GRACE);
    else
        narration_.stand(VOICE_ID, UNKNOWN_VOICE_TAIL);
}

void BorronCinematic::process(double dt) { advance(tree() ? tree()->real_delta(dt) : dt); }

void BorronCinematic::advance(double delta) {
    if (!playing) return;
    if (narration_.advance(delta)) finish(false);
}

void BorronCinematic::skip_now() {
    if (playing) finish(true);
}

void BorronCinematic::finish(bool skipped) {
    if (!playing) return;
    // Cleared first, so a listener that calls skip_now during the steps below cannot end the scene
    // twice.
    playing = false;
    was_skipped = skipped;
    narration_.stop();
    Audio* audio = Audio::of(this);
    if (skipped && audio) audio->stop_voice();
    set_visible(false);
    if (subtitles) subtitles->clear();
    if (tree()) tree()->unpause(this);
    finished.emit(skipped);
    // The callback is moved out before it runs, so it may call play again and store a new one
    // without losing it. No member is touched after the call.
    std::function<void()> done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

}  // namespace kelvo
