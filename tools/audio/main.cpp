// kelvo_audiogen: rebuilds the game's sounds, music, voices, catalogue and subtitles.
//   kelvo_audiogen [--out=assets/audio] [--data=tools/audio/data/sound_ids.json]
// Needs espeak-ng and sox on the PATH; run it from the repository root.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/audio/generator.h"
#include "tools/audio/voices.h"

int main(int argc, char** argv) {
    kelvo::audio::GenOptions opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--out=", 0) == 0)
            opt.out_dir = a.substr(6);
        else if (a.rfind("--data=", 0) == 0)
            opt.data_path = a.substr(7);
        else {
            std::fprintf(stderr, "uso: kelvo_audiogen [--out=CARPETA] [--data=FICHERO]\n");
            return 2;
        }
    }
    if (!kelvo::audio::have_espeak() || std::system("sox --version >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "kelvo_audiogen: hacen falta espeak-ng y sox\n");
        return 2;
    }
    return kelvo::audio::generate(opt);
}
