// The levels' colour grades: the packaged record, the fallback chain from a painting's definition
// to the built-in grade, and what set_grade pushes to the shader.

#include <map>
#include <memory>
#include <string>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "game/core/game_data.h"
#include "game/records/cuadro_def.h"
#include "game/records/level_grades.h"
#include "oil_fixture.h"
#include "tests/game/data_root_fixture.h"  // LogCapture

namespace kelvo {
namespace {

using test::LogCapture;

// A preset written in data: every key, each number `base` plus its place, so presets tell apart.
Value written_preset(float base, const std::vector<std::string>& leave_out = {}) {
    Value v = Value::make_map();
    float k = 0.0f;
    for (const char* key : GradePreset::KEYS) {
        // The counter moves on even for a key that is left out below, so the remaining keys keep
        // the values they have in a full preset and can be compared with preset_of(base).
        k += 0.01f;
        if (std::find(leave_out.begin(), leave_out.end(), key) != leave_out.end()) continue;
        const std::string_view name = key;
        // A tint gets three different channels, base + k, base and base - k, so that swapped
        // channels show up in a comparison.
        if (name.ends_with("_tint"))
            v.set(key, Value(Value::List{Value(base + k), Value(base), Value(base - k)}));
        else
            v.set(key, Value(base + k));
    }
    return v;
}

GradePreset preset_of(float base) { return GradePreset::from_value(written_preset(base), "prueba"); }

std::shared_ptr<const LevelGrades> record_with(std::map<std::string, float> presets) {
    auto r = std::make_shared<LevelGrades>();
    for (const auto& [id, base] : presets) r->grades.emplace(id, preset_of(base));
    return r;
}

OilPost::DefLookup defs_with(std::map<std::string, float> grades, std::vector<std::string> without_grade = {}) {
    // The lookup returned below holds a share of this map, so the definitions live as long as a
    // copy of the lookup does. The transparent std::less<> lets find() take a string_view.
    auto defs = std::make_shared<std::map<std::string, std::shared_ptr<const CuadroDef>, std::less<>>>();
    for (const auto& [id, base] : grades) {
        auto d = std::make_shared<CuadroDef>();
        d->id = id;
        d->grade = written_preset(base);
        defs->emplace(id, d);
    }
    for (const std::string& id : without_grade) {
        auto d = std::make_shared<CuadroDef>();
        d->id = id;
        defs->emplace(id, d);
    }
    return [defs](std::string_view id) -> std::shared_ptr<const CuadroDef> {
        auto it = defs->find(id);
        return it == defs->end() ? nullptr : it->second;
    };
}

// The order the cases spell out is: definition of the id, the record's preset of the id,
// definition of taller, the record's taller, built-in grade. The second case shows that the
// record's own acuarela (0.4) comes before taller's definition (0.1).
TEST(GradeChainTest, FirstHitOfTheChainWins) {
    struct Case {
        const char* what;
        std::map<std::string, float> def_grades;
        std::map<std::string, float> record;
        bool no_record;
        const char* id;
        float want;  // base of the expected preset; 0: the built-in grade
        // The id whose grade is in use: the requested one if its definition or the record has a
        // preset for it, otherwise "taller", even when taller has no preset either.
        const char* level_grade;
    };
    const Case cases[] = {
        {"the definition wins over the record", {{"acuarela", 0.2f}}, {{"acuarela", 0.4f}}, false, "acuarela", 0.2f, "acuarela"},
        {"the record's preset of the level", {{"taller", 0.1f}}, {{"acuarela", 0.4f}}, false, "acuarela", 0.4f, "acuarela"},
        {"unknown id: the definition of taller", {{"taller", 0.1f}}, {{"taller", 0.3f}}, false, "nadie", 0.1f, "taller"},
        {"unknown id: the record's taller", {}, {{"taller", 0.3f}, {"acuarela", 0.4f}}, false, "nadie", 0.3f, "taller"},
        {"nothing anywhere: the built-in grade", {}, {{"acuarela", 0.4f}}, false, "nadie", 0.0f, "taller"},
        {"no record: the definition", {{"acuarela", 0.2f}}, {}, true, "acuarela", 0.2f, "acuarela"},
        {"no record, unknown id", {}, {}, true, "nadie", 0.0f, "taller"},
        {"an empty id", {}, {{"taller", 0.3f}}, false, "", 0.3f, "taller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OilPost::Sources s;
        s.defs = defs_with(c.def_grades, {"carboncillo"});
        if (!c.no_record) s.grades = record_with(c.record);
        const GradePreset want = c.want == 0.0f ? OilPost::DEFAULT_GRADE : preset_of(c.want);
        EXPECT_EQ(OilPost::grade_preset(c.id, s.defs, s.grades.get()), want);
        // The same answer has to come out of an OilPost, read from its material. It is in no tree
        // here, so set_grade must push the values by itself.
        OilPost post(s);
        post.set_grade(c.id);
        EXPECT_EQ(post.level_grade(), c.level_grade);
        EXPECT_FLOAT_EQ(post.get_material_for_tests()->param("grade_contrast")->v[0], want.contrast);
        // A tint fills the first three of a parameter's four floats and leaves the last at 0; a
        // single number sits in the first.
        EXPECT_EQ(post.get_material_for_tests()->param("vignette_tint")->v,
                  (std::array<float, 4>{want.vignette_tint[0], want.vignette_tint[1], want.vignette_tint[2], 0.0f}));
    }
}

TEST(GradeChainTest, SetGradePushesAllElevenValues) {
    OilPost::Sources s;
    s.grades = record_with({{"acuarela", 0.5f}});
    OilPost post(s);
    post.set_grade("acuarela");
    const GradePreset g = preset_of(0.5f);
    const auto& m = *post.get_material_for_tests();
    auto vec = [](const GradePreset::Tint& t) { return std::array<float, 4>{t[0], t[1], t[2], 0.0f}; };
    EXPECT_EQ(m.param("grade_shadow_tint")->v, vec(g.shadow_tint));
    EXPECT_EQ(m.param("grade_highlight_tint")->v, vec(g.highlight_tint));
    EXPECT_EQ(m.param("vignette_tint")->v, vec(g.vignette_tint));
    // Shader names differ from the keys in part: contrast, saturation, impasto_sat and lift gain
    // the prefix grade_, while the bloom and vignette numbers keep their names. These eight
    // numbers and the three tints make eleven.
    const std::pair<const char*, float> numbers[] = {
        {"grade_contrast", g.contrast},   {"grade_saturation", g.saturation},         {"grade_impasto_sat", g.impasto_sat},
        {"grade_lift", g.lift},           {"bloom_threshold", g.bloom_threshold},     {"bloom_strength", g.bloom_strength},
        {"bloom_radius", g.bloom_radius}, {"vignette_strength", g.vignette_strength},
    };
    for (const auto& [name, value] : numbers) EXPECT_FLOAT_EQ(m.param(name)->v[0], value) << name;
}

// The test room never calls set_grade: entering the tree pushes the grade of "taller".
TEST(GradeChainTest, EnteringWithoutSetGradeShowsTheWorkshopsGrade) {
    SceneTree tree;
    OilPost::Sources s;
    s.grades = record_with({{"taller", 0.3f}});
    auto* post = tree.root()->add<OilPost>(s);
    // No grade was requested, so this value comes from entering the tree; the lift below then has
    // to match the record's preset of taller.
    EXPECT_EQ(post->level_grade(), "taller");
    EXPECT_FLOAT_EQ(post->get_material_for_tests()->param("grade_lift")->v[0], preset_of(0.3f).lift);
}

TEST(GradeChainTest, APresetMissingKeysTakesThemFromTheBuiltInGradeWithOneWarning) {
    LogCapture log;
    auto parsed = LevelGrades::parse(R"({"type": "LevelGrades", "grades": {
        "acuarela": {"shadow_tint": [0.7, 0.9, 1.2], "highlight_tint": [1, 1, 1], "contrast": 0.9, "saturation": 1.1,
                     "impasto_sat": 0.1, "bloom_threshold": 0.6, "bloom_strength": 0.5, "vignette_strength": 0.2,
                     "vignette_tint": [0.0, 0.1, 0.2]}}})",
                                     "grados.json");
    ASSERT_TRUE(parsed);
    const GradePreset& g = parsed->grades.at("acuarela");
    // Compared exactly, because the value is taken over from the built-in grade and not parsed
    // from text.
    EXPECT_EQ(g.lift, OilPost::DEFAULT_GRADE.lift);
    EXPECT_EQ(g.bloom_radius, OilPost::DEFAULT_GRADE.bloom_radius);
    EXPECT_FLOAT_EQ(g.contrast, 0.9f);
    EXPECT_EQ(g.shadow_tint, (GradePreset::Tint{0.7f, 0.9f, 1.2f}));
    // One line for the whole preset, not one per missing key: it names the file, the preset and
    // both keys.
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    const std::string& line = log.lines.front().text;
    for (const char* needle : {"grados.json", "acuarela", "lift", "bloom_radius"})
        EXPECT_NE(line.find(needle), std::string::npos) << line;
}

// A level sets its grade before the post-process enters the tree, and entering sets it again.
TEST(GradeChainTest, ADefinitionGradeMissingAKeyWarnsOnceNamingThePainting) {
    LogCapture log;
    SceneTree tree;
    OilPost::Sources s;
    auto def = std::make_shared<CuadroDef>();
    def->id = "acuarela";
    def->grade = written_preset(0.2f, {"bloom_strength"});
    s.defs = [def](std::string_view id) { return id == def->id ? def : nullptr; };
    auto post = std::make_unique<OilPost>(s);
    post->set_grade("acuarela");
    OilPost* p = tree.root()->add_child(std::move(post));
    // Entering the tree must keep the grade that was chosen before and not go back to taller.
    EXPECT_EQ(p->level_grade(), "acuarela");
    // Only the missing key falls back: bloom_strength is the built-in one while the contrast still
    // comes from the definition. Leaving a key out does not shift the others, see
    // written_preset().
    EXPECT_FLOAT_EQ(p->get_material_for_tests()->param("bloom_strength")->v[0], OilPost::DEFAULT_GRADE.bloom_strength);
    EXPECT_FLOAT_EQ(p->get_material_for_tests()->param("grade_contrast")->v[0], preset_of(0.2f).contrast);
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines.front().text.find("acuarela"), std::string::npos);
    EXPECT_NE(log.lines.front().text.find("bloom_strength"), std::string::npos);
}

TEST(GradeChainTest, BadRecordsAndEntriesAreLeftOutWithAWarning) {
    struct Case {
        const char* what;
        const char* text;
        // False only when the text is of no use as a whole, being no valid JSON or another record
        // type. A bad part inside a record is dropped and the rest still loads.
        bool loads;
        // Counts the presets that are kept. A preset that is no map is dropped, but one with a bad
        // tint stays, which is why that case expects 1.
        size_t presets;
        const char* warning;  // a word of the one expected line
    };
    const Case cases[] = {
        {"another record type", R"({"type": "CuadroDef"})", false, 0, "LevelGrades"},
        {"not JSON", "{grados", false, 0, "grados.json"},
        {"grades is no map", R"({"type": "LevelGrades", "grades": [1]})", true, 0, "grades"},
        {"a preset is no map", R"({"type": "LevelGrades", "grades": {"taller": 3}})", true, 0, "taller"},
        {"a tint of two numbers", R"({"type": "LevelGrades", "grades": {"taller": {"vignette_tint": [1, 2]}}})", true, 1,
         "vignette_tint"},
        {"an unknown member", R"({"type": "LevelGrades", "grados": {}})", true, 0, "grados"},
        {"a light that is no map", R"({"type": "LevelGrades", "mancha_overrides": {"noche": 2}})", true, 0, "noche"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto parsed = LevelGrades::parse(c.text, "grados.json");
        EXPECT_EQ(parsed.has_value(), c.loads);
        if (parsed) {
            EXPECT_EQ(parsed->grades.size(), c.presets);
        }
        // At least one line rather than exactly one: the preset with the bad tint also lacks the
        // other ten keys, and that may be logged separately.
        EXPECT_GE(log.count(c.warning), 1u) << log.all();
    }
}

TEST(GradeChainTest, RecordQueries) {
    auto parsed = LevelGrades::parse(R"({"type": "LevelGrades",
        "mancha_overrides": {"taller:noche": {"brightness": 0.5}, "noche": {"brightness": 0.8}}})",
                                     "grados.json");
    ASSERT_TRUE(parsed);
    LevelGrades r = *parsed;
    EXPECT_EQ(r.preset_for("acuarela"), nullptr);  // no taller either: an empty preset
    r.grades.emplace("taller", preset_of(0.3f));
    r.grades.emplace("acuarela", preset_of(0.4f));
    EXPECT_EQ(*r.preset_for("acuarela"), preset_of(0.4f));
    // preset_for falls back to taller, while has_grade below answers for the id alone: "nadie"
    // gets a preset but has no grade.
    EXPECT_EQ(*r.preset_for("nadie"), preset_of(0.3f));
    EXPECT_TRUE(r.has_grade("acuarela"));
    EXPECT_FALSE(r.has_grade("nadie"));
    // A key of the form "level:light" goes before the plain light: taller has its own noche with
    // 0.5, acuarela gets the shared 0.8.
    EXPECT_DOUBLE_EQ(r.mancha_light_for("taller", "noche").get("brightness").as_real(), 0.5);
    EXPECT_DOUBLE_EQ(r.mancha_light_for("acuarela", "noche").get("brightness").as_real(), 0.8);
    // A light without an entry gives an empty map and not null, so callers can look keys up in it
    // right away.
    EXPECT_TRUE(r.mancha_light_for("acuarela", "vela").is_map());
    EXPECT_TRUE(r.mancha_light_for("acuarela", "vela").as_map().empty());
}

TEST(GradeChainTest, AMissingRecordSkipsItsStepsOfTheChain) {
    const std::string root = files::join(::testing::TempDir(), "kelvo_sin_grados");
    LogCapture log;
    ClassRegistry classes;
    const GameData data(classes, root);
    EXPECT_EQ(data.level_grades(), nullptr);
    EXPECT_EQ(log.count("level_grades.json"), 1u) << log.all();
    // The sources come from game data whose record is null. The definitions have no grade for
    // acuarela or taller here either, so the chain ends at the built-in grade while the level's
    // grade is still called taller.
    OilPost post(OilPost::game_sources(&data));
    post.set_grade("acuarela");
    EXPECT_EQ(post.level_grade(), "taller");
    EXPECT_FLOAT_EQ(post.get_material_for_tests()->param("grade_contrast")->v[0], OilPost::DEFAULT_GRADE.contrast);
}

TEST(PackagedGradesTest, ThreePresetsWithAllKeysAndAMoodEach) {
    LogCapture log;
    auto r = LevelGrades::load(KELVO_SOURCE_ROOT);
    ASSERT_TRUE(r);
    EXPECT_EQ(log.lines.size(), 0u) << log.all();  // every key present, none unknown
    ASSERT_TRUE(r->has_grade("taller") && r->has_grade("acuarela") && r->has_grade("carboncillo"));
    // Tints are compared by their first and last channel, more red than blue being warm. Comparing
    // presets with each other, rather than with fixed numbers, mostly leaves them free to be
    // retuned as long as the moods keep their order.
    const GradePreset& taller = r->grades.at("taller");
    const GradePreset& acuarela = r->grades.at("acuarela");
    const GradePreset& carbon = r->grades.at("carboncillo");
    // The workshop warm, the watercolour cool and soft, the charcoal nearly without colour.
    EXPECT_GT(taller.highlight_tint[0], taller.highlight_tint[2]);
    EXPECT_GT(taller.vignette_tint[0], taller.vignette_tint[2]);
    EXPECT_GT(acuarela.shadow_tint[2], acuarela.shadow_tint[0]);
    EXPECT_LT(acuarela.contrast, taller.contrast);
    EXPECT_GT(acuarela.bloom_radius, taller.bloom_radius);
    EXPECT_LT(carbon.saturation, 0.3f);
    EXPECT_GT(carbon.contrast, taller.contrast);
}

}  // namespace
}  // namespace kelvo
