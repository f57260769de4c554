// Text drawing: glyph quads from the font's distance-field atlas, drawn in up to three passes
// (shadow, outline, fill) that all share the atlas texture and so one batch.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace kelvo {

namespace {

struct FontTextureSlot {
    std::shared_ptr<Texture> texture;
    uint32_t uploaded_version = 0;
};

constexpr float EDGE = Font::SDF_ON_EDGE / 255.0f;

}  // namespace

Texture* Canvas::font_texture(Font& font) {
    auto slot = std::static_pointer_cast<FontTextureSlot>(font.render_texture);
    if (!slot) {
        slot = std::make_shared<FontTextureSlot>();
        slot->texture = std::make_shared<Texture>(font.atlas_size(), font.atlas_size(), TextureFormat::R8,
                                                  TextureOptions{TextureFilter::Linear, false, false}, font.name());
        font.render_texture = slot;
    }
    if (slot->uploaded_version != font.atlas_version()) {
        slot->texture->update(font.atlas().data());
        slot->uploaded_version = font.atlas_version();
    }
    return keep(slot->texture);
}

Vec2 Canvas::draw_text(Vec2 position, std::string_view text, const TextStyle& style) {
    return draw_text(Font::default_font(), position, text, style);
}

Vec2 Canvas::draw_text(const std::shared_ptr<Font>& font, Vec2 position, std::string_view text, const TextStyle& style) {
    if (!font || text.empty() || style.size <= 0.0f) return {};
    TextLayoutOptions opt;
    opt.size = style.size;
    opt.max_width = style.max_width;
    opt.wrap = style.wrap;
    opt.ellipsis = style.ellipsis;
    opt.max_lines = style.max_lines;
    opt.align = style.align;
    opt.line_spacing = style.line_spacing;
    layout_text(*font, text, opt, layout_);
    Texture* atlas = font_texture(*font);  // after layout: it may have baked new glyphs

    list_.texts.emplace_back(text);
    begin_op(DrawOpKind::Text, style.color, atlas);
    list_.ops.back().text = static_cast<int>(list_.texts.size() - 1);
    use_state(atlas);

    const float inv_atlas = 1.0f / static_cast<float>(font->atlas_size());
    auto pass = [&](Vec2 offset, Color color, float threshold) {
        uint32_t params = pack_params(VertexMode::Sdf, threshold);
        for (const PlacedGlyph& pg : layout_.glyphs) {
            const Glyph& g = *pg.glyph;
            float u0 = g.atlas_x * inv_atlas, v0 = g.atlas_y * inv_atlas;
            float u1 = (g.atlas_x + g.width) * inv_atlas, v1 = (g.atlas_y + g.height) * inv_atlas;
            Vec2 p = position + offset + pg.position;
            uint32_t i0 = vertex(p, {u0, v0}, color, params);
            uint32_t i1 = vertex({p.x + pg.size.x, p.y}, {u1, v0}, color, params);
            uint32_t i2 = vertex(p + pg.size, {u1, v1}, color, params);
            uint32_t i3 = vertex({p.x, p.y + pg.size.y}, {u0, v1}, color, params);
            triangle(i0, i1, i2);
            triangle(i0, i2, i3);
        }
    };
    // Outline width in atlas pixels, as far as the field reaches.
    float outline_base = std::min(style.outline_width * Font::BASE_SIZE / style.size, Font::MAX_OUTLINE_BASE_PX);
    float outline_threshold = EDGE - outline_base * Font::SDF_STEPS_PER_PX / 255.0f;
    // Below 16 px one-pixel stems (l, i, the stem of r) average away to a faint grey when the field is
    // shrunk that far; a little extra weight, up to a third of a pixel at the smallest sizes, keeps
    // them readable.
    float extra_px = std::clamp((16.0f - style.size) * 0.06f, 0.0f, 0.35f);
    float fill_threshold = EDGE - extra_px * (Font::BASE_SIZE / style.size) * Font::SDF_STEPS_PER_PX / 255.0f;
    bool outlined = style.outline_width > 0.0f && style.outline_color.a > 0.0f;
    if (style.shadow) pass({1.0f, 1.0f}, style.shadow_color, outlined ? outline_threshold : fill_threshold);
    if (outlined) pass({}, style.outline_color, std::min(outline_threshold, fill_threshold));
    pass({}, style.color, fill_threshold);
    end_op();
    return layout_.size;
}

}  // namespace kelvo
