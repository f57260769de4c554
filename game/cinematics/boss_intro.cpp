/*
 * Shows a boss's introduction card over the paused game: a veil, a portrait, the name and a
 * subtitled line. A request plays at once, waits behind the card now playing, or, when its
 * introduction was already seen, just runs its callback. While a card plays, process steps the
 * narration's clock; that clock running out or a completed skip leads to end, which lifts the
 * pause, runs the callback and then serves the waiting requests.
 */
#include "game/cinematics/boss_intro.h"

#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "game/bosses/boss_base.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/skip_hold.h"
#include "game/cinematics/subtitle_bar.h"
#include "game/core/audio.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/sprite_lib.h"
#include "game/records/cuadro_registry.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr Color VEIL{0.03f, 0.03f, 0.08f, 0.9f};
constexpr float PORTRAIT_SIZE = 150.0f;
constexpr double PORTRAIT_SECONDS = 6.0;
// The portrait under the paint reveal: its own picture, darkened and cooled.
constexpr Color UNDERPAINT{0.42f, 0.42f, 0.52f, 1.0f};

}  // namespace

BossIntro::BossIntro() : CanvasLayer(NAME, draw_order::canvas::BOSS_INTRO) {
    // The card pauses the tree it lives in, so it must go on processing then, or its narration
    // would never reach the end.
    set_process_mode(ProcessMode::Always);
    set_visible(false);
}

BossIntro::~BossIntro() = default;

void BossIntro::enter_tree() {
    if (!root_) build();
    if (Audio* audio = Audio::of(this); audio && !narration_.listening()) narration_.listen(this, *audio);
}

void BossIntro::exit_tree() {
    // Freed mid-introduction (the level left): the game must not stay paused by it.
    if (playing && tree()) tree()->unpause(this);
    // Requests still waiting are dropped here without their callbacks being run.
    waiting_.clear();
}

void BossIntro::build() {
    root_ = add<Control>("Root");
    root_->set_anchors_preset(AnchorPreset::FullRect);
    root_->set_mouse_filter(MouseFilter::Ignore);
    root_->set_visible(false);
    auto* veil = root_->add<ColorRect>(VEIL, "Veil");
    veil->set_anchors_preset(AnchorPreset::FullRect);
    veil->set_mouse_filter(MouseFilter::Ignore);
    auto* center = root_->add<CenterContainer>("Center");
    center->set_anchors_preset(AnchorPreset::FullRect);
    // The centring area stops 100 px above the bottom, which puts the column 50 px above the
    // middle of the screen.
    center->set_offset(Side::Bottom, -100.0f);
    center->set_mouse_filter(MouseFilter::Ignore);
    auto* column = center->add<VBox>("Column");
    column->set_separation(6.0f);
    column->set_mouse_filter(MouseFilter::Ignore);
    auto* frame = column->add<Panel>("Frame");
    StyleBox style = UiText::panel_style();
    style.content_margin = {4.0f, 4.0f, 4.0f, 4.0f};
    frame->set_style(style);
    frame->set_h_size_flags(SizeFlags::SHRINK_CENTER);
    frame->set_mouse_filter(MouseFilter::Ignore);
    portrait = frame->add<CinePanel>("Portrait");
    portrait->set_custom_minimum_size({PORTRAIT_SIZE, PORTRAIT_SIZE});
    portrait->reveal_time = 1.4f;
    auto label = UiText::label("", 18, UiText::GOLD, true);
    label->set_mouse_filter(MouseFilter::Ignore);
    name_label = column->add_child(std::move(label));
    auto* subs = root_->add<SubtitleBar>("Subtitles");
    subs->set_anchors_preset(AnchorPreset::FullRect);
    subtitles = subs;
    skip = root_->add<SkipHold>("Skip");
    skip->set_anchors_preset(AnchorPreset::FullRect);
    skip->skipped.connect(this, [this] { skip_now(); });
}

// A null boss, one without data and one with an empty id all get the fallback id, and so share one
// seen mark.
std::string BossIntro::id_of(const BossBase* boss) {
    if (boss && boss->boss_data && !boss->boss_data->boss_id.empty()) return boss->boss_data->boss_id;
    return FALLBACK_ID;
}

void BossIntro::request(Node* boss_node, std::function<void()> done) {
    if (playing) {
        // The flag keeps whether a boss was given at all, so a request made with null can later be
        // told from one whose boss was freed while it waited.
        waiting_.push_back({WeakRef<Node>(boss_node), boss_node != nullptr, std::move(done)});
        return;
    }
    const auto* boss = dynamic_cast<const BossBase*>(boss_node);
    const std::string id = id_of(boss);
    if (!should_play(id)) {
        // The callback runs before request returns, so a caller must have its own state ready
        // beforehand.
        if (done) done();
        return;
    }
    const std::string name = boss && boss->boss_data ? boss->boss_data->display_name : id;
    play(id, name, std::move(done));
}

bool BossIntro::should_play(const std::string& id) const {
    const GameState* state = GameState::of(this);
    // Without a game state nothing remembers what was seen, so the introduction plays each time.
    return !state || !state->has_seen_intro(id);
}

void BossIntro::play(const std::string& id, const std::string& display_name, std::function<void()> done) {
    if (!root_) build();
    boss_key = id;
    done_ = std::move(done);
    playing = true;
    was_skipped = false;
    narration_.stop();
    set_visible(true);
    root_->set_visible(true);
    // Marked at the start, not the end, so a skipped or abandoned introduction counts as seen too.
    if (GameState* state = GameState::of(this)) state->mark_intro_seen(id);
    if (tree()) tree()->pause(this);

    const GameData* data = GameData::of(this);
    const CuadroRegistry::DefPtr def = data ? data->cuadros().find_by_boss_id(id) : nullptr;
    std::string name = display_name;
    // The name falls back in steps: the one passed in, then the registry's, then the bare id.
    if (name.empty() && def) name = def->boss_name;
    if (name.empty()) name = id;
    name_label->set_text(name);

    const std::string path = def ? def->effective_portrait_path() : std::string(PORTRAIT_DIR) + id + ".png";
    std::shared_ptr<Texture> face;
    if (!path.empty() && files::exists(GameData::packaged_path(this, path))) {
        face = Texture::load(GameData::packaged_path(this, path), TextureOptions{TextureFilter::Linear, true, false});
        if (face == Texture::fallback()) face.reset();
    }
    if (!face) {
        const std::string key = def && !def->portrait_sprite_key.empty() ? def->portrait_sprite_key : FALLBACK_SPRITE;
        face = SpriteLib::of(this).texture(key);
    }
    if (face) {
        // The portrait is in the frame from the card's first frame, as a dark underpainting (never
        // an empty square, nor the last boss's face), and its colour is painted in over it.
        portrait->show_image(face, false, PORTRAIT_SECONDS, {1.0f, 0.0f});
        portrait->show_image(face, true, PORTRAIT_SECONDS, {1.0f, 0.0f});
        portrait->back_layer()->set_modulate(UNDERPAINT);
    }

    voice_id = def ? def->effective_voice_key() : "jefe_" + id;
    const std::string subtitle_key = def ? def->effective_subtitle_key() : voice_id;
    Audio* audio = Audio::of(this);
    // Without audio an empty map takes the entry's place, so the speaker falls back to the name
    // and the text to the definition's introduction, if there is one.
    const Value entry = audio ? audio->subtitle(subtitle_key) : Value::make_map();
    subtitles->show_line(entry["hablante"].as_text(name), entry["texto"].as_text(def ? def->intro_text : std::string()));

    // An unknown voice, or no audio at all, still gets a timed stand, so the card ends by itself.
    if (audio && audio->known(voice_id))
        narration_.speak(*audio, voice_id, VOICE_GRACE);
    else
        narration_.stand(voice_id, SILENT_TIME);
}

void BossIntro::process(double dt) { advance(tree() ? tree()->real_delta(dt) : dt); }

void BossIntro::advance(double delta) {
    if (playing && narration_.advance(delta)) end(false);
}

void BossIntro::skip_now() {
    if (playing) end(true);
}

void BossIntro::end(bool skipped) {
    // Makes a second call harmless, such as a skip after the narration has run out, so the
    // callback cannot run twice for one card.
    if (!playing) return;
    playing = false;
    was_skipped = skipped;
    narration_.stop();
    if (skipped)
        if (Audio* audio = Audio::of(this)) audio->stop_voice();
    set_visible(false);
    if (root_) root_->set_visible(false);
    if (subtitles) subtitles->clear();
    // The card is hidden and the pause lifted before the signal and the callback, so both find the
    // game running and may ask for another introduction.
    if (tree()) tree()->unpause(this);
    finished.emit(skipped);
    // Moved out before the call: the callback may start a new card, whose play stores its own
    // done_, and clearing the field afterwards would lose it.
    std::function<void()> done = std::move(done_);
    done_ = nullptr;
    if (done) done();
    // The next fight asked for meanwhile; one whose boss is gone has nothing to introduce.
    while (!playing && !waiting_.empty()) {
        Waiting next = std::move(waiting_.front());
        // Taken off the queue before any callback runs, since a callback may itself add requests.
        waiting_.pop_front();
        Node* boss = next.boss.get();
        if (next.named && !boss) {
            // The callback still runs, so whoever asked is not left waiting for a boss that is
            // gone.
            if (next.done) next.done();
            continue;
        }
        // If this one plays, playing turns true and the loop stops, leaving the rest to the next
        // end; if it was already seen, its callback runs and the loop goes on. With a seen and an
        // unseen boss waiting, one pass answers the first and shows the second.
        request(boss, std::move(next.done));
    }
}

}  // namespace kelvo
