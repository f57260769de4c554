/*
 * Turns TrueType outlines into distance-field bitmaps with stb_truetype and packs them into one
 * square atlas. Loading a file ends in from_bytes(), which returns a font only if init() accepts
 * the data. init() must set the scale before the first bake(), since each bitmap and advance
 * depends on it; glyph() then bakes further code points on demand. The shelf cursor only moves
 * forward, so a glyph keeps its atlas place for the life of the font.
 */
#include "engine/text/font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace kelvo {

struct Font::Impl {
    // stb_truetype keeps a pointer into this buffer instead of a copy, so it must stay unchanged
    // for as long as info is used.
    std::string bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units -> base pixels
};

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path) {
    auto bytes = files::read_bytes(path);
    if (!bytes) {
        log_error("Fuente: no se pudo leer «%s».", path.c_str());
        return nullptr;
    }
    return from_bytes(std::move(*bytes), path);
}

std::shared_ptr<Font> Font::from_bytes(std::string bytes, const std::string& name) {
    std::shared_ptr<Font> f(new Font());
    if (!f->init(std::move(bytes), name)) {
        log_error("Fuente: «%s» no es una fuente TrueType válida.", name.c_str());
        return nullptr;
    }
    return f;
}

std::shared_ptr<Font> Font::default_font() {
    // The result of the first call is kept even when it is null, so a failed load is not tried
    // again.
    static std::shared_ptr<Font> font = load(paths::packaged("assets/fonts/DejaVuSans.ttf"));
    return font;
}

bool Font::init(std::string bytes, std::string name) {
    impl_ = std::make_unique<Impl>();
    impl_->bytes = std::move(bytes);
    name_ = std::move(name);
    // Taken after the move into impl_, so that it points at the buffer that stays.
    const auto* data = reinterpret_cast<const unsigned char*>(impl_->bytes.data());
    if (impl_->bytes.size() < 12) return false;
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, data, offset)) return false;
    // Maps ascent minus descent, not the em square, to BASE_SIZE pixels.
    impl_->scale = stbtt_ScaleForPixelHeight(&impl_->info, BASE_SIZE);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    ascent_ = asc * impl_->scale;
    descent_ = desc * impl_->scale;
    line_gap_ = gap * impl_->scale;
    atlas_.assign(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    missing_ = bake(0xFFFF0);  // any code point the font lacks gives glyph 0, the missing box
    for (char32_t cp = 32; cp < 127; ++cp) glyphs_[cp] = bake(cp);
    for (char32_t cp = 160; cp < 256; ++cp) glyphs_[cp] = bake(cp);
    return true;
}

bool Font::has_glyph(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0; }

const Glyph& Font::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    // The missing box is shared and not stored under cp, so unknown code points use no more atlas
    // room.
    if (!has_glyph(cp)) return missing_;
    // References into an unordered_map survive later insertions, which lets a layout hold Glyph
    // pointers while more glyphs are baked.
    return glyphs_.emplace(cp, bake(cp)).first->second;
}

float Font::kerning(const Glyph& a, const Glyph& b) const {
    if (!a.index || !b.index) return 0.0f;
    return stbtt_GetGlyphKernAdvance(&impl_->info, a.index, b.index) * impl_->scale;
}

Glyph Font::bake(char32_t cp) {
    Glyph g;
    g.codepoint = cp;
    g.index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, g.index, &adv, &lsb);
    g.advance = adv * impl_->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&impl_->info, impl_->scale, g.index, SDF_SPREAD, SDF_ON_EDGE, SDF_STEPS_PER_PX, &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // blank glyph (space): advance only
    // One texel of empty border between glyphs keeps linear filtering from bleeding.
    if (shelf_x_ + w + 1 > ATLAS_SIZE) {
        // The row is full, so open a new shelf below the tallest glyph of this one. At x = 990 a
        // glyph 40 wide would need 1031 of 1024 texels.
        shelf_x_ = 1;
        shelf_y_ += shelf_h_ + 1;
        shelf_h_ = 0;
    }
    if (shelf_y_ + h + 1 > ATLAS_SIZE) {
        if (!atlas_full_logged_) log_error("Fuente: el atlas de «%s» está lleno; faltarán letras.", name_.c_str());
        atlas_full_logged_ = true;
        stbtt_FreeSDF(sdf, nullptr);
        // The glyph keeps its advance but has zero width, so text keeps its spacing with a gap
        // there.
        return g;
    }
    g.atlas_x = shelf_x_;
    g.atlas_y = shelf_y_;
    g.width = w;
    g.height = h;
    g.x_offset = static_cast<float>(xoff);
    g.y_offset = static_cast<float>(yoff);
    for (int row = 0; row < h; ++row) {
        std::memcpy(&atlas_[static_cast<size_t>(g.atlas_y + row) * ATLAS_SIZE + g.atlas_x], sdf + static_cast<ptrdiff_t>(row) * w,
                    w);
    }
    stbtt_FreeSDF(sdf, nullptr);
    shelf_x_ += w + 1;
    shelf_h_ = std::max(shelf_h_, h);
    ++atlas_version_;
    return g;
}

}  // namespace kelvo
