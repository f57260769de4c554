#pragma once
// Paints every sprite named in the key list and every picture named in the image list, and
// writes the sprite manifest the game reads.
#include <string>
#include <vector>

namespace kelvo::paint {

// One written sprite, as the manifest lists it.
struct SpriteEntry {
    std::string key, path, pivot_kind;
    int w = 0, h = 0, pivot_x = 0, pivot_y = 0;
    double scale = 1.0;
};

struct GenerateOptions {
    std::string out_root;     // the folder that receives assets/
    std::string keys_file;    // sprite keys, one a line
    std::string images_file;  // other pictures: path, width and height a line
    std::string sheet_path;   // contact sheet of all sprites; empty for none
};

// Reads a list file: one entry a line, blank lines and text after '#' ignored.
std::vector<std::string> read_list(const std::string& path);

// Generates everything; returns false with a message on the first problem.
bool generate(const GenerateOptions& opt, std::vector<SpriteEntry>& sprites, std::string& error);

}  // namespace kelvo::paint
