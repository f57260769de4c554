#include "game/core/unreadable_file.h"

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace kelvo {

void UnreadableFile::note_load(const std::string& path, ConfigFile::Error result) {
    const bool unreadable = result == ConfigFile::Error::Malformed || result == ConfigFile::Error::CantOpen;
    pending_ = unreadable ? path : std::string{};
}

bool UnreadableFile::before_write(const std::string& path) {
    if (pending_.empty() || pending_ != path) return true;
    // Through a link the kept copy goes beside the real file, and the link survives for the new one.
    const std::string target = files::resolve_links(path);
    // Gone or replaced by something that is no file since the load: there is nothing to keep (a
    // write to a folder or a FIFO is refused further on).
    if (!files::is_regular(target)) {
        pending_.clear();
        return true;
    }
    std::string aside = target + SUFFIX;
    for (int n = 2; files::exists(aside) || files::resolve_links(aside) != aside; ++n) {
        if (n > MAX_NUMBER) {
            log_error("No se pudo apartar «%s»: demasiadas copias ilegibles; no se escribe encima.", path.c_str());
            return false;
        }
        aside = target + SUFFIX + "." + std::to_string(n);
    }
    if (!files::rename(target, aside)) {
        log_error("No se pudo apartar «%s» como «%s»; no se escribe encima.", path.c_str(), aside.c_str());
        return false;
    }
    log_warning("«%s» no se podía leer: se guarda como «%s» y se empieza uno nuevo.", path.c_str(), aside.c_str());
    pending_.clear();
    kept_as_ = aside;
    return true;
}

}  // namespace kelvo
