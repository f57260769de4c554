/*
 * Tests a rule's conditions, turns a rule into a stain state and reads rules from record objects.
 * The conditions in matches must all hold, and an empty cuadro or requires list passes. Numbers
 * are brought into range once, at reading, so info copies the fields without checking them again.
 */
#include "game/records/mancha_rule.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/records/record_reader.h"

namespace kelvo {

bool ManchaRule::matches(std::string_view cuadro_id, const std::vector<std::string>& cleared) const {
    if (!cuadro.empty() && cuadro != cuadro_id) return false;
    // The size is cast to int so the comparison is signed: a min_cleared of 0 or -1 passes, where
    // an unsigned comparison would turn -1 into a huge number.
    if (static_cast<int>(cleared.size()) < min_cleared) return false;
    for (const std::string& id : requires_ids) {
        if (std::find(cleared.begin(), cleared.end(), id) == cleared.end()) return false;
    }
    return true;
}

ManchaInfo ManchaRule::info() const {
    ManchaInfo i;
    i.level = level;
    i.hour = hour;
    i.tint = tint;
    i.tint_amount = tint_amount;
    i.brightness = brightness;
    return i;
}

namespace {

template <class T>
void clamp_field(const RecordReader& reader, const char* key, T& v, T lo, T hi) {
    if (v >= lo && v <= hi) return;
    log_warning("«%s»: el campo «%s» está fuera de su rango; se ajusta.", reader.where().c_str(), key);
    v = std::clamp(v, lo, hi);
}

}  // namespace

ManchaRule ManchaRule::read(RecordReader& reader) {
    ManchaRule r;
    reader.text("cuadro", r.cuadro);
    reader.texts("requires", r.requires_ids);
    reader.integer("min_cleared", r.min_cleared);
    reader.integer("level", r.level);
    reader.text("hour", r.hour);
    reader.color("tint", r.tint);
    reader.real("tint_amount", r.tint_amount);
    reader.real("brightness", r.brightness);
    reader.report_unknown();
    clamp_field(reader, "level", r.level, 0, 3);
    clamp_field(reader, "tint_amount", r.tint_amount, 0.0f, 1.0f);
    // A brightness of 2.0 becomes 1.5 here, with a warning.
    clamp_field(reader, "brightness", r.brightness, 0.3f, 1.5f);
    return r;
}

}  // namespace kelvo
