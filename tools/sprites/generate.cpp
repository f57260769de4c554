/*
 * Turns the key list and the image list into PNG files, a JSON manifest and an optional contact
 * sheet. Each key is painted on a roomy canvas, cropped around its pivot and written, and its
 * entry and image are kept for the later steps. The manifest follows once every sprite has
 * succeeded, then the pictures, then the sheet. The first failure ends the run with a message and
 * leaves the files already written in place.
 */
#include "tools/sprites/generate.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/sprites/art.h"
#include "tools/sprites/canvas.h"
#include "tools/sprites/dmath.h"
#include "tools/sprites/font.h"
#include "tools/sprites/painter.h"
#include "tools/sprites/scenery.h"

namespace kelvo::paint {

namespace fs = std::filesystem;

// Sprites are painted with room to spare, then cut to what was painted plus this many empty
// pixels, so that no opaque pixel touches the edge of the image.
constexpr int PAINT_ROOM = 40;
constexpr int SPRITE_MARGIN = 3;

// A file that cannot be opened gives an empty list, just like an empty file. generate reports that
// as an error for the keys, but for the images it means there are no pictures to paint.
std::vector<std::string> read_list(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The comment is cut before trimming, so the blanks in front of '#' go too. Trimming '\r'
        // as well makes lists with Windows line ends read the same.
        size_t hash_at = line.find('#');
        if (hash_at != std::string::npos) line.resize(hash_at);
        size_t a = line.find_first_not_of(" \t\r");
        if (a == std::string::npos) continue;
        size_t b = line.find_last_not_of(" \t\r");
        out.push_back(line.substr(a, b - a + 1));
    }
    return out;
}

// The folder part of a key chooses the function that describes the figure. Several folders can
// share one, and art_taller also receives the folder to tell its three apart.
Figure figure_for(const std::string& folder, const std::string& name) {
    if (folder == "heroe" || folder == "heroe_extra") return art_heroe(name);
    if (folder == "goma" || folder == "enemigos" || folder == "objetos") return art_taller(folder, name);
    if (folder == "acuarela") return art_acuarela(name);
    if (folder == "carboncillo") return art_carboncillo(name);
    if (folder == "musa_rota") return art_musa_rota(name);
    if (folder == "coloso_fresco") return art_coloso(name);
    if (folder == "fauvo") return art_fauvo(name);
    if (folder == "grisalla") return art_grisalla(name);
    if (folder == "puntillista") return art_puntillista(name);
    if (folder == "dorada") return art_dorada(name);
    if (folder == "borron") return art_borron(name);
    return unknown_figure();
}

namespace {

// These words go into the manifest as pivot_kind, so changing one changes what readers of that
// file see.
const char* pivot_name(Pivot p) {
    switch (p) {
        case Pivot::FEET:
            return "feet";
        case Pivot::TOP:
            return "top";
        case Pivot::CENTER:
            return "center";
    }
    return "center";
}

struct Painted {
    SpriteEntry entry;
    Canvas image;
    int texels = 2;
};

// Contact sheet: one band per folder, each sprite on a light cell with its name under it.
void write_sheet(const std::string& path, const std::vector<Painted>& all) {
    // Placement runs first and drawing second, because the sheet's height is known only after the
    // last row has been placed.
    const int PAD = 6, LABEL = 8, WIDTH = 1400;
    struct Place {
        int x, y;
    };
    std::vector<Place> at(all.size());
    int x = PAD, y = PAD + LABEL + 2, row_h = 0;
    std::string folder;
    std::vector<std::pair<std::string, int>> headers;
    for (size_t i = 0; i < all.size(); ++i) {
        const Painted& p = all[i];
        // A band starts whenever the folder changes, so the entries must arrive sorted by key, or
        // a folder would get several headers.
        std::string f = p.entry.key.substr(0, p.entry.key.find('/'));
        // The cell fits the wider of image and label: a 64 pixel image with a ten-letter name
        // needs max(64, 40) + 6 = 70.
        int cw = std::max(p.image.width(), label_width(p.entry.key.substr(f.size() + 1))) + PAD;
        int ch = p.image.height() + LABEL + PAD;
        if (f != folder) {
            if (!folder.empty()) y += row_h + LABEL + 4, row_h = 0;
            x = PAD;
            headers.push_back({f, y - LABEL - 1});
            folder = f;
        }
        if (x + cw > WIDTH) x = PAD, y += row_h, row_h = 0;
        at[i] = {x, y};
        x += cw;
        row_h = std::max(row_h, ch);
    }
    Canvas sheet(WIDTH, y + row_h + PAD);
    sheet.fill(hex("4a4652"));
    for (const auto& h : headers) draw_label(sheet, PAD, h.second, h.first, hex("ffe6a0"), 1);
    for (size_t i = 0; i < all.size(); ++i) {
        const Painted& p = all[i];
        int w = p.image.width(), h = p.image.height();
        // The checkerboard goes down before the sprite, so that its transparent parts can be told
        // from painted ones.
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                sheet.set(at[i].x + xx, at[i].y + yy, ((xx / 6 + yy / 6) & 1) ? hex("d8d4cc") : hex("c8c4bc"), 1.0f);
        sheet.draw(p.image, at[i].x, at[i].y, 1);
        std::string name = p.entry.key.substr(p.entry.key.find('/') + 1);
        draw_label(sheet, at[i].x, at[i].y + h + 2, name, hex("f0f0f0"), 1);
    }
    write_png(path, sheet, 1);
}

}  // namespace

// sprites should arrive empty: entries are appended to it, and the manifest lists everything it
// holds.
bool generate(const GenerateOptions& opt, std::vector<SpriteEntry>& sprites, std::string& error) {
    std::vector<std::string> keys = read_list(opt.keys_file);
    if (keys.empty()) {
        error = "no sprite keys in " + opt.keys_file;
        return false;
    }
    // unique drops only neighbouring duplicates, so the sort must come first. It also makes the
    // manifest order independent of the order in the key file.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<Painted> painted;
    for (const std::string& key : keys) {
        size_t slash = key.find('/');
        // Refuses "heroe", "/name" and "heroe/", so both halves of the split below are non-empty.
        if (slash == std::string::npos || slash == 0 || slash + 1 == key.size()) {
            error = "malformed sprite key '" + key + "'";
            return false;
        }
        std::string folder = key.substr(0, slash), name = key.substr(slash + 1);
        Figure fig = figure_for(folder, name);
        if (fig.w <= 0 || fig.h <= 0) {
            error = "no description for sprite key '" + key + "'";
            return false;
        }
        // The seed depends on the key alone, so adding or removing other keys leaves it unchanged.
        fig.seed = text_seed(key.c_str());
        Painted p;
        p.texels = fig.texels;
        Canvas big = paint_figure(fig, fig.texels, PAINT_ROOM);
        // The pivot in the big canvas: bottom centre, top centre or centre of the described frame.
        int ax = PAINT_ROOM + static_cast<int>(std::ceil(fig.w * fig.texels)) / 2;
        int fh = static_cast<int>(std::ceil(fig.h * fig.texels));
        // y grows downwards. A figure 30 high at 2 texels, held by its feet, has fh = 60 and ay =
        // 40 + 60 = 100.
        int ay = PAINT_ROOM + (fig.pivot == Pivot::FEET ? fh : fig.pivot == Pivot::TOP ? 0 : fh / 2);
        int minx = big.width(), miny = big.height(), maxx = -1, maxy = -1;
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                if (big.alpha(x, y) > 0.0f)
                    minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
        // maxx still at -1 means that no pixel was painted, and the extents cannot be used for a
        // crop.
        if (maxx < 0) {
            error = "sprite key '" + key + "' paints nothing";
            return false;
        }
        // Symmetric about the pivot across, so the pivot stays at the middle of the width.
        int half_w = std::max(ax - minx, maxx + 1 - ax) + SPRITE_MARGIN;
        int top = 0, bottom = 0;
        if (fig.pivot == Pivot::FEET) {
            // The bottom edge never rises above the foot line, so a figure painted in mid-air
            // keeps its pivot inside the image.
            top = miny - SPRITE_MARGIN, bottom = std::max(ay, maxy + 1) + SPRITE_MARGIN;
        } else if (fig.pivot == Pivot::TOP) {
            top = std::min(ay, miny) - SPRITE_MARGIN, bottom = maxy + 1 + SPRITE_MARGIN;
        } else {
            int half_h = std::max(ay - miny, maxy + 1 - ay) + SPRITE_MARGIN;
            top = ay - half_h, bottom = ay + half_h;
        }
        // With ax at 60 and paint from x 50 to 75, half_w is max(10, 16) + 3 = 19. The crop starts
        // at 41 and is 38 wide, which puts the pivot at 19.
        p.image = big.crop(ax - half_w, top, 2 * half_w, bottom - top);
        SpriteEntry& e = p.entry;
        e.key = key;
        e.path = "assets/sprites/" + folder + "/" + name + ".png";
        e.w = p.image.width();
        e.h = p.image.height();
        // Three texels give the short 0.3333 instead of a long repeating fraction; two give 0.5.
        e.scale = fig.texels == 3 ? 0.3333 : 1.0 / fig.texels;
        e.pivot_kind = pivot_name(fig.pivot);
        e.pivot_x = half_w;
        e.pivot_y = ay - top;
        fs::path file = fs::path(opt.out_root) / e.path;
        fs::create_directories(file.parent_path());
        if (!write_png(file.string(), p.image)) {
            error = "cannot write " + file.string();
            return false;
        }
        // The entry is copied before p is moved, since the move takes its strings along.
        sprites.push_back(e);
        painted.push_back(std::move(p));
    }
    // The ordered variant keeps insertion order, where the plain json type would sort the field
    // names.
    nlohmann::ordered_json doc;
    doc["sprites"] = nlohmann::ordered_json::object();
    for (const SpriteEntry& e : sprites) {
        nlohmann::ordered_json j;
        j["path"] = e.path;
        j["pivot"] = {e.pivot_x, e.pivot_y};
        j["scale"] = e.scale;
        j["size"] = {e.w, e.h};
        j["pivot_kind"] = e.pivot_kind;
        doc["sprites"][e.key] = j;
    }
    // The folder already exists here, because writing at least one sprite created it.
    fs::path manifest = fs::path(opt.out_root) / "assets/sprites/sprites.json";
    {
        // Binary mode keeps "\n" as a single byte on every platform, so the manifest comes out
        // identical.
        std::ofstream out(manifest, std::ios::binary);
        out << doc.dump(1) << "\n";
        if (!out) {
            error = "cannot write " + manifest.string();
            return false;
        }
    }
    if (!opt.images_file.empty()) {
        for (const std::string& line : read_list(opt.images_file)) {
            // Fields are split at white space, so a path cannot contain blanks, and words after
            // the height are ignored.
            std::istringstream in(line);
            std::string path;
            int w = 0, h = 0;
            if (!(in >> path >> w >> h) || w <= 0 || h <= 0) {
                error = "malformed image line '" + line + "'";
                return false;
            }
            Canvas c;
            if (!paint_picture(path, w, h, c)) {
                error = "no painting for image '" + path + "'";
                return false;
            }
            fs::path file = fs::path(opt.out_root) / path;
            fs::create_directories(file.parent_path());
            // Large opaque pictures are coarsened more: the game brushes them over again anyway.
            bool large = path.rfind("assets/fondos/", 0) == 0 || path.rfind("assets/cine/", 0) == 0;
            if (!write_png(file.string(), c, large ? 8 : 4)) {
                error = "cannot write " + file.string();
                return false;
            }
        }
    }
    // Only sprites appear on the sheet; the pictures from the image list are not kept.
    if (!opt.sheet_path.empty()) write_sheet(opt.sheet_path, painted);
    return true;
}

}  // namespace kelvo::paint
