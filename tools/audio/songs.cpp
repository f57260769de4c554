#include "tools/audio/songs.h"

#include "engine/core/hash.h"
#include "tools/audio/composer.h"

namespace kelvo::audio {

namespace {

using I = Instrument;

// The game's own tune (sol mi do re mi sol la sol): the title states it, the gallery darkens it
// and the ending brings it home.
const std::vector<int> THEME = {4, 2, 0, 1, 2, 4, 5, 4};

Style base(const char* id, double bpm, int root, Scale scale) {
    Style s;
    s.id = id;
    s.bpm = bpm;
    s.root = root;
    s.scale = std::move(scale);
    s.seed = hash32(id);
    return s;
}

Song stage_clear() {
    // A short fanfare on bells and wood, no loop: do mi sol do', then a held chord.
    Song s;
    s.id = "stage_clear";
    s.bpm = 132;
    s.beats_per_bar = 4;
    s.body_bars = 2;
    s.loop = false;
    s.tail_s = 2.0f;
    Track bells{I::BELL, 0.8f, 0.2f, 0.4f, {}};
    Track wood{I::MARIMBA, 0.7f, -0.2f, 0.3f, {}};
    const float run[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        bells.notes.push_back({i * 0.5, 0.5, run[i], 0.8f});
        wood.notes.push_back({i * 0.5, 0.5, run[i] - 12, 0.8f});
    }
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) bells.notes.push_back({2.5, 4.0, n, 0.6f});
    Track pad{I::PAD, 0.35f, 0.0f, 0.5f, {{2.5, 4.5, 60, 0.7f}, {2.5, 4.5, 67, 0.6f}, {2.5, 4.5, 64, 0.6f}}};
    Track bass{I::BASS, 0.6f, 0.0f, 0.1f, {{2.5, 3.0, 36, 0.9f}}};
    Track kick{I::KICK, 0.5f, 0.0f, 0.2f, {{2.5, 0.2, 40, 0.9f}}};
    s.tracks = {bells, wood, pad, bass, kick};
    return s;
}

}  // namespace

std::vector<Song> all_songs() {
    std::vector<Style> styles;

    {  // Title: the theme over a warm, unhurried wash, a harp walking underneath.
        Style s = base("title", 84, 60, MAJOR);
        s.chords = {0, 5, 3, 4};
        s.intro_bars = 2;
        s.body_bars = 16;
        s.theme = THEME;
        s.lead = I::FLUTE;
        s.answer_with = I::BELL;
        s.harmony = I::HARP;
        s.comping = Comping::ARPEGGIO;
        s.comp_steps = "x.o.x.o.x.o.x.o.";
        s.harmony_gain = 0.4f;
        s.drums = {{I::BRUSH, "....x.......x...", 60, 0.25f, 0.3f}};
        s.room_size = 0.7f;
        s.reverb = 0.4f;
        styles.push_back(s);
    }
    {  // Stage select: light and curious, marimba and guitar.
        Style s = base("select", 100, 67, MAJOR);
        s.chords = {0, 3, 1, 4};
        s.body_bars = 8;
        s.lead = I::MARIMBA;
        s.lead_octave = 0;
        s.lead_density = 1.5f;
        s.harmony = I::PLUCK;
        s.comping = Comping::ARPEGGIO;
        s.comp_steps = "x.o.o.x.o.o.x.o.";
        s.bass_steps = "r.....r.f.......";
        s.drums = {{I::SHAKER, "o.x.o.x.o.x.o.x.", 60, 0.3f, 0.4f}, {I::KICK, "x.......x.......", 40, 0.4f, 0.0f}};
        styles.push_back(s);
    }
    {  // Boss fights: harmonic minor, a driving ostinato and drums.
        Style s = base("boss", 144, 50, HARMONIC_MINOR);
        s.chords = {0, 0, 5, 4};
        s.body_bars = 16;
        s.lead = I::HORN;
        s.lead_density = 1.5f;
        s.lead_gain = 0.45f;
        s.answer_with = I::REED;
        s.harmony = I::PIZZ;
        s.comping = Comping::ARPEGGIO;
        s.comp_steps = "xoxoxoxoxoxoxoxo";
        s.bass_steps = "r.r.r.o.r.r.f.o.";
        s.bass_gain = 0.6f;
        s.drums = {{I::KICK, "x.....x...x.....", 40, 0.7f, 0.0f},
                   {I::BRUSH, "....x.......x..o", 60, 0.5f, 0.2f},
                   {I::TOM, "..........o.x.o.", 45, 0.4f, -0.3f}};
        s.room_size = 0.5f;
        s.reverb = 0.25f;
        styles.push_back(s);
    }
    {  // The final boss: the blot's own darkness, phrygian, organ and choir over war drums.
        Style s = base("borron_boss", 152, 54, PHRYGIAN);
        s.chords = {0, 1, 0, 6};
        s.body_bars = 16;
        s.lead = I::CHOIR;
        s.lead_density = 1.0f;
        s.lead_gain = 0.5f;
        s.answer_with = I::HORN;
        s.harmony = I::ORGAN;
        s.comping = Comping::STABS;
        s.comp_steps = "x..x..x.....x...";
        s.harmony_gain = 0.3f;
        s.bass_steps = "r.ro.rr.r.ro.r.f";
        s.bass_gain = 0.6f;
        s.drums = {{I::KICK, "x..x..x...x..x..", 40, 0.7f, 0.0f},
                   {I::TOM, "....x.......x.xo", 41, 0.5f, 0.3f},
                   {I::SHAKER, "xoxoxoxoxoxoxoxo", 60, 0.2f, -0.4f}};
        s.room_size = 0.8f;
        s.reverb = 0.35f;
        styles.push_back(s);
    }
    {  // Ending: the theme again, slower and at peace, in F.
        Style s = base("ending_theme", 72, 65, MAJOR);
        s.chords = {0, 3, 5, 4};
        s.intro_bars = 2;
        s.body_bars = 16;
        s.theme = THEME;
        s.lead = I::BELL;
        s.answer_with = I::FLUTE;
        s.harmony = I::PAD;
        s.comping = Comping::HELD;
        s.bass_steps = "r.......f.......";
        s.room_size = 0.85f;
        s.reverb = 0.5f;
        styles.push_back(s);
    }
    {  // The workshop: pencils, erasers and a bench of wooden toys.
        Style s = base("taller_stage", 108, 60, MAJOR);
        s.chords = {0, 4, 5, 3};
        s.body_bars = 16;
        s.lead = I::MARIMBA;
        s.lead_density = 1.5f;
        s.answer_with = I::CELESTA;
        s.harmony = I::PLUCK;
        s.comping = Comping::STABS;
        s.comp_steps = "..x...x...x...x.";
        s.bass_steps = "r...f...r...f...";
        s.drums = {{I::WOODBLOCK, "x..x..x.x..x..x.", 84, 0.3f, 0.4f},
                   {I::KICK, "x.......x.......", 40, 0.45f, 0.0f},
                   {I::BRUSH, "....x.......x...", 60, 0.3f, -0.2f}};
        styles.push_back(s);
    }
    {  // The watercolour harbour: a slow waltz that runs like wet paint.
        Style s = base("acuarela_stage", 88, 62, LYDIAN);
        s.beats_per_bar = 3;
        s.chords = {0, 1, 0, 4};
        s.body_bars = 16;
        s.lead = I::BELL;
        s.lead_density = 1.0f;
        s.answer_with = I::FLUTE;
        s.harmony = I::HARP;
        s.comping = Comping::ARPEGGIO;
        s.comp_steps = "x.o.o.x.o.o.";
        s.bass_steps = "r...........";
        s.drums = {{I::SHAKER, "..o...o...o.", 60, 0.2f, 0.3f}};
        s.room_size = 0.8f;
        s.reverb = 0.5f;
        styles.push_back(s);
    }
    {  // The charcoal study: a duellist's march, staccato strings and brushes.
        Style s = base("carboncillo_stage", 120, 57, HARMONIC_MINOR);
        s.chords = {0, 3, 4, 0};
        s.body_bars = 16;
        s.lead = I::FLUTE;
        s.lead_density = 1.5f;
        s.answer_with = I::PIZZ;
        s.harmony = I::PIZZ;
        s.comping = Comping::STABS;
        s.comp_steps = "x...x.x.x...x.x.";
        s.bass_steps = "r...r...f...r...";
        s.drums = {{I::BRUSH, "x.o.x.o.x.o.xoxo", 60, 0.35f, 0.2f}, {I::KICK, "x.......x.......", 40, 0.4f, 0.0f}};
        s.room_size = 0.45f;
        s.reverb = 0.25f;
        styles.push_back(s);
    }
    {  // The broken-muse cathedral: organ and voices under high vaults.
        Style s = base("musa_rota_stage", 68, 62, MINOR);
        s.chords = {0, 5, 2, 6};
        s.body_bars = 16;
        s.lead = I::CHOIR;
        s.lead_density = 0.5f;
        s.answer_with = I::BELL;
        s.harmony = I::ORGAN;
        s.comping = Comping::HELD;
        s.harmony_gain = 0.28f;
        s.bass_steps = "r...............";
        s.room_size = 0.95f;
        s.reverb = 0.6f;
        styles.push_back(s);
    }
    {  // The fresco colossus: heavy steps on the scaffold, horns and hand drums.
        Style s = base("coloso_fresco_stage", 92, 55, MIXOLYDIAN);
        s.chords = {0, 6, 3, 0};
        s.body_bars = 16;
        s.lead = I::HORN;
        s.lead_density = 1.0f;
        s.answer_with = I::MARIMBA;
        s.harmony = I::MARIMBA;
        s.comping = Comping::ARPEGGIO;
        s.comp_steps = "x...o...x...o...";
        s.bass_steps = "r.....r.r.......";
        s.drums = {{I::TOM, "x.....x.x...o...", 43, 0.55f, -0.2f}, {I::KICK, "x.......x.......", 38, 0.5f, 0.0f}};
        s.room_size = 0.7f;
        s.reverb = 0.35f;
        styles.push_back(s);
    }
    {  // The fauvist jungle: hot colours, busy drums, a flute in the canopy.
        Style s = base("fauvo_stage", 132, 64, DORIAN);
        s.chords = {0, 3, 0, 6};
        s.body_bars = 16;
        s.lead = I::FLUTE;
        s.lead_density = 1.5f;
        s.answer_with = I::MARIMBA;
        s.harmony = I::MARIMBA;
        s.comping = Comping::STABS;
        s.comp_steps = "x..x..x...x..x..";
        s.bass_steps = "r..r..f...r..o..";
        s.drums = {{I::TOM, "x..o..x.o.x..o.o", 48, 0.45f, -0.3f},
                   {I::SHAKER, "xoxoxoxoxoxoxoxo", 60, 0.25f, 0.4f},
                   {I::WOODBLOCK, "....x.......x..x", 80, 0.25f, 0.2f}};
        s.reverb = 0.3f;
        styles.push_back(s);
    }
    {  // The grisaille ghost ship: a sea shanty in three, reed and guitar, far away.
        Style s = base("grisalla_stage", 96, 59, MINOR);
        s.beats_per_bar = 3;
        s.chords = {0, 5, 6, 4};
        s.body_bars = 16;
        s.lead = I::REED;
        s.lead_density = 1.0f;
        s.answer_with = I::FLUTE;
        s.harmony = I::PLUCK;
        s.comping = Comping::STABS;
        s.comp_steps = "x...o...o...";
        s.bass_steps = "r.......f...";
        s.drums = {{I::KICK, "x...........", 38, 0.4f, 0.0f}, {I::BRUSH, "....o...o...", 60, 0.25f, 0.3f}};
        s.room_size = 0.85f;
        s.reverb = 0.45f;
        styles.push_back(s);
    }
    {  // The pointillist garden: every note a dot of colour.
        Style s = base("puntillista_stage", 112, 69, MAJOR);
        s.chords = {0, 1, 3, 4};
        s.body_bars = 16;
        s.lead = I::CELESTA;
        s.lead_density = 1.5f;
        s.answer_with = I::PIZZ;
        s.harmony = I::PIZZ;
        s.comping = Comping::ARPEGGIO;
        s.comp_steps = "x.o.x.o.x.o.x.o.";
        s.bass_steps = "r.......r...f...";
        s.drums = {{I::SHAKER, "..o...o...o...o.", 60, 0.25f, 0.3f}, {I::WOODBLOCK, "x.......x.....x.", 88, 0.2f, -0.3f}};
        s.reverb = 0.35f;
        styles.push_back(s);
    }
    {  // The golden altarpiece: stately organ, harp and bells in E flat.
        Style s = base("dorada_stage", 80, 63, MAJOR);
        s.chords = {0, 3, 4, 0, 5, 3, 4, 4};
        s.body_bars = 16;
        s.lead = I::BELL;
        s.lead_density = 1.0f;
        s.answer_with = I::HORN;
        s.harmony = I::ORGAN;
        s.comping = Comping::HELD;
        s.harmony_gain = 0.25f;
        s.bass_steps = "r.......f.......";
        s.drums = {{I::KICK, "x...............", 38, 0.35f, 0.0f}};
        s.room_size = 0.9f;
        s.reverb = 0.5f;
        styles.push_back(s);
    }
    {  // The final gallery: the theme in C sharp minor, echoing down empty halls.
        Style s = base("galeria_stage", 90, 61, MINOR);
        s.chords = {0, 5, 3, 4};
        s.intro_bars = 2;
        s.body_bars = 16;
        s.theme = THEME;
        s.lead = I::HARP;
        s.answer_with = I::CHOIR;
        s.harmony = I::PAD;
        s.comping = Comping::HELD;
        s.bass_steps = "r.......r.......";
        s.drums = {{I::KICK, "x.........x.....", 38, 0.35f, 0.0f}, {I::SHAKER, "....o.......o...", 60, 0.2f, 0.3f}};
        s.room_size = 0.9f;
        s.reverb = 0.55f;
        styles.push_back(s);
    }

    std::vector<Song> songs;
    for (const Style& s : styles) songs.push_back(compose(s));
    songs.push_back(stage_clear());
    return songs;
}

}  // namespace kelvo::audio
