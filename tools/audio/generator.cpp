#include "tools/audio/generator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/audio/sfx_bank.h"
#include "tools/audio/songs.h"
#include "tools/audio/sound_file.h"
#include "tools/audio/voices.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace kelvo::audio {

namespace {

// Music sits a little under the effects; voices sit on top of both (the game also ducks music).
constexpr float MUSIC_RMS_DB = -19.0f;
constexpr float MUSIC_PEAK_DB = -1.5f;
constexpr float VOICE_DB = -13.0f;
constexpr float VOICE_PEAK_DB = -2.0f;
// Vorbis quality: about 110 kbit/s for stereo music, far less for speech.
constexpr int OGG_QUALITY = 3;

int fail(const std::string& what) {
    std::fprintf(stderr, "kelvo_audiogen: %s\n", what.c_str());
    return 1;
}

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// sox's own random numbers (dither, the Ogg stream serial) are fixed by -R, so the file is the
// same on every run; -D because our WAV is already 16-bit.
bool to_ogg(const std::string& wav, const std::string& ogg, int out_rate) {
    std::string cmd = "sox -R -D " + quoted(wav);
    if (out_rate > 0) cmd += " -r " + std::to_string(out_rate);
    cmd += " -C " + std::to_string(OGG_QUALITY) + " " + quoted(ogg) + " 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

void level_music(Stereo& s) {
    double sum = 0.0;
    for (size_t i = 0; i < s.size(); ++i) sum += 0.5 * (double(s.l[i]) * s.l[i] + double(s.r[i]) * s.r[i]);
    const float rms = static_cast<float>(std::sqrt(sum / std::max<size_t>(1, s.size())));
    if (rms <= 0.0f) return;
    float g = db_gain(MUSIC_RMS_DB) / rms;
    const float peak = std::max(peak_of(s.l), peak_of(s.r)) * g;
    if (peak > db_gain(MUSIC_PEAK_DB)) g *= db_gain(MUSIC_PEAK_DB) / peak;
    for (float& v : s.l) v *= g;
    for (float& v : s.r) v *= g;
}

std::vector<float> interleave(const Stereo& s) {
    std::vector<float> out(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
        out[2 * i] = s.l[i];
        out[2 * i + 1] = s.r[i];
    }
    return out;
}

bool write_json(const std::string& path, const ordered_json& j) {
    std::ofstream out(path, std::ios::binary);
    out << j.dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace

double frames_to_catalogue_seconds(size_t frames, int rate) { return std::ceil(static_cast<double>(frames) / rate * 1e6) / 1e6; }

int generate(const GenOptions& opt) {
    std::ifstream in(opt.data_path);
    if (!in) return fail("no se puede leer " + opt.data_path);
    ordered_json data = ordered_json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) return fail("JSON no válido en " + opt.data_path);

    // The list of ids and the generator must agree exactly: a sound the game names but nobody
    // makes, or one made for nobody, is a mistake either way.
    std::map<std::string, const SfxRecipe*> recipes;
    for (const SfxRecipe& r : sfx_recipes()) recipes[r.id] = &r;
    std::map<std::string, Song> songs;
    for (Song& s : all_songs()) songs[s.id] = std::move(s);
    std::set<std::string> wanted_sfx, wanted_music;
    for (const char* kind : {"sfx", "loops"})
        for (const auto& e : data[kind]) {
            const std::string id = e.value("id", "");
            wanted_sfx.insert(id);
            auto it = recipes.find(id);
            if (it == recipes.end()) return fail("sin receta para el efecto «" + id + "»");
            if (it->second->loop != (std::string(kind) == "loops"))
                return fail("«" + id + "» y su receta no coinciden en el bucle");
        }
    for (const auto& [id, r] : recipes)
        if (!wanted_sfx.count(id)) return fail("receta «" + id + "» que no está en la lista");
    for (const auto& e : data["music"]) {
        const std::string id = e.value("id", "");
        wanted_music.insert(id);
        auto it = songs.find(id);
        if (it == songs.end()) return fail("sin pieza para la música «" + id + "»");
        if (it->second.loop != e.value("loop", true)) return fail("«" + id + "» y su pieza no coinciden en el bucle");
    }
    for (const auto& [id, s] : songs)
        if (!wanted_music.count(id)) return fail("pieza «" + id + "» que no está en la lista");

    const fs::path out(opt.out_dir);
    const fs::path work = out / ".work";
    std::error_code ec;
    for (const char* sub : {"sfx", "music", "voices"}) fs::create_directories(out / sub, ec);
    fs::create_directories(work, ec);
    if (ec) return fail("no se puede crear " + out.string());

    ordered_json files = ordered_json::array();
    const std::string pre = opt.packaged_prefix + "/";

    for (const char* kind : {"sfx", "loops"}) {
        for (const auto& e : data[kind]) {
            const SfxRecipe& r = *recipes[e["id"].get<std::string>()];
            Mono m = make_sfx(r);
            const std::string rel = "sfx/" + r.id + ".wav";
            if (!write_wav((out / rel).string(), m, 1, RATE)) return fail("no se puede escribir " + rel);
            ordered_json entry = {{"path", pre + rel}, {"kind", r.loop ? "loop" : "sfx"}};
            if (r.loop) {
                entry["loop_start"] = 0.0;
                entry["loop_end"] = frames_to_catalogue_seconds(m.size(), RATE);
            }
            entry["duration_s"] = frames_to_catalogue_seconds(m.size(), RATE);
            files.push_back(entry);
        }
    }

    // Pieces are independent, so they render side by side; each result is the same either way.
    std::vector<std::string> music_ids;
    for (const auto& e : data["music"]) music_ids.push_back(e["id"].get<std::string>());
    std::vector<std::future<RenderedSong>> renders;
    for (const std::string& id : music_ids)
        renders.push_back(std::async(std::launch::async, [&songs, id] { return render_song(songs.at(id)); }));
    for (size_t k = 0; k < music_ids.size(); ++k) {
        const std::string& id = music_ids[k];
        RenderedSong song = renders[k].get();
        level_music(song.audio);
        const std::string tmp = (work / (id + ".wav")).string();
        const std::string rel = "music/" + id + ".ogg";
        if (!write_wav(tmp, interleave(song.audio), 2, RATE)) return fail("no se puede escribir " + tmp);
        if (!to_ogg(tmp, (out / rel).string(), 0)) return fail("sox no pudo codificar " + rel);
        auto decoded = read_ogg((out / rel).string());
        if (!decoded) return fail("no se puede decodificar " + rel);
        ordered_json entry = {{"path", pre + rel}, {"kind", "music"}};
        if (song.loop) {
            entry["loop_start"] = frames_to_catalogue_seconds(song.loop_start_frame, RATE);
            entry["loop_end"] = frames_to_catalogue_seconds(decoded->frames, decoded->rate);
        }
        entry["duration_s"] = frames_to_catalogue_seconds(decoded->frames, decoded->rate);
        files.push_back(entry);
        fs::remove(tmp, ec);
    }

    ordered_json subtitles = ordered_json::object();
    const ordered_json& speakers = data["speakers"];
    for (const auto& e : data["voices"]) {
        const std::string id = e["id"].get<std::string>();
        const std::string who = e["hablante"].get<std::string>();
        const std::string text = e["texto"].get<std::string>();
        if (!speakers.contains(who)) return fail("hablante sin voz: " + who);
        const ordered_json& sp = speakers[who];
        Speaker speaker{sp.value("voice", "es"), sp.value("pitch", 50), sp.value("speed", 150), sp.value("colour", "")};
        int rate = 0;
        auto dry = speak(text, speaker, work.string(), rate);
        if (!dry) return fail("espeak-ng no pudo decir «" + id + "»");
        Mono voice = colour_voice(*dry, rate, speaker, text, work.string());
        level_to(voice, VOICE_DB, VOICE_PEAK_DB);
        const std::string tmp = (work / (id + ".wav")).string();
        const std::string rel = "voices/" + id + ".ogg";
        if (!write_wav(tmp, voice, 1, rate)) return fail("no se puede escribir " + tmp);
        if (!to_ogg(tmp, (out / rel).string(), RATE)) return fail("sox no pudo codificar " + rel);
        auto decoded = read_ogg((out / rel).string());
        if (!decoded) return fail("no se puede decodificar " + rel);
        files.push_back({{"path", pre + rel},
                         {"kind", "voice"},
                         {"duration_s", frames_to_catalogue_seconds(decoded->frames, decoded->rate)}});
        subtitles[id] = {{"hablante", who}, {"texto", text}};
    }

    fs::remove_all(work, ec);
    if (!write_json((out / "audio.json").string(), {{"files", files}})) return fail("no se puede escribir audio.json");
    if (!write_json((out / "subtitles.json").string(), subtitles)) return fail("no se puede escribir subtitles.json");
    return 0;
}

}  // namespace kelvo::audio
