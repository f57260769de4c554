// The packaged sound set: every id the game plays is in the catalogue, every file decodes to
// what the catalogue says, loops meet themselves cleanly, nothing clips, and the subtitles match
// the voices one to one.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/audio/sound_file.h"

namespace fs = std::filesystem;
using kelvo::audio::SoundData;
using nlohmann::json;

namespace {

const fs::path ROOT = KELVO_SOURCE_ROOT;

json load(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in, nullptr, false);
}

std::string id_of(const std::string& path) { return fs::path(path).stem().string(); }

struct Catalogue {
    json ids = load(ROOT / "tools/audio/data/sound_ids.json");
    json files = load(ROOT / "assets/audio/audio.json");
    json subtitles = load(ROOT / "assets/audio/subtitles.json");
    // Decoded once for all the tests.
    std::map<std::string, SoundData> sounds;
    std::map<std::string, json> entries;

    Catalogue() {
        if (!files.is_object()) return;
        for (const json& e : files["files"]) {
            const std::string path = e.value("path", "");
            entries[id_of(path)] = e;
            if (auto s = kelvo::audio::read_sound((ROOT / path).string())) sounds[id_of(path)] = std::move(*s);
        }
    }
};

const Catalogue& cat() {
    static const Catalogue c;
    return c;
}

}  // namespace

TEST(AudioCatalogue, ListsEveryIdTheGamePlaysWithItsKindAndNothingElse) {
    const Catalogue& c = cat();
    ASSERT_TRUE(c.ids.is_object());
    ASSERT_TRUE(c.files.is_object());
    std::map<std::string, std::string> expected;
    for (auto [list, kind] : {std::pair{"sfx", "sfx"}, {"loops", "loop"}, {"music", "music"}, {"voices", "voice"}})
        for (const json& e : c.ids[list]) EXPECT_TRUE(expected.emplace(e["id"], kind).second) << "repetido: " << e["id"];
    std::set<std::string> seen;
    for (const json& e : c.files["files"]) {
        const std::string path = e.value("path", "");
        const std::string id = id_of(path);
        EXPECT_TRUE(seen.insert(id).second) << "dos entradas para " << id;
        EXPECT_EQ(path.rfind("assets/audio/", 0), 0u) << path;
        ASSERT_TRUE(expected.count(id)) << "entrada que el juego no usa: " << id;
        EXPECT_EQ(e.value("kind", ""), expected[id]) << id;
    }
    for (const auto& [id, kind] : expected) EXPECT_TRUE(seen.count(id)) << "falta en el catálogo: " << id;
    // The ids the game's code names directly, spelled out so a typo in the list shows here.
    for (const char* id :
         {"hit_enemy", "warning_bubble", "menu_ok", "charge_loop", "wall_slide", "boss", "borron_boss", "galeria_stage",
          "ending_theme", "stage_clear", "narr_08", "borron_intro", "final_narr_03", "jefe_goma"})
        EXPECT_TRUE(seen.count(id)) << id;
}

TEST(AudioCatalogue, EveryFileDecodesToItsListedFormatAndLength) {
    const Catalogue& c = cat();
    for (const auto& [id, e] : c.entries) {
        SCOPED_TRACE(id);
        const std::string path = e["path"];
        ASSERT_TRUE(fs::exists(ROOT / path)) << path;
        ASSERT_TRUE(c.sounds.count(id)) << "no se decodifica: " << path;
        const SoundData& s = c.sounds.at(id);
        const std::string kind = e["kind"];
        // Effects and loops are WAV (cheap to start, exact loop frames); music and voices Ogg.
        const bool wav = kind == "sfx" || kind == "loop";
        EXPECT_EQ(fs::path(path).extension(), wav ? ".wav" : ".ogg");
        EXPECT_TRUE(s.rate == 44100 || s.rate == 48000) << s.rate;
        EXPECT_EQ(s.bits, 16);
        EXPECT_TRUE(s.channels == 1 || s.channels == 2);
        EXPECT_GT(s.frames, static_cast<size_t>(s.rate / 50)) << "demasiado corto";
        EXPECT_NEAR(e.value("duration_s", 0.0), s.seconds(), 1e-3);
    }
}

TEST(AudioCatalogue, LoopMarksFitTheirFilesAndLoopsHaveNoSeam) {
    const Catalogue& c = cat();
    std::map<std::string, bool> music_loops;
    for (const json& m : c.ids["music"]) music_loops[m["id"]] = m.value("loop", true);
    for (const auto& [id, e] : c.entries) {
        SCOPED_TRACE(id);
        const std::string kind = e["kind"];
        const bool should_loop = kind == "loop" || (kind == "music" && music_loops[id]);
        // The mere presence of loop_end makes the game loop the sound.
        ASSERT_EQ(e.contains("loop_end"), should_loop);
        if (!should_loop || !c.sounds.count(id)) continue;
        const SoundData& s = c.sounds.at(id);
        const double start = e.value("loop_start", 0.0), end = e["loop_end"].get<double>();
        // The game turns seconds into frames by dropping the fraction.
        const auto start_f = static_cast<size_t>(start * s.rate), end_f = static_cast<size_t>(end * s.rate);
        EXPECT_LT(start_f, end_f);
        EXPECT_EQ(end_f, s.frames) << "el bucle debe acabar en el último frame";
        if (kind == "music") {
            EXPECT_LT(start, s.seconds() * 0.5);
        }
        // Across the seam the wave may move no more than it does just before the end and just
        // after the loop start: a click or a missing ring shows as a jump bigger than any there.
        const size_t window = std::min<size_t>(4096, (end_f - start_f) / 2);
        for (int ch = 0; ch < s.channels; ++ch) {
            auto at = [&](size_t f) { return s.samples[f * s.channels + ch]; };
            float local = 0.0f;
            for (size_t f = s.frames - window; f < s.frames; ++f) local = std::max(local, std::fabs(at(f) - at(f - 1)));
            for (size_t f = start_f + 1; f < start_f + window; ++f) local = std::max(local, std::fabs(at(f) - at(f - 1)));
            EXPECT_LE(std::fabs(at(start_f) - at(s.frames - 1)), local * 1.25f + 1e-4f) << "canal " << ch;
            // What leads into the loop start is what leads into the end, so the jump back is
            // unheard: the rings and the room carry on across it.
            float differ = 0.0f;
            for (size_t k = 1; k <= window && k <= start_f; ++k)
                differ = std::max(differ, std::fabs(at(start_f - k) - at(s.frames - k)));
            // What remains is the Vorbis coder's own noise; a loop cut in the wrong place or
            // with different notes on its two sides differs by several times this.
            if (start_f > 0) {
                EXPECT_LT(differ, 0.07f) << "canal " << ch;
            }
        }
    }
}

TEST(AudioCatalogue, LevelsStayBelowFullScaleAndAboveSilence) {
    const Catalogue& c = cat();
    ASSERT_FALSE(c.sounds.empty());
    for (const auto& [id, s] : c.sounds) {
        float peak = 0.0f;
        size_t at_full = 0;
        for (float v : s.samples) {
            peak = std::max(peak, std::fabs(v));
            if (std::fabs(v) >= 32766.0f / 32768.0f) ++at_full;
        }
        EXPECT_EQ(at_full, 0u) << id << " recorta";
        EXPECT_LT(peak, 0.97f) << id;
        EXPECT_GT(peak, 0.1f) << id << " casi no se oye";
    }
}

TEST(AudioCatalogue, SubtitlesAndVoicesMatchOneToOne) {
    const Catalogue& c = cat();
    ASSERT_TRUE(c.subtitles.is_object());
    std::set<std::string> voices;
    for (const auto& [id, e] : c.entries)
        if (e["kind"] == "voice") voices.insert(id);
    for (const std::string& id : voices) {
        ASSERT_TRUE(c.subtitles.contains(id)) << "voz sin subtítulo: " << id;
        EXPECT_FALSE(c.subtitles[id].value("hablante", "").empty()) << id;
        EXPECT_FALSE(c.subtitles[id].value("texto", "").empty()) << id;
    }
    for (const auto& [id, sub] : c.subtitles.items()) EXPECT_TRUE(voices.count(id)) << "subtítulo sin voz: " << id;
    // The lines are the ones the voices were spoken from.
    for (const json& v : c.ids["voices"]) {
        EXPECT_EQ(c.subtitles[v["id"].get<std::string>()].value("texto", ""), v["texto"]);
        EXPECT_EQ(c.subtitles[v["id"].get<std::string>()].value("hablante", ""), v["hablante"]);
    }
}

TEST(AudioCatalogue, WholeSetStaysSmall) {
    uintmax_t bytes = 0;
    for (const auto& f : fs::recursive_directory_iterator(ROOT / "assets/audio"))
        if (f.is_regular_file()) bytes += f.file_size();
    EXPECT_LT(bytes, 30u * 1024 * 1024);
}
