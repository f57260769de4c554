#include "game/core/sprite_lib.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"

namespace kelvo {

namespace {

struct Manifest {
    bool loaded = false;
    Value data = Value::make_map();
};

Manifest& manifest() {
    static Manifest m;
    return m;
}

void load(const std::string& relative) {
    Manifest& m = manifest();
    m.loaded = true;
    m.data = Value::make_map();
    std::string full = paths::packaged(relative);
    auto text = files::read_text(full);
    if (!text) {
        log_error("SpriteLib: missing %s", full.c_str());
        return;
    }
    auto j = json::parse(*text, full);
    if (!j || !j->is_object() || !j->contains("sprites") || !(*j)["sprites"].is_object()) {
        log_error("SpriteLib: bad manifest");
        return;
    }
    m.data = json::to_value(*j);
}

const Value& entry(const std::string& key) { return SpriteLib::data()["sprites"][key]; }

}  // namespace

const Value& SpriteLib::data() {
    if (!manifest().loaded) load(MANIFEST);
    return manifest().data;
}

void SpriteLib::reload(const std::string& relative_path) { load(relative_path); }

bool SpriteLib::has(const std::string& key) { return data()["sprites"].has(key); }

std::vector<std::string> SpriteLib::keys_with_prefix(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& [key, e] : data()["sprites"].as_map())
        if (key.rfind(prefix, 0) == 0) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

Vec2 SpriteLib::base_size(const std::string& key) {
    const Value& e = entry(key);
    if (!e.is_map()) {
        log_error("SpriteLib: unknown sprite '%s'", key.c_str());
        return {};
    }
    float scale = static_cast<float>(e["scale"].as_real(1.0));
    return Vec2{static_cast<float>(e["size"].at(0).as_real()), static_cast<float>(e["size"].at(1).as_real())} * scale;
}

}  // namespace kelvo
