// kelvo_sprites: paints the game's sprites and pictures and writes the sprite manifest.
// Run from the repository root:  kelvo_sprites [--out=.] [--sheet=build/contact_sheet.png]
#include <cstdio>
#include <string>

#include "tools/sprites/generate.h"

namespace {
// The first match wins: "--out=build" gives "build", and "--out=" gives an empty text, not the
// fallback. "--out build" does not match, and unknown options are ignored without a message.
std::string arg_value(int argc, char** argv, const std::string& name, const std::string& fallback) {
    std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
    }
    return fallback;
}
}  // namespace

int main(int argc, char** argv) {
    kelvo::paint::GenerateOptions opt;
    opt.out_root = arg_value(argc, argv, "out", ".");
    // The list paths and the sheet path are relative to the working directory; --out does not move
    // them.
    opt.keys_file = arg_value(argc, argv, "keys", "tools/sprites/sprite_keys.txt");
    opt.images_file = arg_value(argc, argv, "images", "tools/sprites/images.txt");
    opt.sheet_path = arg_value(argc, argv, "sheet", "");
    std::vector<kelvo::paint::SpriteEntry> sprites;
    std::string error;
    if (!kelvo::paint::generate(opt, sprites, error)) {
        std::fprintf(stderr, "kelvo_sprites: %s\n", error.c_str());
        return 1;
    }
    // The count covers sprites only, not the pictures from the image list.
    std::printf("kelvo_sprites: %zu sprites written to %s\n", sprites.size(), opt.out_root.c_str());
    return 0;
}
