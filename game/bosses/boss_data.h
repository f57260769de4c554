#pragma once
// BossData: the tuning of one kind of boss, and BossPhase, one phase of its fight. A kind keeps its
// record as typed JSON beside its code, or builds one in code; kinds with patterns of their own
// extend the record with their tuning and read it through read_into. Records are shared read-only.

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

    // The boss record at `path`; null after one Spanish line when it is missing, malformed or of
    // another kind. A field of the wrong kind keeps its default with one warning.
    static std::shared_ptr<const BossData> load(const std::string& path);
    // Reads the record of kind `type` at `path` into `out`: the boss fields, then `more` for the
    // kind's own fields. False after one Spanish line when the file cannot be used.
    static bool read_into(const std::string& path, std::string_view type, BossData& out,
                          const std::function<void(RecordReader&)>& more = {});
    // The boss fields of an open record.
    void read(RecordReader& r);
};

}  // namespace kelvo
