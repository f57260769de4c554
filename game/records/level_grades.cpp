/*
 * Fills two maps from a parsed JSON record and answers lookups on them, each with a fallback.
 * Reading from a file and reading from text differ only in how the JSON object is obtained; both
 * then go through read_record, so the same entry rules hold for both. A member or entry of the
 * wrong kind is dropped by itself and the rest is kept, while nullopt means that no record object
 * was obtained.
 */
#include "game/records/level_grades.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/records/record_reader.h"

namespace kelvo {

namespace {

LevelGrades read_record(const RecordReader::Json& j, const std::string& where) {
    LevelGrades out;
    RecordReader r(j, where);
    if (const auto* grades = r.member("grades")) {
        if (!grades->is_object()) {
            r.bad_field("grades", "un mapa de grados por nivel");
        } else {
            for (auto it = grades->begin(); it != grades->end(); ++it) {
                const std::string place = "«" + where + "», grado «" + it.key() + "»";
                if (!it->is_object()) {
                    log_warning("%s: no es un mapa de valores; se omite.", place.c_str());
                    continue;
                }
                out.grades.emplace(it.key(), GradePreset::from_value(json::to_value(*it), place));
            }
        }
    }
    if (const auto* overrides = r.member("mancha_overrides")) {
        if (!overrides->is_object()) {
            r.bad_field("mancha_overrides", "un mapa de luces por hora");
        } else {
            for (auto it = overrides->begin(); it != overrides->end(); ++it) {
                if (!it->is_object()) {
                    log_warning("«%s»: la luz «%s» no es un mapa de valores; se omite.", where.c_str(), it.key().c_str());
                    continue;
                }
                out.mancha_overrides.emplace(it.key(), json::to_value(*it));
            }
        }
    }
    r.report_unknown();
    return out;
}

}  // namespace

// The pointer refers to the entry inside the map, so it is good only while this object lives and
// the entry stays in it.
const GradePreset* LevelGrades::preset_for(std::string_view level_id) const {
    if (auto it = grades.find(level_id); it != grades.end()) return &it->second;
    if (auto it = grades.find(FALLBACK_ID); it != grades.end()) return &it->second;
    return nullptr;
}

Value LevelGrades::mancha_light_for(std::string_view level_id, std::string_view hour) const {
    // For level "taller" at hour "noche" the keys tried are "taller:noche", then "noche". The
    // first hit is returned whole: the two entries are not merged, so values found only under the
    // hour are not added.
    const std::string both = std::string(level_id) + ":" + std::string(hour);
    if (auto it = mancha_overrides.find(both); it != mancha_overrides.end()) return it->second;
    if (auto it = mancha_overrides.find(hour); it != mancha_overrides.end()) return it->second;
    return Value::make_map();
}

std::optional<LevelGrades> LevelGrades::load(const std::string& packaged_root) {
    const std::string path = files::join(packaged_root, PATH);
    auto j = RecordReader::read_typed(path, RECORD_TYPE);
    if (!j) return std::nullopt;
    return read_record(*j, path);
}

std::optional<LevelGrades> LevelGrades::parse(const std::string& text, const std::string& where) {
    auto j = RecordReader::parse_any_of(text, where, {RECORD_TYPE}, nullptr);
    if (!j) return std::nullopt;
    return read_record(*j, where);
}

}  // namespace kelvo
