#pragma once
// BossData: the tuning of one kind of boss, and BossPhase, one phase of its fight. A kind keeps its
// record as typed JSON beside its code (or builds one in code); kinds with patterns of their own
// extend the record with their tuning and read it through read_into. The member initialisers are the
// only defaults: a packaged record names what its boss changes and nothing else. Records are shared
// read-only. Every number is held to a range a fight can run on; one outside keeps its default with
// one Spanish warning naming the file and the field.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace kelvo {

class RecordReader;

struct BossPhase {
    // The phase becomes current once health / maximum falls strictly below this.
    float hp_fraction = 1.0f;
    // Ids of the patterns the boss may choose in this phase; a repeated id weighs more.
    std::vector<std::string> patterns;
};

struct BossData {
    static constexpr const char* RECORD_TYPE = "BossData";

    virtual ~BossData() = default;

    // Shown by the boss bar and the introduction.
    std::string display_name = "Jefe";
    int max_health = 24;
    // Taken by the hero on touching the boss while its pattern hurts.
    int contact_damage = 3;
    // The body box, centred on the boss.
    Vec2 size{44.0f, 32.0f};
    // In falling order of hp_fraction; the first should be 1.0.
    std::vector<BossPhase> phases;
    // Damage multiplier per pigment id; a pigment not listed counts 1.0.
    std::map<std::string, float, std::less<>> weakness;
    float presentation_time = 1.5f;
    float phase_change_time = 1.0f;
    // Pause after each pattern and after a stun.
    float recover_time = 0.9f;
    // The boss's id in the saved progress; empty for the workshop's boss.
    std::string boss_id;
    std::string reward_pigment;
    // Stun of a weakness hit (0: never stunned) and the time after one stun before the next.
    float weakness_stun = 0.0f;
    float weakness_stun_cooldown = 3.0f;

    // The file the record was read from; empty for a record built in code.
    std::string source;
    // Set on the defaults that stand in for a file that could not be read: the boss keeps its body
    // and names its painting's boss, so the fight still counts.
    bool unread = false;

    // Reads the record of kind `type` at `path` into `out`: the boss fields, then `more` for the
    // kind's own fields. False after one Spanish line when the file cannot be used.
    static bool read_into(const std::string& path, std::string_view type, BossData& out,
                          const std::function<void(RecordReader&)>& more = {});
    // The same reading of text in memory; `where` names it in log lines.
    static bool parse_into(const std::string& text, const std::string& where, std::string_view type, BossData& out,
                           const std::function<void(RecordReader&)>& more = {});
    // The boss fields of an open record.
    void read(RecordReader& r);
    // A kind's own fields; a plain record has none. Kinds declare theirs under the same name.
    void read_own(RecordReader& /*r*/) {}
};

// The record of kind D (a BossData with RECORD_TYPE and read_own) at `path`: D's own defaults, after
// one Spanish line, when the file cannot be used.
template <class D>
std::shared_ptr<const D> load_boss_record(const std::string& path) {
    auto d = std::make_shared<D>();
    d->unread = !BossData::read_into(path, D::RECORD_TYPE, *d, [&](RecordReader& r) { d->read_own(r); });
    return d;
}

// The same reading of text in memory; `where` names it in log lines.
template <class D>
std::shared_ptr<const D> parse_boss_record(const std::string& text, const std::string& where) {
    auto d = std::make_shared<D>();
    d->unread = !BossData::parse_into(text, where, D::RECORD_TYPE, *d, [&](RecordReader& r) { d->read_own(r); });
    return d;
}

}  // namespace kelvo
