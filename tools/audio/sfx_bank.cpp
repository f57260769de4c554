/*
 * Builds the game's sound effects in code and lists them in one table of name, loop flag, level
 * and maker function. Each maker stacks kit sounds and small hand-written syntheses, giving every
 * layer a start time in seconds and a gain, and some then pass the stack through a room. A caller
 * walks sfx_recipes and hands each entry to make_sfx, which runs the maker, fades the edges of
 * one-shots and sets the level last. The makers therefore care only about the balance between
 * their own layers, not about final loudness. They keep no state between calls; their noise starts
 * from fixed seeds.
 */
#include "tools/audio/sfx_bank.h"

#include <cmath>

#include "engine/core/hash.h"
#include "tools/audio/sfx_kit.h"

namespace kelvo::audio {

namespace {

// Levels by family: the hero's own actions sit under the hits, menus sit lowest.
constexpr float ACTION_DB = -17.0f;
constexpr float IMPACT_DB = -14.0f;
// The table adds small offsets to these family levels, so moving one constant shifts its whole
// family: menu_move, at MENU_DB - 3, lands on -24.
constexpr float CUE_DB = -18.0f;
constexpr float MENU_DB = -21.0f;
constexpr float BIG_DB = -13.0f;
constexpr float LOOP_DB = -23.0f;

// Gives each sound its own noise, and each k a separate stream within it, so that layers of one
// sound need not share the same noise. Ids with different hashes land at least 7919 apart, so
// small k values cannot run into a neighbour. The id text is part of the sound: editing the string
// changes the noise.
uint64_t seed(const char* id, int k = 0) { return hash32(id) * 7919ull + static_cast<uint64_t>(k); }

// Major-scale steps above a root, for the little tunes of pickups and menus.
float note(float root_midi, int semis) { return midi_hz(root_midi + static_cast<float>(semis)); }

Mono hero_jump() {
    return layer(
        {{brush(seed("jump"), 0.18f, 500, 2600, 1.6f, 0.02f, 0.16f), 0.0f, 1.0f}, {bubble(330, 0.12f, 2.0f), 0.0f, 0.35f}});
}

Mono wall_kick() {
    return layer({{wood(380, 0.09f, 0.5f), 0.0f, 1.0f},
                  {thump(220, 90, 0.12f), 0.0f, 0.6f},
                  {brush(seed("wall_kick"), 0.1f, 1500, 900, 2.0f, 0.005f, 0.09f), 0.01f, 0.7f}});
}

Mono dash() {
    return layer({{brush(seed("dash"), 0.32f, 350, 3200, 1.2f, 0.04f, 0.28f), 0.0f, 1.0f},
                  {paper(seed("dash", 1), 0.12f, 400, 3000), 0.0f, 0.4f}});
}

Mono land() {
    return layer({{thump(130, 55, 0.16f), 0.0f, 1.0f},
                  {splash(seed("land"), 0.12f, 1400, 300), 0.0f, 0.5f},
                  {paper(seed("land", 1), 0.1f, 300, 2000), 0.005f, 0.25f}});
}

Mono shot() {
    return layer({{bubble(880, 0.07f, 0.45f), 0.0f, 0.8f},
                  {splash(seed("shot"), 0.09f, 5000, 900), 0.0f, 0.7f},
                  {thump(300, 150, 0.06f), 0.0f, 0.4f}});
}

Mono shot_charged_1() {
    return layer({{bubble(620, 0.1f, 0.4f), 0.0f, 0.8f},
                  {brush(seed("shot_charged_1"), 0.26f, 2600, 700, 1.4f, 0.01f, 0.24f), 0.0f, 0.9f},
                  {thump(200, 80, 0.12f), 0.0f, 0.6f},
                  {bell(note(84, 0), 0.35f, 2.0f, 1.2f), 0.01f, 0.18f}});
}

Mono shot_charged_2() {
    return with_room(layer({{thump(160, 50, 0.25f), 0.0f, 1.0f},
                            {splash(seed("shot_charged_2"), 0.35f, 7000, 400), 0.0f, 0.9f},
                            {brush(seed("shot_charged_2", 1), 0.4f, 3000, 500, 1.0f, 0.01f, 0.38f), 0.0f, 0.7f},
                            {bell(note(79, 0), 0.5f, 2.0f, 1.5f), 0.0f, 0.2f},
                            {bell(note(86, 0), 0.45f, 2.0f, 1.2f), 0.02f, 0.14f}}),
                     0.4f, 0.5f, 0.3f);
}

Mono dry_brush() {
    // Stiff, dry bristles catch and let go: a rough scratch held in short grains.
    Noise n(seed("dry_brush"));
    Biquad bp(Biquad::BANDPASS, 3200, 1.2f);
    Biquad lp(Biquad::LOWPASS, 8000, 0.7f);
    float grain = 0.0f;
    size_t hold = 0;
    Mono scratch = render(0.13f, [&](float t) {
        // hold starts at 0, so the first sample draws a grain. The refill has to come before the
        // decrement because hold is unsigned and would wrap below zero; the shortest draw, 40,
        // keeps it well above. About one grain in three is loud, the rest sit at 0.2.
        if (hold == 0) {
            grain = n.rng().chance(0.35f) ? 1.0f : 0.2f;
            hold = static_cast<size_t>(n.range(40.0f, 120.0f));
        }
        --hold;
        // The grain gain acts before the filters, which round off its sudden steps.
        return lp.tick(bp.tick(n.white() * grain)) * env_perc(t, 0.005f, 0.12f) * 2.0f;
    });
    return layer({{scratch, 0.0f, 1.0f}, {wood(1500, 0.03f, 0.2f), 0.0f, 0.25f}});
}

Mono charge_ready(int level) {
    // Level 1 is a single bell; every other value gets the brighter pair, a fifth apart (84 and
    // 91) with the second 60 ms late.
    if (level == 1) return with_room(bell(note(79, 0), 0.6f, 3.5f, 1.4f), 0.3f, 0.4f, 0.25f);
    return with_room(
        layer({{bell(note(84, 0), 0.7f, 3.5f, 1.6f), 0.0f, 1.0f}, {bell(note(91, 0), 0.6f, 3.5f, 1.2f), 0.06f, 0.7f}}), 0.3f,
        0.4f, 0.3f);
}

// The two envelope times are a quarter and three quarters of the length, so they always add up to
// the whole stroke. A heavy swing also lands a knock and a thump just past the middle: for 0.24 s
// they start at 0.132 s. The order of from and to decides whether the stroke rises or falls in
// pitch.
Mono swing(const char* id, float from, float to, float seconds, bool heavy) {
    Mono s = brush(seed(id), seconds, from, to, 1.3f, seconds * 0.25f, seconds * 0.75f);
    if (!heavy) return s;
    return layer(
        {{s, 0.0f, 1.0f}, {wood(260, 0.1f, 0.6f), seconds * 0.55f, 0.45f}, {thump(180, 70, 0.12f), seconds * 0.55f, 0.5f}});
}

Mono player_hurt() {
    Biquad formant(Biquad::BANDPASS, 900, 2.0f);
    double ph = 0;
    Mono ouch = render(0.28f, [&](float t) {
        // The cry drops from 520 Hz to about 324 Hz over its 0.28 s.
        const double inc = (520.0f - 700.0f * t) / RATE;
        ph += inc;
        return formant.tick(osc_saw(ph, inc)) * env_perc(t, 0.005f, 0.26f) * 2.0f;
    });
    return layer(
        {{thump(240, 90, 0.12f), 0.0f, 1.0f}, {ouch, 0.0f, 0.6f}, {paper(seed("player_hurt"), 0.2f, 900, 2500), 0.0f, 0.5f}});
}

Mono player_die() {
    // A little falling arpeggio on plucked strings, like paint running down the canvas.
    const int steps[5] = {12, 7, 3, 0, -5};
    Mono notes;
    // The buffer starts empty and grows as each pluck is mixed in. The plucks start 0.11 s apart,
    // the last at 0.44 s, so the splash at 0.45 s and the thump at 0.5 s arrive just after the
    // tune has finished falling.
    for (int i = 0; i < 5; ++i)
        mix_into(notes, pluck(seed("player_die", i), note(64, steps[i]), 0.6f, 0.4f), frames_of(0.11f * i), 0.7f);
    return with_room(layer({{notes, 0.0f, 1.0f},
                            {thump(110, 40, 0.5f), 0.5f, 0.8f},
                            {splash(seed("player_die"), 0.6f, 1800, 150), 0.45f, 0.5f},
                            {paper(seed("player_die", 9), 0.5f, 500, 2000), 0.45f, 0.3f}}),
                     0.5f, 0.5f, 0.5f);
}

Mono checkpoint() {
    return with_room(layer({{bell(note(76, 0), 0.8f, 3.5f, 1.5f), 0.0f, 1.0f},
                            {bell(note(83, 0), 0.9f, 3.5f, 1.3f), 0.12f, 0.8f},
                            {brush(seed("checkpoint"), 0.5f, 3000, 6000, 2.0f, 0.1f, 0.4f), 0.05f, 0.15f}}),
                     0.5f, 0.5f, 0.4f);
}

Mono pickup_small() {
    return layer({{bubble(900, 0.08f, 2.4f), 0.0f, 0.7f}, {bell(note(88, 0), 0.25f, 2.0f, 0.8f), 0.04f, 0.6f}});
}

Mono pickup_big() {
    return with_room(layer({{bell(note(84, 0), 0.5f, 2.0f, 1.0f), 0.0f, 0.8f},
                            {bell(note(84, 4), 0.5f, 2.0f, 1.0f), 0.08f, 0.8f},
                            {bell(note(84, 7), 0.7f, 2.0f, 1.0f), 0.16f, 0.9f},
                            {bubble(1000, 0.1f, 2.5f), 0.0f, 0.4f}}),
                     0.4f, 0.4f, 0.3f);
}

Mono erase() {
    // Rubbing back and forth: the stroke swells on each pass, the pitch of the rub wobbling.
    Noise n(seed("erase"));
    Biquad bp;
    Biquad lp1(Biquad::LOWPASS, 5000, 0.7f), lp2(Biquad::LOWPASS, 5000, 0.7f);
    const float seconds = 0.45f;
    Mono rub = render(seconds, [&](float t) {
        // Runs from 0 to 1 and back 11 times a second, which makes about five rubs in 0.45 s. The
        // same value drives both the filter centre (1300 to 1800 Hz) and the gain (0.3 to 1), so
        // pitch and loudness swell together.
        float pass = 0.5f - 0.5f * std::cos(TAU * 11.0f * t);
        bp.set(Biquad::BANDPASS, 1300.0f + 500.0f * pass, 1.8f);
        return lp2.tick(lp1.tick(bp.tick(n.pink() * 3.0f))) * (0.3f + 0.7f * pass) * env_adsr(t, 0.02f, 0.1f, 0.8f, 0.35f, 0.1f);
    });
    return layer({{rub, 0.0f, 1.0f}, {paper(seed("erase", 1), seconds, 160, 2400), 0.0f, 0.35f}});
}

Mono erase_tell() {
    // A rubber squeak, twice.
    auto squeak = [](float hz) {
        double ph = 0;
        return render(0.08f, [&, hz](float t) {
            ph += (hz + 500.0f * t / 0.08f + 40.0f * std::sin(TAU * 45.0f * t)) / RATE;
            // The half sine is zero at both ends, so neither squeak clicks. Each lasts 0.08 s and
            // the second starts at 0.11 s, leaving a short gap.
            return (osc_sine(ph) + 0.25f * osc_sine(ph * 3.0)) * std::sin(PI * t / 0.08f);
        });
    };
    return layer({{squeak(1700), 0.0f, 1.0f}, {squeak(1900), 0.11f, 0.9f}});
}

Mono fire_jet() {
    Noise n(seed("fire_jet"));
    Biquad lp;
    const float seconds = 0.7f;
    Mono roar = render(seconds, [&](float t) {
        // The cutoff opens from 300 Hz to 1900 Hz at the middle of the jet and closes again by its
        // end.
        lp.set(Biquad::LOWPASS, 300.0f + 1600.0f * std::sin(PI * std::min(1.0f, t / seconds)), 0.9f);
        return lp.tick(n.brown() * 2.0f + n.white() * 0.3f) * env_adsr(t, 0.06f, 0.2f, 0.7f, 0.5f, 0.2f);
    });
    return layer(
        {{roar, 0.0f, 1.0f}, {paper(seed("fire_jet", 1), seconds, 90, 1800), 0.05f, 0.6f}, {thump(90, 50, 0.25f), 0.0f, 0.4f}});
}

Mono warning_bubble() {
    return layer({{bubble(320, 0.07f, 2.6f), 0.0f, 1.0f},
                  {bubble(420, 0.07f, 2.6f), 0.085f, 1.0f},
                  {bubble(560, 0.08f, 2.8f), 0.17f, 1.0f},
                  {bell(note(81, 0), 0.3f, 1.5f, 0.6f), 0.17f, 0.25f}});
}

Mono shavings() {
    // A handful of curled wood shavings rattling down.
    Noise n(seed("shavings"));
    Mono out;
    for (int i = 0; i < 18; ++i) {
        // The second factor pulls the knocks towards the start, so the rattle thins out. The
        // latest possible start is 0.5 s, and a 0.03 s knock there still ends within the 0.55 s
        // paper layer.
        float at = n.range(0.0f, 0.5f) * n.range(0.4f, 1.0f);
        mix_into(out, wood(n.range(1800, 3400), 0.03f, 0.4f), frames_of(at), n.range(0.3f, 0.8f));
    }
    return layer({{out, 0.0f, 1.0f},
                  {paper(seed("shavings", 1), 0.55f, 150, 2600), 0.0f, 0.4f},
                  {brush(seed("shavings", 2), 0.3f, 2500, 1200, 1.5f, 0.02f, 0.28f), 0.0f, 0.3f}});
}

Mono hit_enemy() {
    return layer({{thump(210, 80, 0.11f), 0.0f, 1.0f},
                  {splash(seed("hit_enemy"), 0.12f, 4000, 600), 0.0f, 0.8f},
                  {wood(700, 0.04f, 0.5f), 0.0f, 0.3f}});
}

Mono enemy_die() {
    Mono bubbles;
    Noise n(seed("enemy_die", 5));
    for (int i = 0; i < 6; ++i)
        mix_into(bubbles, bubble(n.range(300, 900), n.range(0.05f, 0.09f), 2.4f), frames_of(0.05f + 0.07f * i), 0.5f);
    return with_room(layer({{splash(seed("enemy_die"), 0.45f, 3500, 300), 0.0f, 1.0f},
                            {thump(160, 60, 0.2f), 0.0f, 0.8f},
                            {bubbles, 0.0f, 0.8f},
                            {pluck(seed("enemy_die", 1), note(57, 0), 0.4f, 0.6f), 0.03f, 0.3f}}),
                     0.4f, 0.4f, 0.3f);
}

Mono boss_intro() {
    // A low gong-bell over a swelling wash of paint.
    Mono wash = brush(seed("boss_intro"), 1.6f, 200, 1400, 0.8f, 1.2f, 0.4f);
    // The bells and the thump share the 1.1 s start, late in the 1.6 s wash, and sound as one
    // strike; move the three together.
    return with_room(layer({{wash, 0.0f, 0.5f},
                            {bell(note(38, 0), 2.2f, 1.41f, 3.0f), 1.1f, 1.0f},
                            {bell(note(50, 0), 1.8f, 1.41f, 2.0f), 1.1f, 0.5f},
                            {thump(80, 35, 0.8f), 1.1f, 0.9f}}),
                     0.8f, 0.6f, 1.0f);
}

Mono boss_phase() {
    // A rising horn-like swell cut by two struck bells.
    double ph1 = 0, ph2 = 0;
    Biquad lp;
    Mono swell = render(0.9f, [&](float t) {
        float hz = midi_hz(45.0f + 7.0f * t / 0.9f);
        ph1 += hz / RATE;
        // Slightly wider than a pure fifth (1.5), so the two saws drift against each other instead
        // of locking.
        ph2 += hz * 1.503f / RATE;
        lp.set(Biquad::LOWPASS, 300.0f + 2000.0f * t, 0.8f);
        // The swell is loudest at its last sample and has no release. The strikes placed at 0.9 s
        // cover that sudden stop, so their start must follow any change to the swell's length.
        return lp.tick(osc_saw(ph1, hz / RATE) + 0.6f * osc_saw(ph2, hz * 1.5 / RATE)) * (t / 0.9f);
    });
    return with_room(layer({{swell, 0.0f, 0.7f},
                            {bell(note(57, 0), 1.0f, 1.41f, 2.5f), 0.9f, 1.0f},
                            {bell(note(64, 0), 0.9f, 1.41f, 2.0f), 0.9f, 0.6f},
                            {thump(100, 40, 0.5f), 0.9f, 0.9f}}),
                     0.7f, 0.5f, 0.8f);
}

Mono boss_die() {
    Mono bells;
    const int steps[4] = {12, 7, 4, 0};
    // Falls through 72, 67, 64 and 60, starting at 0.3 s and ending with a bell struck at 0.96 s.
    for (int i = 0; i < 4; ++i) mix_into(bells, bell(note(60, steps[i]), 1.6f, 3.5f, 1.6f), frames_of(0.3f + 0.22f * i), 0.6f);
    Mono bubbles;
    Noise n(seed("boss_die", 3));
    for (int i = 0; i < 14; ++i)
        mix_into(bubbles, bubble(n.range(250, 1100), n.range(0.05f, 0.1f), 2.4f), frames_of(n.range(0.1f, 1.6f)), 0.4f);
    return with_room(layer({{splash(seed("boss_die"), 1.2f, 6000, 150), 0.0f, 1.0f},
                            {thump(120, 30, 1.0f), 0.0f, 1.0f},
                            {bells, 0.0f, 0.9f},
                            {bubbles, 0.0f, 0.7f}}),
                     0.8f, 0.6f, 1.2f);
}

Mono door_close() {
    Noise n(seed("door_close"));
    Mono rattle;
    for (int i = 0; i < 5; ++i)
        mix_into(rattle, wood(n.range(200, 320), 0.05f, 0.5f), frames_of(0.08f + 0.05f * i), 0.4f / (1 + i));
    return with_room(layer({{thump(95, 42, 0.4f), 0.0f, 1.0f},
                            {wood(170, 0.2f, 0.8f), 0.0f, 0.7f},
                            {splash(seed("door_close", 1), 0.2f, 1800, 200), 0.0f, 0.5f},
                            {rattle, 0.0f, 1.0f}}),
                     0.6f, 0.4f, 0.5f);
}

// The second knock enters at 0.07 s while the first, 0.14 s long, still sounds. The order of the
// pitches carries the meaning: menu_ok rises from 81 to 88 and menu_back plays the same two notes
// falling.
Mono menu_two(float a, float b) { return layer({{wood(a, 0.14f, 0.25f), 0.0f, 1.0f}, {wood(b, 0.18f, 0.25f), 0.07f, 1.0f}}); }

Mono pause_chime() {
    return with_room(layer({{bell(note(76, 0), 0.6f, 3.5f, 1.0f), 0.0f, 0.8f},
                            {bell(note(83, 0), 0.6f, 3.5f, 1.0f), 0.0f, 0.5f},
                            {paper(seed("pause"), 0.18f, 500, 2500), 0.0f, 0.4f},
                            {brush(seed("pause", 1), 0.2f, 900, 2200, 1.5f, 0.05f, 0.15f), 0.0f, 0.4f}}),
                     0.4f, 0.4f, 0.3f);
}

Mono wall_slide_loop() {
    // Cloth on wood: a band of noise whose pressure wavers slowly.
    Noise n(seed("wall_slide"));
    Biquad bp(Biquad::BANDPASS, 1600, 0.9f);
    Biquad lp(Biquad::LOWPASS, 4000, 0.7f);
    Mono longer = render(1.25f, [&](float t) {
        // Both wobbles make whole cycles in one second, 3 and 7, so the pressure has the same
        // value at the two ends of the 1 s loop. It stays between 0.5 and 1.
        float press = 0.75f + 0.15f * std::sin(TAU * 3.0f * t) + 0.1f * std::sin(TAU * 7.0f * t + 1.0f);
        return lp.tick(bp.tick(n.pink() * 3.0f)) * press;
    });
    // The noise itself never repeats, so 1.25 s are rendered for a 1 s loop; the spare 0.25 s is
    // the overlap for the join. The three lengths must change together.
    return seamless(longer, 1.0f, 0.25f);
}

Mono charge_hum_loop() {
    // Whole-number frequencies over one second so the tones meet themselves at the seam.
    Noise n(seed("charge_loop"));
    Biquad bp(Biquad::BANDPASS, 3000, 3.0f);
    Biquad lp(Biquad::LOWPASS, 6000, 0.7f);
    Mono longer = render(1.2f, [&](float t) {
        float trem = 0.75f + 0.25f * std::sin(TAU * 6.0f * t);
        // The upper tones sit 1 and 2 Hz above exact multiples of the lowest one's half (660 and
        // 880), so the hum shimmers slowly yet still comes round after one second. A frequency
        // such as 440.5 would break the seam.
        float tone = std::sin(TAU * 440.0f * t) + 0.6f * std::sin(TAU * 661.0f * t) + 0.3f * std::sin(TAU * 882.0f * t);
        return tone * 0.3f * trem + lp.tick(bp.tick(n.white())) * 0.3f;
    });
    return seamless(longer, 1.0f, 0.2f);
}

}  // namespace

const std::vector<SfxRecipe>& sfx_recipes() {
    // Built on the first call and kept, so the returned reference stays valid for callers. The
    // seeds are written inside the makers, so renaming an entry here leaves its sound alone.
    // Makers that need arguments are wrapped in lambdas.
    static const std::vector<SfxRecipe> recipes = {
        {"jump", false, ACTION_DB, hero_jump},
        {"wall_kick", false, ACTION_DB, wall_kick},
        {"dash", false, ACTION_DB, dash},
        {"land", false, ACTION_DB - 2.0f, land},
        {"shot", false, ACTION_DB, shot},
        {"shot_charged_1", false, ACTION_DB + 1.0f, shot_charged_1},
        {"shot_charged_2", false, ACTION_DB + 2.0f, shot_charged_2},
        {"dry_brush", false, CUE_DB - 2.0f, dry_brush},
        {"charge_ready_1", false, CUE_DB, [] { return charge_ready(1); }},
        {"charge_ready_2", false, CUE_DB, [] { return charge_ready(2); }},
        {"melee_1", false, ACTION_DB, [] { return swing("melee_1", 700, 2200, 0.16f, false); }},
        {"melee_2", false, ACTION_DB, [] { return swing("melee_2", 2400, 900, 0.17f, false); }},
        {"melee_3", false, ACTION_DB + 1.0f, [] { return swing("melee_3", 500, 2800, 0.24f, true); }},
        {"player_hurt", false, IMPACT_DB, player_hurt},
        {"player_die", false, IMPACT_DB, player_die},
        {"checkpoint", false, CUE_DB, checkpoint},
        {"pickup_small", false, CUE_DB, pickup_small},
        {"pickup_big", false, CUE_DB + 1.0f, pickup_big},
        {"erase", false, ACTION_DB, erase},
        {"erase_tell", false, CUE_DB, erase_tell},
        {"fire_jet", false, IMPACT_DB, fire_jet},
        {"warning_bubble", false, CUE_DB, warning_bubble},
        {"shavings", false, CUE_DB, shavings},
        {"hit_enemy", false, IMPACT_DB, hit_enemy},
        {"enemy_die", false, IMPACT_DB, enemy_die},
        {"boss_intro", false, BIG_DB, boss_intro},
        {"boss_phase", false, BIG_DB, boss_phase},
        {"boss_die", false, BIG_DB, boss_die},
        {"door_close", false, IMPACT_DB, door_close},
        {"menu_ok", false, MENU_DB, [] { return menu_two(note(81, 0), note(88, 0)); }},
        {"menu_move", false, MENU_DB - 3.0f, [] { return wood(note(93, 0), 0.06f, 0.2f); }},
        {"menu_back", false, MENU_DB, [] { return menu_two(note(88, 0), note(81, 0)); }},
        {"pause", false, MENU_DB, pause_chime},
        {"wall_slide", true, LOOP_DB, wall_slide_loop},
        {"charge_loop", true, LOOP_DB, charge_hum_loop},
    };
    return recipes;
}

Mono make_sfx(const SfxRecipe& recipe) {
    Mono m = recipe.make();
    // Loops skip the fades, which would leave a dip at every pass through the seam. One-shots get
    // 1 ms in and 10 ms out against clicks at their cut edges.
    if (!recipe.loop) fade_edges(m, 0.001f, 0.01f);
    // Levelling comes after the fades because they alter the signal being measured.
    level_to(m, recipe.level_db, -1.0f);
    return m;
}

}  // namespace kelvo::audio
