/*
 * Fills a BossData from JSON through a RecordReader. read_into starts from a file and parse_into
 * from text, and both end in read_json, which reads the boss fields, then the kind's own, then
 * reports unknown ones. Phases and weaknesses are gathered in a local first, so a refused list
 * never leaves a half-filled record.
 */
#include "game/records/boss_data.h"

#include <cmath>

#include "game/records/record_reader.h"

namespace kelvo {

namespace {

using Json = RecordReader::Json;

void read_phases(RecordReader& r, std::vector<BossPhase>& out) {
    const Json* j = r.member("phases");
    if (!j) return;
    if (!j->is_array()) {
        r.bad_field("phases", "una lista de fases");
        return;
    }
    // An entry that is not an object drops the whole list, and out keeps what it held. An absent
    // member also leaves out alone, while an empty array empties it. A bad number inside an entry
    // is left to pr and does not stop the loop.
    std::vector<BossPhase> read;
    for (size_t i = 0; i < j->size(); ++i) {
        const Json& item = (*j)[i];
        if (!item.is_object()) {
            r.bad_field("phases", "una lista de fases");
            return;
        }
        BossPhase phase;
        // Messages count phases from 1, so entry 0 is reported as "(fase 1)".
        RecordReader pr(item, r.where() + " (fase " + std::to_string(i + 1) + ")");
        pr.real("hp_fraction", phase.hp_fraction, range::FRACTION);
        pr.texts("patterns", phase.patterns);
        pr.report_unknown();
        read.push_back(std::move(phase));
    }
    out = std::move(read);
}

void read_weakness(RecordReader& r, std::map<std::string, float, std::less<>>& out) {
    const Json* j = r.member("weakness");
    if (!j) return;
    if (!j->is_object()) {
        r.bad_field("weakness", "un mapa de pigmento a multiplicador");
        return;
    }
    // All or nothing here too: one multiplier that is not a number, or lies outside range::FACTOR,
    // discards the good ones read before it. A map that passes replaces the old one and is not
    // merged with it.
    std::map<std::string, float, std::less<>> read;
    for (const auto& [key, value] : j->items()) {
        const std::optional<float> multiplier = RecordReader::real_of(value);
        if (!multiplier) {
            r.bad_field("weakness", "un mapa de pigmento a multiplicador");
            return;
        }
        if (!range::FACTOR.holds(*multiplier)) {
            r.out_of_range("weakness", *multiplier, range::FACTOR);
            return;
        }
        read[key] = *multiplier;
    }
    out = std::move(read);
}

}  // namespace

void BossData::read(RecordReader& r) {
    r.text("display_name", display_name);
    r.integer("max_health", max_health, range::HEALTH);
    r.integer("contact_damage", contact_damage, range::DAMAGE);
    r.vec2("size", size, range::SIZE);
    read_phases(r, phases);
    read_weakness(r, weakness);
    r.real("presentation_time", presentation_time, range::PAUSE);
    r.real("phase_change_time", phase_change_time, range::PAUSE);
    r.real("recover_time", recover_time, range::PAUSE);
    r.text("boss_id", boss_id);
    r.text("reward_pigment", reward_pigment);
    r.real("weakness_stun", weakness_stun, range::PAUSE);
    r.real("weakness_stun_cooldown", weakness_stun_cooldown, range::PAUSE);
}

namespace {

bool read_json(const std::optional<RecordReader::Json>& j, const std::string& where, BossData& out,
               const std::function<void(RecordReader&)>& more) {
    // Leaving before out is touched keeps the defaults whole, which load_boss_record then hands on
    // marked as unread. A single bad field does not lead here: the result is still true.
    if (!j) return false;
    RecordReader r(*j, where);
    out.read(r);
    // The kind's fields must be read before report_unknown, or they would count as unknown.
    if (more) more(r);
    r.report_unknown();
    out.source = where;
    return true;
}

}  // namespace

bool BossData::read_into(const std::string& path, std::string_view type, BossData& out,
                         const std::function<void(RecordReader&)>& more) {
    return read_json(RecordReader::read_typed(path, type), path, out, more);
}

bool BossData::parse_into(const std::string& text, const std::string& where, std::string_view type, BossData& out,
                          const std::function<void(RecordReader&)>& more) {
    return read_json(RecordReader::parse_any_of(text, where, {type}, nullptr), where, out, more);
}

}  // namespace kelvo
