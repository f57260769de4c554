/*
 * Paints a figure in three stages: its items go onto one canvas in list order, ink is laid beneath
 * the finished silhouette, and grain is multiplied into the covered pixels. A part is measured as
 * a distance field and then shaded pixel by pixel, while a stroke is gathered in a mask and
 * blended once. The order matters, because a clipped part reads the alpha left by earlier items
 * and the outline reads the alpha of the whole picture. Variation comes from hashes and noise
 * keyed by position and a seed, with small offsets added to the seed so that separate effects do
 * not line up.
 */
#include "tools/sprites/painter.h"

#include <algorithm>
#include <vector>

#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

// Light direction: from the upper left and a little in front (y grows downward).
constexpr float LX = -0.52f, LY = -0.70f, LZ = 0.49f;

// Floor rather than truncation keeps patterns running in one direction across zero: -0.25 gives
// 0.75, where a cast would mirror the hatching on the negative side.
float frac(float v) { return v - std::floor(v); }

// Builds four tones from one base colour and crosses between them near v = 0.33, 0.62 and 0.87,
// with `soft` as half the width of each crossing. The mixes run from dark to light, each covering
// the last. With soft = 0.03, v = 0.5 lies past the first crossing and before the second, so the
// base comes back unchanged.
Col band(Col base, const Look& look, float v, float soft) {
    Col deep = mix(scale(base, 0.5f), look.shadow, 0.34f);
    Col mid = base;
    Col lit = mix(base, look.light, 0.22f);
    Col hi = mix(base, look.light, 0.62f);
    Col c = mix(deep, mid, smooth01(0.33f - soft, 0.33f + soft, v));
    c = mix(c, lit, smooth01(0.62f - soft, 0.62f + soft, v));
    return mix(c, hi, smooth01(0.87f - soft, 0.87f + soft, v));
}

Col grey(float v) { return {v, v, v}; }

// Requires red well above blue and a fair amount of green. The ornament colour e2b234 passes at
// about (0.89, 0.70, 0.20); a red such as c8243c fails because its green is about 0.14.
bool goldish(Col c) { return c.r > 0.45f && c.g > c.b * 1.25f && c.r > c.b * 1.6f && c.g > 0.3f; }

// Nearest jittered feature point on a grid: distance to the nearest and second nearest.
void cells(float x, float y, float size, uint32_t seed, float& f1, float& f2, uint32_t& id) {
    float gx = std::floor(x / size), gy = std::floor(y / size);
    f1 = f2 = 1e9f;
    id = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            // The jitter runs from 0.15 to 0.85 of a cell, so a feature point stays inside its own
            // square. Visiting the eight neighbours as well lets a point across the border win,
            // which gives irregular cells instead of a visible grid.
            int cx = static_cast<int>(gx) + i, cy = static_cast<int>(gy) + j;
            float px = (cx + 0.15f + 0.7f * hash01(cx, cy, seed)) * size;
            float py = (cy + 0.15f + 0.7f * hash01(cx, cy, seed + 9)) * size;
            float d = dsqrt((x - px) * (x - px) + (y - py) * (y - py));
            // The old nearest distance must move to f2 before f1 is overwritten. Callers use f2 -
            // f1 as a border test: it shrinks to zero where two points are equally far away. The
            // id depends on the winning cell alone, so a whole cell shares its random choices.
            if (d < f1) {
                f2 = f1, f1 = d, id = hash3(cx, cy, seed + 3);
            } else if (d < f2) {
                f2 = d;
            }
        }
}

}  // namespace

// With hashes from 0 to 1 the weave adds at most 0.3 either way and the tooth 0.4, so the result
// stays within about 0.7 of zero. Callers scale it by the look's grain and add 1 to get a
// brightness factor.
float canvas_grain(int x, int y, uint32_t seed) {
    // A loose weave (threads every 3 px each way) plus fine tooth noise, centred on 0.
    float weave = 0.5f * (dsin(x * 2.1f + dsin(y * 0.37f)) * dsin(y * 2.1f + dsin(x * 0.41f)));
    float tooth = hash01(x, y, seed ^ 0xA5A5u) - 0.5f;
    return weave * 0.6f + tooth * 0.8f;
}

// `alpha` goes in as the coverage and may come back thinner, so callers that blend must do so
// after this call. Patterns are placed by in.x and in.y, not by the part, so hatching and cracks
// run on across neighbouring parts that share a seed.
Col shade(const Look& look, Style style, const ShadeInput& in, float& alpha) {
    float v = in.light;
    Col base = in.base;
    switch (style) {
        case Style::OIL:
        case Style::GRISAILLE: {
            if (style == Style::GRISAILLE) base = mix(grey(luma(base)), base, 0.28f);
            // The jitter moves the light before the tones are chosen, not the finished colour, so
            // a dab near a crossing changes tone as a whole. Light 0.30 with stroke 1 and bristle
            // 0.5 becomes 0.42 and leaves the deep tone.
            float vv = v + (in.stroke - 0.5f) * 0.24f + (in.bristle - 0.5f) * 0.10f;
            Col c = band(base, look, vv, 0.03f);
            return scale(c, 0.96f + 0.08f * in.stroke);
        }
        case Style::FAUVE: {
            float vv = v + (in.stroke - 0.5f) * 0.34f;
            // The stroke value is constant within a dab, so a dab has a single accent. Masking
            // with 3 keeps the index in range even at stroke 1.0, where 16 & 3 is 0.
            Col wild = look.accents[(static_cast<int>(in.stroke * 16.0f)) & 3];
            Col deep = mix(scale(base, 0.6f), look.shadow, 0.55f);
            Col lit = mix(base, look.light, 0.42f);
            Col c = mix(deep, base, smooth01(0.30f, 0.36f, vv));
            c = mix(c, lit, smooth01(0.66f, 0.72f, vv));
            if (in.bristle > 0.86f) c = mix(c, wild, 0.45f);
            return c;
        }
        case Style::FRESCO: {
            base = mix(grey(luma(base)), base, 0.78f);
            float vv = v + (in.stroke - 0.5f) * 0.16f;
            Col c = band(base, look, vv, 0.08f);
            c = mix(c, hex("f2e6d0"), 0.12f);
            float f1, f2;
            uint32_t id;
            cells(in.x, in.y, 7.0f, in.seed + 5, f1, f2, id);
            // The parity belongs to the nearest cell, so a border between two odd cells has no
            // crack and a mixed border is drawn on the even side alone. This breaks the network
            // into separate lines.
            if (f2 - f1 < 0.34f && (id & 1) == 0) c = scale(c, 0.6f);  // hairline cracks
            return c;
        }
        case Style::WASH: {
            float bloom = fbm(in.x * 0.22f, in.y * 0.22f, in.seed + 11);
            // Pigment gathers in shadow and along the rim, as in a drying wash. With neutral
            // noise, light 0.5 gives a density of 0.75 well inside the shape. At the edge the root
            // term adds 0.38 and the sum saturates; that term is gone 1.25 px in.
            float density = 0.58f + 0.34f * (1.0f - v) + 0.38f * dsqrt(saturate(1.0f - in.edge * 0.8f)) + 0.22f * (bloom - 0.5f) +
                            (in.stroke - 0.5f) * 0.08f;
            alpha *= 0.93f;
            Col paper = hex("f4f1e6");
            Col pigment = mix(base, look.shadow, saturate((1.0f - v) * 0.35f));
            return mix(paper, pigment, saturate(density));
        }
        case Style::CHARCOAL: {
            float tone = luma(base);
            // Darkness joins the lack of light with the darkness of the colour itself, so a black
            // coat stays dark in full light. Light 0.5 and tone 0.5 give 0.5: the first hatching
            // then covers 30% of its spacing, while the crossing set waits until 0.62.
            float dark = saturate((1.0f - v) * 0.85f + (1.0f - tone) * 0.55f - 0.2f);
            float s = in.x + in.y + dsin(in.y * 0.7f) * 0.4f;
            float hatch = frac(s / 1.7f);
            float hatch2 = frac((in.x - in.y) / 1.9f);
            float paper = 0.90f - 0.05f * in.bristle;
            float g = paper - dark * 0.55f;  // the smudged ground
            if (dark > 0.35f && hatch < dark * 0.6f) g -= 0.22f;
            if (dark > 0.62f && hatch2 < (dark - 0.5f)) g -= 0.2f;
            g += (in.stroke - 0.5f) * 0.06f;
            Col c = grey(saturate(g));
            // A trace of the base colour survives: the outer weight runs from 0.15 to 0.35 and is
            // halved by the inner mix, so dark colours keep up to 17.5% and light ones 7.5%.
            return mix(c, mix(c, base, 0.5f), saturate(1.0f - tone * 1.4f) * 0.2f + 0.15f);
        }
        case Style::GLASS: {
            float f1, f2;
            uint32_t id;
            cells(in.x, in.y, 3.1f, in.seed + 77, f1, f2, id);
            // Returning before the panes are coloured leaves the lead the same in light, shadow
            // and glow.
            if (f2 - f1 < 0.42f) return hex("1c1626");  // lead between the panes
            Col pane = mix(base, look.accents[id & 3], 0.45f);
            float glow = saturate(1.0f - f1 / 2.6f) * 0.25f;
            Col c = mix(scale(pane, 0.55f + 0.5f * v), look.light, glow + (in.glow ? 0.2f : 0.0f));
            return c;
        }
        case Style::DOTS: {
            float sp = 1.25f;
            float f1, f2;
            uint32_t id;
            cells(in.x, in.y, sp, in.seed + 123, f1, f2, id);
            Col ground = mix(base, hex("fbf6e4"), 0.5f);
            // Points farther than about 0.69 px from a dot centre show the pale ground with a weak
            // hint of the shading, so volumes still read between the dots.
            if (f1 > sp * 0.55f) return mix(ground, band(base, look, v, 0.1f), 0.35f);
            // One hash supplies several choices: bits 4 to 11 shift the tone of the dot, while the
            // lowest three bits turn one value in eight into a pure accent and another into a
            // lightened dot.
            float pick = (id >> 4 & 255) / 255.0f;
            float vv = v + (pick - 0.5f) * 0.45f;
            Col c = band(base, look, vv, 0.02f);
            if ((id & 7) == 0) c = look.accents[(id >> 3) & 3];
            if ((id & 7) == 1) c = mix(c, look.light, 0.5f);
            return c;
        }
        case Style::GOLD: {
            // Colours that are not gold take the ordinary four tones. Without this test robes and
            // faces would be pulled towards the gold ramp below.
            if (!goldish(base)) {
                float vv = v + (in.stroke - 0.5f) * 0.2f;
                return band(base, look, vv, 0.04f);
            }
            float vv = v + (in.stroke - 0.5f) * 0.12f;
            Col c = mix(hex("6e3e0e"), base, smooth01(0.25f, 0.4f, vv));
            c = mix(c, hex("fbe27a"), smooth01(0.62f, 0.72f, vv));
            c = mix(c, hex("fffbe6"), smooth01(0.88f, 0.93f, vv));
            // Punched tooling of the gilder: small rings on a loose grid.
            float gx = frac(in.x / 2.4f) - 0.5f, gy = frac(in.y / 2.4f) - 0.5f;
            float r = dsqrt(gx * gx + gy * gy);
            // The ring lies between 0.43 and 0.72 px from the centre of a 2.4 px square. The edge
            // test keeps punch marks off the rim, where they would be cut in half.
            if (r > 0.18f && r < 0.3f && in.edge > 1.2f) c = scale(c, 0.78f);
            return c;
        }
        case Style::INK: {
            float vv = v + (in.stroke - 0.5f) * 0.2f;
            Col c = mix(scale(base, 0.6f), base, smooth01(0.3f, 0.5f, vv));
            // The colours of the eight paintings bleed through the ink in soft blooms.
            float leak = vnoise(in.x * 0.16f, in.y * 0.13f, in.seed + 4);
            // The very low frequency keeps one accent over a wide area, so a bloom rarely changes
            // colour inside itself. Noise of 0.45 gives index 3, and 0.55 gives 4 & 3 = 0.
            int which = static_cast<int>(vnoise(in.x * 0.05f, in.y * 0.05f, in.seed + 6) * 8.0f) & 3;
            c = mix(c, look.accents[which], smooth01(0.62f, 0.78f, leak) * 0.6f);
            c = mix(c, look.light, smooth01(0.86f, 0.92f, vv) * 0.7f);
            return c;
        }
    }
    return base;
}

namespace {

// Works in two passes over the part's bounding box. The first stores the distance at each pixel
// and finds the greatest depth; the second needs that depth, and the neighbouring distances, to
// shape the bulge and its normal.
void paint_part(Canvas& cv, const Figure& fig, const Part& part, int S, int pad, uint32_t seed) {
    const Look& look = fig.look;
    Style style = part.has_override ? part.style_override : look.style;
    float bx0, by0, bx1, by1;
    part.shape.bounds(bx0, by0, bx1, by1);
    // The 2 px margin leaves room for the ragged edge and antialiasing outside the exact shape.
    // Clamping to the canvas keeps later pixel access in range.
    int x0 = std::max(0, static_cast<int>(std::floor((bx0 - 2) * S)) + pad);
    int y0 = std::max(0, static_cast<int>(std::floor((by0 - 2) * S)) + pad);
    int x1 = std::min(cv.width(), static_cast<int>(std::ceil((bx1 + 2) * S)) + pad);
    int y1 = std::min(cv.height(), static_cast<int>(std::ceil((by1 + 2) * S)) + pad);
    if (x1 <= x0 || y1 <= y0) return;
    int bw = x1 - x0, bh = y1 - y0;
    std::vector<float> d(static_cast<size_t>(bw) * bh);
    // Starting at 0.5 avoids a division by zero when no sampled pixel lies inside, and stops very
    // thin parts from reaching full bulge.
    float depth = 0.5f;
    const float inv = 1.0f / static_cast<float>(S);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            float v = part.shape.sdf((x0 + x - pad + 0.5f) * inv, (y0 + y - pad + 0.5f) * inv);
            d[static_cast<size_t>(y) * bw + x] = v;
            depth = std::max(depth, -v);
        }
    float ca = dcos(part.stroke_angle), sa = dsin(part.stroke_angle);
    float sw = look.stroke_width, sl = look.stroke_width * 3.2f;
    float inkw = look.inner_ink;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            int px = x0 + x, py = y0 + y;
            float fx = (px - pad + 0.5f) * inv, fy = (py - pad + 0.5f) * inv;
            float dv = d[static_cast<size_t>(y) * bw + x];
            float rough = (fbm(fx * 0.7f, fy * 0.7f, seed + 1) - 0.5f) * look.rough;
            float dn = dv + rough;
            // Turns distance into coverage over one image pixel. At S = 4 a distance of 0 gives
            // 0.5, -0.125 gives 1 and +0.125 gives 0.
            float cover = saturate(0.5f - dn * S);
            if (cover <= 0.0f) continue;
            // A clipped part lands only where earlier items have left paint, so it must come after
            // the shapes it decorates in the item list.
            if (part.clip) cover *= cv.alpha(px, py);
            if (fy > part.fade_from) cover *= 1.0f - smooth01(part.fade_from, part.fade_to, fy);
            if (cover <= 0.0f) continue;
            // Gradient of the distance field: the outward normal of the volume at this point.
            auto at = [&](int ix, int iy) {
                ix = std::clamp(ix, 0, bw - 1), iy = std::clamp(iy, 0, bh - 1);
                return d[static_cast<size_t>(iy) * bw + ix];
            };
            // The step size is left out because the vector is normalised below. On ridges and in
            // flat centres the gradient is nearly zero and stays unscaled, which avoids a division
            // by zero there.
            float gx = at(x + 1, y) - at(x - 1, y), gy = at(x, y + 1) - at(x, y - 1);
            float gl = dsqrt(gx * gx + gy * gy);
            if (gl > 1e-6f) gx /= gl, gy /= gl;
            float t = saturate(-dv / depth);
            // The profile is a quarter circle: halfway to the deepest point t = 0.5 gives 0.87, so
            // most of the turning happens near the rim. The 0.15 added to nz keeps the normal's
            // length above zero even at the edge.
            float dome = dsqrt(saturate(1.0f - (1.0f - t) * (1.0f - t)));  // a pillow-like bulge
            float nx = gx * (1.0f - dome), ny = gy * (1.0f - dome), nz = dome + 0.15f;
            float nl = dsqrt(nx * nx + ny * ny + nz * nz);
            float lambert = (nx * LX + ny * LY + nz * LZ) / nl;
            ShadeInput in;
            in.base = part.color;
            in.light = part.flat ? 0.55f : saturate(0.5f + 0.62f * lambert);
            in.edge = -dv;
            in.x = fx, in.y = fy;
            in.glow = part.glow;
            in.seed = seed;
            // Brush strokes: rows along the stroke angle, each row cut into dabs of varied tone.
            float u = fx * ca + fy * sa, w = -fx * sa + fy * ca;
            float row = std::floor(w / sw);
            // A separate shift for each row staggers the dab ends like brickwork. With a stroke
            // width of 2, rows are 2 px high and dabs 6.4 px long.
            float ushift = hash01(static_cast<int>(row), 7, seed) * sl;
            float col = std::floor((u + ushift) / sl);
            in.stroke = hash01(static_cast<int>(row), static_cast<int>(col), seed + 2);
            in.bristle = vnoise(u * 0.5f, w * S * 0.9f, seed + 3);
            // Lifts a glowing part to at least 0.55, so even the side turned from the light avoids
            // the deep tone.
            if (part.glow) in.light = saturate(in.light * 0.5f + 0.55f);
            float a = part.alpha * cover;
            Col c = shade(look, style, in, a);
            // Inner ink, thicker on the side away from the light.
            if (part.ink && inkw > 0.0f) {
                // Compares the outward normal with the direction away from the light. The lower
                // right reaches 1 and draws ink at 1.5 times the set width; the upper left falls
                // to 0 and keeps 0.6.
                float side = saturate(0.5f + 0.8f * (gx * -LX + gy * -LY));
                float wdt = inkw * (0.6f + 0.9f * side);
                float brk = 1.0f;
                if (style == Style::WASH || style == Style::CHARCOAL)
                    brk = smooth01(0.35f, 0.55f, vnoise(fx * 0.8f, fy * 0.8f, seed + 8));
                // Uses the roughened distance so that the ink follows the ragged edge that was
                // actually painted, not the smooth shape beneath it.
                float k = saturate((wdt + dn) * S + 0.5f) * brk;
                c = mix(c, look.ink, k * 0.9f);
            }
            cv.blend(px, py, c, a);
        }
}

// Stamps overlapping discs along the path into a mask, then blends the mask once. Blending each
// disc directly would build up opacity wherever they overlap and show as beads in a translucent
// stroke.
void paint_stroke(Canvas& cv, const Figure& fig, const Stroke& st, int S, int pad, uint32_t seed) {
    if (st.pts.size() < 2) return;
    float total = 0;
    for (size_t i = 1; i < st.pts.size(); ++i) {
        float dx = st.pts[i].x - st.pts[i - 1].x, dy = st.pts[i].y - st.pts[i - 1].y;
        total += dsqrt(dx * dx + dy * dy);
    }
    if (total <= 0) return;
    float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
    for (const V2& p : st.pts)
        bx0 = std::min(bx0, p.x), by0 = std::min(by0, p.y), bx1 = std::max(bx1, p.x), by1 = std::max(by1, p.y);
    float reach = st.width + 1.0f;
    int x0 = std::max(0, static_cast<int>((bx0 - reach) * S) + pad), y0 = std::max(0, static_cast<int>((by0 - reach) * S) + pad);
    int x1 = std::min(cv.width(), static_cast<int>((bx1 + reach) * S) + 1 + pad);
    int y1 = std::min(cv.height(), static_cast<int>((by1 + reach) * S) + 1 + pad);
    if (x1 <= x0 || y1 <= y0) return;
    int bw = x1 - x0, bh = y1 - y0;
    std::vector<float> mask(static_cast<size_t>(bw) * bh, 0.0f);
    // Spacing is a fifth of the width, with a floor that limits the work on hairlines. A path of
    // length 10 and width 3 steps by about 0.6, so n is 17 and 18 discs are stamped. The added 1
    // keeps n from being zero.
    float step = std::max(0.15f, st.width * 0.2f);
    int n = static_cast<int>(total / step) + 1;
    size_t seg = 1;
    float seg_start = 0;
    for (int i = 0; i <= n; ++i) {
        float s = total * i / n;
        // The position only grows, so the segment index moves forward and is not searched again
        // from the start. Stopping at the last segment keeps rounding at the end of the path
        // within the point list.
        while (seg + 1 < st.pts.size()) {
            float dx = st.pts[seg].x - st.pts[seg - 1].x, dy = st.pts[seg].y - st.pts[seg - 1].y;
            float l = dsqrt(dx * dx + dy * dy);
            if (s <= seg_start + l) break;
            seg_start += l;
            ++seg;
        }
        float dx = st.pts[seg].x - st.pts[seg - 1].x, dy = st.pts[seg].y - st.pts[seg - 1].y;
        float l = std::max(1e-4f, dsqrt(dx * dx + dy * dy));
        float t = saturate((s - seg_start) / l);
        float cx = st.pts[seg - 1].x + dx * t, cy = st.pts[seg - 1].y + dy * t;
        float tt = s / total;
        // The sine argument stays clear of 0 and PI, so the ends narrow to about 43% of the width
        // instead of vanishing.
        float taper = st.taper ? dsqrt(dsin(PI * (0.06f + 0.88f * tt))) : 1.0f;
        float r = st.width * 0.5f * taper * (0.9f + 0.2f * hash01(i, 3, seed));
        float nx = -dy / l, ny = dx / l;
        int rx0 = std::max(x0, static_cast<int>((cx - r - 1) * S) + pad),
            rx1 = std::min(x1, static_cast<int>((cx + r + 1) * S) + 1 + pad);
        int ry0 = std::max(y0, static_cast<int>((cy - r - 1) * S) + pad),
            ry1 = std::min(y1, static_cast<int>((cy + r + 1) * S) + 1 + pad);
        for (int py = ry0; py < ry1; ++py)
            for (int px = rx0; px < rx1; ++px) {
                float fx = (px - pad + 0.5f) / S - cx, fy = (py - pad + 0.5f) / S - cy;
                float dd = dsqrt(fx * fx + fy * fy);
                float a = saturate((r - dd) * S + 0.5f);
                if (a <= 0) continue;
                // Bristles: thin lanes across the stroke that carry a little less paint.
                float lane = (fx * nx + fy * ny) / std::max(r, 0.1f);
                // The hash depends on the lane and not on the disc number, so a pale lane
                // continues along the whole stroke.
                float br = 0.78f + 0.22f * hash01(static_cast<int>((lane + 1.0f) * 3.5f), 11, seed);
                float& m = mask[static_cast<size_t>(py - y0) * bw + (px - x0)];
                m = std::max(m, a * br);
            }
    }
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            float m = mask[static_cast<size_t>(y) * bw + x];
            if (m <= 0) continue;
            float fx = (x0 + x - pad + 0.5f) / S, fy = (y0 + y - pad + 0.5f) / S;
            Col c = scale(st.color, 0.9f + 0.2f * vnoise(fx * 1.3f, fy * 1.3f, seed + 5));
            if (fig.look.style == Style::CHARCOAL) m *= 0.75f + 0.25f * hash01(x0 + x, y0 + y, seed);
            cv.blend(x0 + x, y0 + y, c, m * st.alpha);
        }
}

// Outer ink: a distance band around the whole silhouette, heavier toward the lower right.
void outline(Canvas& cv, const Look& look, int S, uint32_t seed) {
    int w = cv.width(), h = cv.height();
    const float BIG = 1e6f;
    // Approximates distance with two sweeps. Covered pixels start at 0; the first sweep carries
    // distances from the left and above, the second from the right and below, and both are needed
    // to reach all sides. Two pixels across and one down measures 2.41 against a true 2.24.
    std::vector<float> dist(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dist[static_cast<size_t>(y) * w + x] = cv.alpha(x, y) > 0.5f ? 0.0f : BIG;
    const float D = 1.0f, DD = 1.4142f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& v = dist[static_cast<size_t>(y) * w + x];
            if (x > 0) v = std::min(v, dist[static_cast<size_t>(y) * w + x - 1] + D);
            if (y > 0) {
                v = std::min(v, dist[static_cast<size_t>(y - 1) * w + x] + D);
                if (x > 0) v = std::min(v, dist[static_cast<size_t>(y - 1) * w + x - 1] + DD);
                if (x + 1 < w) v = std::min(v, dist[static_cast<size_t>(y - 1) * w + x + 1] + DD);
            }
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            float& v = dist[static_cast<size_t>(y) * w + x];
            if (x + 1 < w) v = std::min(v, dist[static_cast<size_t>(y) * w + x + 1] + D);
            if (y + 1 < h) {
                v = std::min(v, dist[static_cast<size_t>(y + 1) * w + x] + D);
                if (x + 1 < w) v = std::min(v, dist[static_cast<size_t>(y + 1) * w + x + 1] + DD);
                if (x > 0) v = std::min(v, dist[static_cast<size_t>(y + 1) * w + x - 1] + DD);
            }
        }
    int ox = static_cast<int>(0.45f * S + 0.5f), oy = static_cast<int>(0.55f * S + 0.5f);
    // The alpha is copied first because blend_under changes the canvas during the loop. Reading
    // live values from the upper left would pick up fresh ink and drag it diagonally across the
    // picture.
    std::vector<float> a0(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a0[static_cast<size_t>(y) * w + x] = cv.alpha(x, y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float jitter = 0.75f + 0.5f * vnoise(x * 0.35f / S * 2, y * 0.35f / S * 2, seed + 40);
            float W = look.ink_width * S * jitter;
            // W is in image pixels. With W = 2, a pixel at distance 2 gets half ink and one at
            // distance 3 gets none. Covered pixels have distance 0, so ink also fills in behind
            // their soft edges.
            float a = saturate(W - dist[static_cast<size_t>(y) * w + x] + 0.5f);
            int sx = x - ox, sy = y - oy;
            if (sx >= 0 && sy >= 0) a = std::max(a, a0[static_cast<size_t>(sy) * w + sx]);
            if (a > 0) cv.blend_under(x, y, look.ink, a);
        }
}

}  // namespace

Canvas paint_figure(const Figure& fig, int S, int pad) {
    int w = static_cast<int>(std::ceil(fig.w * S)) + 2 * pad, h = static_cast<int>(std::ceil(fig.h * S)) + 2 * pad;
    Canvas cv(w, h);
    uint32_t seed = fig.seed;
    for (size_t i = 0; i < fig.items.size(); ++i) {
        const Figure::Item& it = fig.items[i];
        // The index gives identical items different brushwork. Inserting or reordering items
        // therefore changes the texture of those whose index moves, even if their shapes stay the
        // same.
        uint32_t s = hash_u32(seed + static_cast<uint32_t>(i) * 7919u);
        if (it.is_stroke)
            paint_stroke(cv, fig, it.stroke, S, pad, s);
        else
            paint_part(cv, fig, it.part, S, pad, s);
    }
    if (fig.look.ink_width > 0) outline(cv, fig.look, S, seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = cv.alpha(x, y);
            if (a <= 0) continue;
            // Grain comes after the outline so that ink and paint share one surface. It scales the
            // colour and leaves alpha alone, so the silhouette does not change.
            float g = 1.0f + fig.look.grain * canvas_grain(x, y, seed);
            Col c = cv.color(x, y);
            cv.set(x, y, {c.r * g, c.g * g, c.b * g}, a);
        }
    return cv;
}

}  // namespace kelvo::paint
