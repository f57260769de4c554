// Background look records in a throw-away packaged root: the lookup chain of a level's look, the
// level of a texture, the record format and its defaults.

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "game/fx/ambient/background_look.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo {
namespace {

// Looks are read back from a throw-away root that a test first fills with small JSON records, or
// are parsed straight from a string. The helpers share the fixture's root: write_look puts a
// record there and look_of resolves an id against it, so records have to be written before the
// look-up that should find them. Several tests also hold a LogCapture across the reads, because
// the number of logged lines is checked as closely as the values.
class BackgroundLookTest : public test::DataRootFixture {
protected:
    // A look record in the looks folder; `members` is the JSON inside the braces.
    void write_look(const std::string& id, const std::string& members) {
        // The comma after the type is added only when there are members, so an empty string still
        // gives valid JSON: a record with nothing but its type.
        write(std::string(BackgroundLook::LOOKS_DIR) + "/" + id + ".json",
              "{\"type\": \"BackgroundLook\"" + std::string(members.empty() ? "" : ", ") + members + "}");
    }
    BackgroundLook look_of(std::string_view id) const { return BackgroundLook::for_level(root_, id); }
};

TEST_F(BackgroundLookTest, ALevelsLookComesFromItsPaintingThenItsRecordThenTheWorkshopThenDefaults) {
    // Nothing packaged at all: a look of defaults, with no layers and no effects.
    BackgroundLook bare = look_of("acuarela");
    // The id asked for is not copied into a look of defaults: asking for "acuarela" gives the
    // default level_id, "taller".
    EXPECT_EQ(bare.level_id, "taller");
    EXPECT_TRUE(bare.layers.empty());
    EXPECT_TRUE(bare.ambient_effects.empty());

    write_look("taller", R"("level_id": "taller", "ambient_effects": ["lantern_flicker"])");
    write_look("acuarela", R"("level_id": "acuarela", "ambient_effects": ["sea_shimmer"])");
    // This id has a look in its painting and another in the looks folder. Their level_ids differ,
    // so the result shows which was taken: "carboncillo" means the painting came first,
    // "carboncillo_suelto" would mean the folder did.
    write_cuadro("carboncillo", R"("background_look": {"level_id": "carboncillo", "ambient_effects": ["charcoal_dust"]})");
    write_look("carboncillo", R"("level_id": "carboncillo_suelto")");
    // A painting whose look is empty does not stop the chain.
    write_cuadro("acuarela", R"("background_look": {})");
    // A painting with no background_look at all and no record in the looks folder, so its look-up
    // goes on to the workshop's.
    write_cuadro("grisalla", R"("title": "Sin aspecto")");
    // A record next to the looks folder, which an id with a path in it could reach.
    write("game/fx/ambient/secreto.json", R"({"type": "BackgroundLook", "level_id": "secreto"})");

    struct Case {
        const char* id;
        const char* level_id;
    };
    // "CarbonCillo" shows that the case of an id does not matter. The last id must end at the
    // workshop's look; a level_id of "secreto" would mean the look-up had left the looks folder.
    for (const Case& c : {Case{"carboncillo", "carboncillo"}, Case{"CarbonCillo", "carboncillo"}, Case{"acuarela", "acuarela"},
                          Case{"grisalla", "taller"}, Case{"no_existe", "taller"}, Case{"Intro", "taller"}, Case{"", "taller"},
                          Case{"../secreto", "taller"}}) {
        EXPECT_EQ(look_of(c.id).level_id, c.level_id) << "«" << c.id << "»";
    }
    // The level_id alone cannot tell the workshop's record from a look of defaults, since both say
    // "taller". The effects can: the defaults have none, the record has "lantern_flicker".
    EXPECT_EQ(look_of("intro").ambient_effects, look_of("taller").ambient_effects);
    EXPECT_EQ(look_of("carboncillo").ambient_effects, std::vector<std::string>{"charcoal_dust"});
}

TEST_F(BackgroundLookTest, BrokenRecordsMoveOnToTheNextLookWithOneLineEach) {
    write_look("taller", R"("level_id": "taller")");
    write("game/cuadros/acuarela/cuadro.json", "{ esto no es JSON");
    // Valid JSON of the wrong type, so "acuarela" fails at both steps: first its painting's file,
    // then its look record.
    write(std::string(BackgroundLook::LOOKS_DIR) + "/acuarela.json", R"({"type": "CuadroDef"})");
    // Here the look is a string where an object is expected.
    write_cuadro("carboncillo", R"("background_look": "carboncillo")");
    test::LogCapture logs;
    EXPECT_EQ(look_of("acuarela").level_id, "taller");
    EXPECT_EQ(look_of("carboncillo").level_id, "taller");
    // Two faulty files give two lines. "carboncillo" gives one, for its painting, as it has no
    // look record to complain about.
    EXPECT_EQ(logs.count("acuarela"), 2u) << logs.all();
    EXPECT_EQ(logs.count("carboncillo"), 1u) << logs.all();
    // A missing record is no fault: nothing is logged for it.
    logs.lines.clear();
    EXPECT_EQ(look_of("no_existe").level_id, "taller");
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
}

TEST_F(BackgroundLookTest, ATexturesLevelIsItsNameOrItsFoldersWhenARecordOfThatIdExists) {
    // One id is known only by a painting and the other only by a look record; either kind is
    // enough, even with no members in it.
    write_cuadro("acuarela", "");
    write_look("carboncillo", "");
    struct Case {
        const char* path;
        const char* level;
    };
    // The file's name is tried without its extension and in any case, and folders count too:
    // "cielo" has no record, but its folder "carboncillo" does. "fauvo" has none under its name or
    // its folder, so it gives the workshop.
    for (const Case& c :
         {Case{"assets/fondos/acuarela.png", "acuarela"}, Case{"assets/fondos/ACUARELA.PNG", "acuarela"},
          Case{"/datos/juego/assets/fondos/carboncillo.png", "carboncillo"}, Case{"assets/carboncillo/cielo.png", "carboncillo"},
          Case{"assets/Acuarela/capa_medio.png", "acuarela"}, Case{"assets/fondos/fauvo.png", "taller"},
          Case{"acuarela.png", "acuarela"}, Case{"cielo.png", "taller"}, Case{"", "taller"}}) {
        EXPECT_EQ(BackgroundLook::infer_level_id(root_, std::string_view(c.path)), c.level) << "«" << c.path << "»";
    }
    // Textures: by the path they were loaded from; one made from pixels has no path, nor has none.
    auto loaded = Texture::from_image(Image(2, 2), {}, "assets/fondos/acuarela.png");
    auto painted = Texture::filled(2, 2, Color::white(), "acuarela");
    EXPECT_EQ(BackgroundLook::infer_level_id(root_, loaded.get()), "acuarela");
    // The text given to filled() does not count as a path, even though it spells an id that has a
    // record.
    EXPECT_EQ(BackgroundLook::infer_level_id(root_, painted.get()), "taller");
    EXPECT_EQ(BackgroundLook::infer_level_id(root_, static_cast<const Texture*>(nullptr)), "taller");
}

TEST_F(BackgroundLookTest, AnEmptySpecIsTheMiddleLayerWithItsDefaults) {
    // These are also the values a layer keeps when its record leaves a key out or gives a bad
    // value for it.
    BackgroundLayerSpec s;
    EXPECT_EQ(s.id, "medio");
    EXPECT_TRUE(s.is_middle());
    EXPECT_EQ(s.uv_rect, (Rect2{0, 0, 1, 1}));
    EXPECT_EQ(s.scroll, (Vec2{0.35f, 0.25f}));
    EXPECT_EQ(s.z_index, -100);
    EXPECT_EQ(s.target_height, 440.0f);
    EXPECT_EQ(s.y_offset, -16.0f);
    EXPECT_EQ(s.haze_color, (Color{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(s.play_band_y, (Vec2{0.42f, 0.88f}));
    EXPECT_TRUE(s.mirror_repeat);
    EXPECT_FALSE(s.has_alpha);

    BackgroundLook look;
    EXPECT_EQ(look.fallback_sky_cutoff, 0.42f);
    // Asking for a layer the look does not hold gives null, not a spec of defaults.
    EXPECT_EQ(look.get_layer("medio"), nullptr);
}

TEST_F(BackgroundLookTest, RecordsReadEveryFieldKeepEmptyLayersAndWarnAboutBadOnes) {
    const std::string text = R"({
      "type": "BackgroundLook", "level_id": "acuarela",
      "atmosphere_color": "#336699", "accent_primary": [1.0, 0.5, 0.25], "accent_secondary": [0.1, 0.2, 0.3, 0.4],
      "fallback_sky_reveal": 0.5, "fallback_sky_cutoff": 0.3,
      "layers": [
        null,
        {"id": "cielo", "procedural_kind": "sky_acuarela", "scroll": [0.1, 0.05], "z_index": -130,
         "uv_rect": [0, 0.5, 1, 0.5], "tint": "#ff8040", "haze_color": [0.2, 0.4, 0.6], "haze_amount": 0.3,
         "play_band_y": [0.3, 0.7], "sparse_period": 900, "mirror_repeat": false, "clip_water": true},
        {"id": "medio", "texture_path": "assets/fondos/acuarela_capas.png", "has_alpha": true, "scroll": "rápido",
         "brillo": 2.0},
        7,
        {"id": "cielo", "procedural_kind": "otro"}
      ],
      "ambient_effects": ["sea_shimmer", "game/cuadros/acuarela/ambient/gaviotas"]
    })";
    test::LogCapture logs;
    auto look = BackgroundLook::parse(text, "prueba.json");
    ASSERT_TRUE(look.has_value());
    EXPECT_EQ(look->level_id, "acuarela");
    EXPECT_EQ(look->atmosphere_color, *Color::parse_hex("#336699"));
    EXPECT_EQ(look->accent_primary, (Color{1.0f, 0.5f, 0.25f}));
    EXPECT_EQ(look->accent_secondary, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(look->fallback_sky_reveal, 0.5f);
    // The null and the 7 keep their places as empty entries, so an index in the look matches the
    // one in the record. Code that walks the layers has to check each entry before using it.
    ASSERT_EQ(look->layers.size(), 5u);
    EXPECT_FALSE(look->layers[0].has_value());
    EXPECT_FALSE(look->layers[3].has_value());

    const BackgroundLayerSpec* sky = look->get_layer("cielo");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky, &*look->layers[1]);  // the first of two with that id
    EXPECT_EQ(sky->procedural_kind, "sky_acuarela");
    EXPECT_EQ(sky->scroll, (Vec2{0.1f, 0.05f}));
    EXPECT_EQ(sky->z_index, -130);
    EXPECT_EQ(sky->uv_rect, (Rect2{0, 0.5f, 1, 0.5f}));
    EXPECT_EQ(sky->tint, *Color::parse_hex("#ff8040"));
    EXPECT_EQ(sky->haze_color, (Color{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(sky->play_band_y, (Vec2{0.3f, 0.7f}));
    EXPECT_EQ(sky->sparse_period, 900.0f);
    EXPECT_FALSE(sky->mirror_repeat);
    EXPECT_TRUE(sky->clip_water);

    // The bad scroll and the unknown key cost this layer nothing else: it is still there, with its
    // has_alpha read.
    const BackgroundLayerSpec* mid = look->get_layer("medio");
    ASSERT_NE(mid, nullptr);
    EXPECT_TRUE(mid->has_alpha);
    EXPECT_EQ(mid->scroll, (Vec2{0.35f, 0.25f}));  // the bad value keeps the default
    EXPECT_EQ(look->ambient_effects.size(), 2u);

    // One line for the bad scroll, one for the unknown key, one for the entry that is no layer.
    EXPECT_EQ(logs.count("prueba.json"), 3u) << logs.all();
    // With three lines in all, one for each of these faults, neither the null entry nor the second
    // "cielo" is reported.
    EXPECT_EQ(logs.count("«scroll»"), 1u) << logs.all();
    EXPECT_EQ(logs.count("«brillo»"), 1u) << logs.all();
    EXPECT_EQ(logs.count("layers[3]"), 1u) << logs.all();
}

TEST_F(BackgroundLookTest, ASparsePeriodBelowThePicturesSpanIsRaisedToItWithOneLine) {
    // A period near 0 would have the backdrop repeat the picture by the ten thousand every frame.
    struct Case {
        // The number as JSON text, pasted unquoted into the record below.
        const char* period;
        float read;
        size_t lines;
    };
    // 219.5 is raised and 220 is kept without a line, so the limit itself is allowed. Zero and
    // negative periods are left as they are: only a positive period below the limit is changed.
    for (const Case& c :
         {Case{"0.01", BackgroundLayerSpec::MIN_SPARSE_PERIOD, 1}, Case{"219.5", BackgroundLayerSpec::MIN_SPARSE_PERIOD, 1},
          Case{"220", 220.0f, 0}, Case{"1180", 1180.0f, 0}, Case{"0", 0.0f, 0}, Case{"-5", -5.0f, 0}}) {
        SCOPED_TRACE(c.period);
        // A new capture for each case, so lines from an earlier period are not counted again.
        test::LogCapture logs;
        auto look = BackgroundLook::parse(
            std::string(
                R"({"type": "BackgroundLook", "layers": [{"id": "cielo", "procedural_kind": "sky_taller", "sparse_period": )") +
                c.period + "}]}",
            "escaso.json");
        ASSERT_TRUE(look.has_value());
        ASSERT_NE(look->get_layer("cielo"), nullptr);
        EXPECT_FLOAT_EQ(look->get_layer("cielo")->sparse_period, c.read);
        // Both counts expect the same number because the single warning names the file as well as
        // the key.
        EXPECT_EQ(logs.count("escaso.json"), c.lines) << logs.all();
        EXPECT_EQ(logs.count("«sparse_period»"), c.lines) << logs.all();
    }
}

}  // namespace
}  // namespace kelvo
