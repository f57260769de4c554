// The Updater's install per platform, the clean-up of earlier updates at start, and its start-up setup.

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/core/update_signature.h"
#include "game/core/updater.h"

namespace kelvo {

namespace fs = std::filesystem;

UpdaterSetup UpdaterSetup::from_environment(const std::string& user_root, const std::string& packaged_root) {
    UpdaterSetup setup;
    setup.base_url = Updater::base_url_from(std::getenv("KELVO_UPDATES_URL"));
    const char* auto_apply = std::getenv("KELVO_UPDATES_AUTOAPPLY");
    setup.auto_apply = auto_apply && std::string(auto_apply) == "1";
    setup.current_version = platform::version().empty() ? "0.0.0" : platform::version();
    setup.updates_dir = files::join(user_root, Updater::UPDATES_DIR);
    setup.platform = std::make_shared<UpdatePlatform>();
    setup.trusted_keys = update_signing::release_keys();
    if (const char* test_key = std::getenv("KELVO_UPDATES_TEST_KEY")) setup.test_key = test_key;
    std::error_code ec;
    const std::string exe = setup.platform->executable_path();
    if (!exe.empty()) {
        const fs::path packaged = fs::weakly_canonical(packaged_root, ec);
        const fs::path beside = fs::weakly_canonical(fs::path(exe).parent_path(), ec);
        setup.exported = !ec && fs::equivalent(packaged, beside, ec) && !ec;
    }
    return setup;
}

void Updater::apply_update() {
    if (state_ != State::Ready || downloaded_path_.empty()) return;
    set_state(State::Applying);
    apply_delay_ = APPLY_DELAY_FRAMES;
}

void Updater::install() {
    const std::string key = platform_key();
    if (key == "android") {
        // The system installer reads the download itself: that is the file to check again.
        verify_async(downloaded_path_, HashFor::InstallCopy);
        return;
    }
    if (key != "linux-x64" && key != "windows-x64") {
        fail(MSG_NO_INSTALLER);
        return;
    }
    // Gone since it was verified: only a new download can bring it back.
    if (!files::exists(downloaded_path_)) {
        downloaded_path_.clear();
        fail(MSG_DAMAGED);
        return;
    }
    const std::string exe = setup_.platform->executable_path();
    if (exe.empty()) {
        fail(MSG_NO_WRITE);
        return;
    }
    const std::string fresh = exe + ".new";
    files::remove(fresh);
    if (!files::copy(downloaded_path_, fresh)) {
        files::remove(fresh);
        fail(MSG_NO_WRITE);
        return;
    }
    // The copy beside the executable is what will run: it, not the download, must match the digest.
    verify_async(fresh, HashFor::InstallCopy);
}

void Updater::finish_install() {
    const std::string key = platform_key();
    if (key == "android") {
        if (!setup_.platform->open_with_handler(fs::absolute(downloaded_path_).string())) open_web();
        set_state(State::Ready);
        return;
    }
    const std::string exe = setup_.platform->executable_path();
    const std::string fresh = exe + ".new";
    const std::string folder = fs::path(exe).parent_path().string();
    if (key == "windows-x64") {
        // Windows keeps a running executable in place: the new build moves it aside once this
        // process has ended, then puts itself there.
        const std::vector<std::string> args = {std::string(HELPER_SWITCH) + "=" + std::to_string(setup_.platform->process_id()),
                                               std::string(HELPER_EXE_SWITCH) + "=" + exe};
        if (!setup_.platform->start_process(fs::absolute(fresh).string(), args, folder)) {
            files::remove(fresh);
            fail(MSG_HELPER);
            return;
        }
        if (tree()) tree()->quit();
        return;
    }
    std::error_code ec;
    fs::permissions(fresh, static_cast<fs::perms>(0755), fs::perm_options::replace, ec);
    std::string why;
    if (ec || !setup_.platform->move_file(fresh, exe, why)) {
        files::remove(fresh);
        fail(MSG_NO_WRITE);
        return;
    }
    if (!setup_.platform->start_process(exe, {}, folder))
        log_error("Actualización: la versión nueva está instalada pero no se pudo abrir «%s»; ábrela a mano.", exe.c_str());
    if (tree()) tree()->quit();
}

void Updater::open_web() {
    const std::string address = web_download_url();
    std::string why;
    if (!check_update_address(address, &why)) {
        log_warning("Actualización: la página de descarga «%s» no se abre: %s.", address.c_str(), why.c_str());
        return;
    }
    if (!setup_.platform->open_with_handler(address))
        log_warning("Actualización: no se pudo abrir «%s» en el navegador.", address.c_str());
}

namespace {

// The version right after "Kelvo-" in a file name: the longest run of two to four numeric groups.
std::string leading_version(std::string_view name) {
    if (!name.starts_with("Kelvo-")) return {};
    std::string_view rest = name.substr(6);
    size_t end = 0;
    int groups = 0;
    size_t pos = 0;
    while (groups < 4) {
        size_t digits = 0;
        while (pos + digits < rest.size() && rest[pos + digits] >= '0' && rest[pos + digits] <= '9') ++digits;
        if (digits == 0) break;
        pos += digits;
        ++groups;
        end = pos;
        if (pos >= rest.size() || rest[pos] != '.') break;
        ++pos;
    }
    const std::string version(rest.substr(0, end));
    return update_rules::is_valid_version(version) ? version : std::string{};
}

}  // namespace

void Updater::clean_up_leftovers() {
    const std::string exe = setup_.platform->executable_path();
    if (!exe.empty()) {
        files::remove(exe + ".old");
        files::remove(exe + ".new");
    }
    std::error_code ec;
    if (!fs::is_directory(setup_.updates_dir, ec)) return;
    std::vector<std::string> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(setup_.updates_dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        const std::string version = leading_version(name);
        if (name.ends_with(".part") || (!version.empty() && update_rules::compare_versions(version, current_version()) <= 0))
            stale.push_back(entry.path().string());
    }
    for (const std::string& path : stale) files::remove(path);
}

}  // namespace kelvo
