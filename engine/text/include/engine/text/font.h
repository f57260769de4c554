#pragma once
// A TrueType font baked into one signed-distance atlas. Glyphs are baked once at BASE_SIZE and
// drawn at any size; the distance field also gives outlines up to about MAX_OUTLINE_BASE_PX * size /
// BASE_SIZE pixels. Latin-1 is baked on load, any other code point on first use, into the same atlas
// (the renderer re-uploads it when atlas_version() changes). No GL here.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvo {

// Where one glyph sits in the atlas and how it advances the pen.
struct Glyph {
    char32_t codepoint = 0;
    int index = 0;  // glyph index in the font; 0 is the font's "missing" box
    int atlas_x = 0, atlas_y = 0;
    int width = 0, height = 0;         // bitmap in atlas pixels (base size, padding included)
    float x_offset = 0, y_offset = 0;  // bitmap top-left from the pen on the baseline, base pixels
    float advance = 0;                 // base pixels
};

// A font and its distance-field atlas.
class Font {
public:
    // Glyphs are baked at this pixel size.
    static constexpr float BASE_SIZE = 32.0f;
    // Distance field reach around each glyph, in base pixels: the widest outline it can give.
    static constexpr int SDF_SPREAD = 6;
    static constexpr float MAX_OUTLINE_BASE_PX = SDF_SPREAD - 1.0f;
    // Edge value of the field (0..255) and how many field steps one base pixel is.
    static constexpr int SDF_ON_EDGE = 128;
    static constexpr float SDF_STEPS_PER_PX = 127.0f / SDF_SPREAD;
    static constexpr int ATLAS_SIZE = 1024;

    ~Font();
    // Loads a .ttf; nullptr (with a Spanish log line naming the file) when missing or not a font.
    static std::shared_ptr<Font> load(const std::string& path);
    static std::shared_ptr<Font> from_bytes(std::string bytes, const std::string& name);
    // The game's font (assets/fonts/DejaVuSans.ttf), loaded once. Null only if the file is missing.
    static std::shared_ptr<Font> default_font();

    const std::string& name() const { return name_; }
    // The glyph for `cp`, baked on first use; the missing box when the font lacks it.
    const Glyph& glyph(char32_t cp);
    // Whether the font itself has a glyph for `cp` (not the missing box).
    bool has_glyph(char32_t cp) const;
    // Extra advance between two code points, base pixels (usually negative or zero).
    float kerning(const Glyph& a, const Glyph& b) const;

    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float line_gap() const { return line_gap_; }
    // Distance between baselines at `size` pixels.
    float line_height(float size) const { return (ascent_ - descent_ + line_gap_) * size / BASE_SIZE; }

    // The atlas: ATLAS_SIZE squared, one byte per texel of distance field (SDF_ON_EDGE at the edge).
    const std::vector<uint8_t>& atlas() const { return atlas_; }
    int atlas_size() const { return ATLAS_SIZE; }
    // Bumped whenever glyphs are added.
    uint32_t atlas_version() const { return atlas_version_; }

    // Opaque slot for the renderer's texture of this atlas.
    std::shared_ptr<void> render_texture;

private:
    Font() = default;
    bool init(std::string bytes, std::string name);
    Glyph bake(char32_t cp);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    uint32_t atlas_version_ = 1;
    float ascent_ = 0, descent_ = 0, line_gap_ = 0;
    // Shelf packing of the atlas.
    int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
    bool atlas_full_logged_ = false;
    Glyph missing_;
};

}  // namespace kelvo
