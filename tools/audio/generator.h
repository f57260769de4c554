#pragma once
// Builds the whole of assets/audio: effects and loops (WAV), music and voices (Ogg Vorbis through
// sox), the catalogue audio.json and subtitles.json. Same inputs, same bytes.

#include <string>

namespace kelvo::audio {

struct GenOptions {
    std::string out_dir = "assets/audio";  // the folder to fill
    std::string data_path = "tools/audio/data/sound_ids.json";
    // How the catalogue names the files: the packaged path of out_dir.
    std::string packaged_prefix = "assets/audio";
};

// Returns 0 when every file was made; prints one line per problem on stderr otherwise.
int generate(const GenOptions& options);

// Seconds written to the catalogue for a count of frames: rounded up at the sixth decimal, so
// that seconds x rate, with the fraction dropped as the game does, gives the frame back.
double frames_to_catalogue_seconds(size_t frames, int rate);

}  // namespace kelvo::audio
