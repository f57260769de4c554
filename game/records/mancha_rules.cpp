/*
 * Finds the stain of a painting from the visit order: resolve reduces the order to the cleared
 * paintings, takes the first rule that matches them and returns its state by value. Rules come
 * from a typed record, in a file or in text, through one read_record. Since list order decides the
 * winner, reading keeps the order of the record and leaves out entries that are not objects.
 */
#include "game/records/mancha_rules.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/records/record_reader.h"

namespace kelvo {

// Only the id is compared, not its position: with the order a, c, b, a the answer for c is a, b.
// First visits set the order of the result.
std::vector<std::string> ManchaRules::cleared_before(std::string_view cuadro_id, const std::vector<std::string>& visit_order) {
    std::vector<std::string> cleared;
    for (const std::string& id : visit_order) {
        if (id == cuadro_id || std::find(cleared.begin(), cleared.end(), id) != cleared.end()) continue;
        cleared.push_back(id);
    }
    return cleared;
}

// The pointer refers into rules, so changing that list can leave it dangling.
const ManchaRule* ManchaRules::first_match(std::string_view cuadro_id, const std::vector<std::string>& cleared) const {
    for (const ManchaRule& rule : rules) {
        if (rule.matches(cuadro_id, cleared)) return &rule;
    }
    return nullptr;
}

ManchaInfo ManchaRules::resolve(std::string_view cuadro_id, const std::vector<std::string>& visit_order) const {
    // Nothing is tried while nothing is cleared, so the first painting visited is always dry.
    std::vector<std::string> cleared = cleared_before(cuadro_id, visit_order);
    if (cleared.empty()) return ManchaInfo{};
    const ManchaRule* rule = first_match(cuadro_id, cleared);
    return rule ? rule->info() : ManchaInfo{};
}

ManchaRules ManchaRules::packaged(const std::string& packaged_root) {
    std::unique_ptr<ManchaRules> rules = load(files::join(packaged_root, SHARED_PATH));
    // A failed load becomes an empty list, for which resolve gives the dry state to any painting.
    return rules ? std::move(*rules) : ManchaRules{};
}

std::vector<ManchaRule> ManchaRules::read_rule_list(RecordReader& reader, std::string_view key) {
    std::vector<ManchaRule> out;
    const RecordReader::Json* list = reader.member(key);
    if (!list) return out;
    if (!list->is_array()) {
        reader.bad_field(key, "una lista de reglas");
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const RecordReader::Json& e = (*list)[i];
        if (e.is_null()) continue;  // an empty slot in the list is skipped, as an empty rule
        // The index counts skipped entries too, so a label such as "x.json rules[2]" points to the
        // third slot as written in the record.
        std::string where = reader.where() + " " + std::string(key) + "[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            log_warning("«%s»: la regla no es un objeto; se omite.", where.c_str());
            continue;
        }
        RecordReader nested(e, where);
        out.push_back(ManchaRule::read(nested));
    }
    return out;
}

namespace {

std::unique_ptr<ManchaRules> read_record(const RecordReader::Json& j, const std::string& where) {
    RecordReader reader(j, where);
    auto rules = std::make_unique<ManchaRules>();
    rules->rules = ManchaRules::read_rule_list(reader, "rules");
    reader.report_unknown();
    return rules;
}

}  // namespace

std::unique_ptr<ManchaRules> ManchaRules::load(const std::string& path) {
    auto j = RecordReader::read_typed(path, RECORD_TYPE);
    return j ? read_record(*j, path) : nullptr;
}

std::unique_ptr<ManchaRules> ManchaRules::parse(const std::string& text, const std::string& where) {
    auto j = RecordReader::parse_any_of(text, where, {RECORD_TYPE}, nullptr);
    return j ? read_record(*j, where) : nullptr;
}

}  // namespace kelvo
