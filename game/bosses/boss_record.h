#pragma once
// Reading a boss kind's packaged record: the kind's record type, its file beside its code, and the
// record built in code that stands in when the file is missing or of another kind.

#include <functional>
#include <memory>
#include <string>

#include "game/bosses/boss_data.h"

namespace kelvo {

class Node;

// The packaged file `relative` ("game/cuadros/taller/boss/goma_data.json") under the game's data root as
// `from` reaches it; the path as given outside a game.
std::string boss_record_path(const Node* from, const std::string& relative);

// The record of type D at `path`, its own fields read by `more`; `fallback()` after one Spanish line
// when the file cannot be used.
template <class D>
std::shared_ptr<const D> load_boss_record(const std::string& path, const std::function<void(RecordReader&, D&)>& more,
                                          const std::function<std::shared_ptr<const D>()>& fallback) {
    auto d = std::make_shared<D>();
    if (BossData::read_into(path, D::RECORD_TYPE, *d, [&](RecordReader& r) { more(r, *d); })) return d;
    return fallback();
}

// The same for a kind's record type that reads its own fields with `read_own` and stands in with
// `make_default`.
template <class D>
std::shared_ptr<const D> load_boss_record(const std::string& path) {
    return load_boss_record<D>(
        path, [](RecordReader& r, D& d) { d.read_own(r); }, [] { return D::make_default(); });
}

}  // namespace kelvo
