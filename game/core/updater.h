#pragma once
// Updater: keeps an installed build current. It asks the update server whether a newer build
// exists for this platform, offers it through its state and signals, downloads it into the
// "updates" folder of the user data folder, checks its SHA-256 digest on a worker thread, and
// installs it: on Linux by replacing its own executable, on Windows through the new build itself
// started as a helper, on Android through the system's package installer. It never draws: the
// title screen's update notice drives it. A service node named "Updater" that keeps running while
// the game is paused; its web requests and digests report back on the main thread, once per frame.
// A manifest is offered only when its detached signature was made by one of the trusted release
// keys (update_signature.h), so the digest it names vouches for the download even when the server
// itself is not the one it claims to be.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "game/core/update_manifest.h"
#include "game/core/update_platform.h"

namespace kelvo {

namespace net {
class HttpRequest;
class Sha256Job;
}  // namespace net

// What an Updater is made with: read from the environment at start-up, given by hand in tests.
struct UpdaterSetup {
    // The update server's base address, without a trailing "/".
    std::string base_url;
    // "KELVO_UPDATES_AUTOAPPLY" is exactly "1" (it takes effect only with a loopback base address).
    bool auto_apply = false;
    // The packaged data lies beside the executable (not the source tree): only such a build checks
    // for updates and cleans up after them.
    bool exported = false;
    std::string current_version = "0.0.0";
    // The folder of downloads, absolute.
    std::string updates_dir;
    std::shared_ptr<UpdatePlatform> platform;
    // A certificate file trusted besides the system's: tests with their own https server only.
    std::string extra_ca_file;
    // The public keys (64 hexadecimal digits each) whose signature a manifest must carry: the
    // release keys for the running game, a test's own key in tests. None: nothing is ever offered.
    std::vector<std::string> trusted_keys;
    // "KELVO_UPDATES_TEST_KEY": one more public key, for the end-to-end test of the installed game.
    // Trusted only with a loopback base address; with any other it is ignored, with a log line.
    std::string test_key;

    // The running game's setup: environment switches, version, user folder, the real system.
    static UpdaterSetup from_environment(const std::string& user_root, const std::string& packaged_root);
};

class Updater : public Node {
public:
    static constexpr const char* NAME = "Updater";
    // This service in the tree `from` is in, or null.
    static Updater* of(const Node* from) { return service_of<Updater>(from); }

    enum class State { Idle, Checking, Available, Downloading, Verifying, Ready, Applying, Error };
    // "idle", "checking", "available", "downloading", "verifying", "ready", "applying", "error".
    static const char* state_name(State state);

    static constexpr double CHECK_TIMEOUT = 8.0;
    static constexpr const char* UPDATES_DIR = "updates";
    static constexpr int64_t HASH_CHUNK = 1048576;
    static constexpr int64_t DOWNLOAD_CHUNK = 262144;
    // The default update server; ".invalid" never resolves, so a build without a server of its own
    // quietly finds nothing.
    static constexpr const char* DEFAULT_BASE_URL = "https://actualizaciones.kelvo.invalid";
    // The new build's helper mode on Windows: "--aplicar-actualizacion=<pid>" with "--ejecutable=<path>".
    static constexpr const char* HELPER_SWITCH = "--aplicar-actualizacion";
    static constexpr const char* HELPER_EXE_SWITCH = "--ejecutable";
    // Frames drawn in "applying" before the install starts, so that the notice can say so.
    static constexpr int APPLY_DELAY_FRAMES = 2;

    static constexpr const char* MSG_START_FAILED = "No se pudo empezar la descarga. Revisa tu conexión e inténtalo de nuevo.";
    // %s: the HTTP status, or "sin conexión".
    static constexpr const char* MSG_INTERRUPTED = "La descarga se interrumpió (%s). Revisa tu conexión e inténtalo de nuevo.";
    static constexpr const char* MSG_DAMAGED =
        "La descarga llegó dañada y se descartó. No se cambió nada del juego. Inténtalo de nuevo.";
    static constexpr const char* MSG_DISK = "No se pudo guardar la descarga en el disco.";
    static constexpr const char* MSG_NO_WRITE =
        "No tengo permiso para escribir en la carpeta del juego. Descarga la versión nueva desde la web o mueve el "
        "juego a una carpeta tuya (por ejemplo, Documentos).";
    static constexpr const char* MSG_HELPER = "No se pudo lanzar el actualizador de Windows.";
    static constexpr const char* MSG_NO_INSTALLER = "Esta plataforma no admite actualizaciones automáticas.";
    static constexpr const char* MSG_UNSIGNED =
        "La actualización que ofrece el servidor no lleva una firma válida de KELVO, así que no se descargó. No se "
        "cambió nada del juego.";

    explicit Updater(UpdaterSetup setup);
    ~Updater() override;

    // --- fields (read here; changed only through the operations below) ---
    State state() const { return state_; }
    // The offered build; empty when none.
    const UpdateInfo& info() const { return info_; }
    // The player closed the notice; it stays closed until the game restarts.
    bool dismissed_this_session() const { return dismissed_; }
    // The automatic check has run.
    bool checked_this_session() const { return checked_; }
    // The message of the last failure, for the player.
    const std::string& last_error() const { return last_error_; }
    // The verified file, once "ready".
    const std::string& downloaded_path() const { return downloaded_path_; }
    const UpdaterSetup& setup() const { return setup_; }
    // The keys a manifest's signature is checked against: the setup's, and its test key when allowed.
    const std::vector<std::string>& trusted_keys() const { return trusted_keys_; }
    // The offer on show was refused for its signature: it is only told, never fetched.
    bool offer_unsigned() const { return unsigned_offer_; }

    // --- facts ---
    std::string platform_key() const;
    const std::string& current_version() const { return setup_.current_version; }
    // The base address in use ("" when the one given broke the address rules: nothing is checked then).
    std::string base_url() const;
    // The base address from the "KELVO_UPDATES_URL" value (null or blank: the default), trimmed,
    // one trailing "/" removed.
    static std::string base_url_from(const char* env_value);
    // Offered builds are installed without asking: asked for, and the base is on a loopback host.
    bool auto_apply() const;
    // The web page of the download: the base followed by "/api/updates/<key>/download", or by
    // "/#descargar" where the platform has no key.
    std::string web_download_url() const;
    // Where the offered build is stored ("update.bin" when the record has no name) and its partial file.
    std::string target_path() const;
    std::string partial_path() const;
    // The SHA-256 of a file in HASH_CHUNK reads; "" when it cannot be read. Blocks: the service
    // itself digests on a worker thread.
    static std::string file_sha256(const std::string& path);

    // --- check and offer ---
    // An exported build, on a platform with updates, with "check_updates" on (or no Settings).
    bool can_auto_check() const;
    // Once per run: checks when can_auto_check() allows. The notice calls it on the title screen.
    void auto_check();
    // Asks the server for the manifest and then its signature; ignored while checking, downloading,
    // verifying or applying. A manifest that offers a build with a missing or wrong signature is
    // refused with one log line and told as a failure (MSG_UNSIGNED).
    void check_now();
    // Offers `record` as it stands (an empty one sends the service back to "idle"); the check offers
    // only what its signature vouched for.
    void offer(const UpdateInfo& record);
    // Something to show: an offer in any state from "available" on, not dismissed.
    bool should_show_notice() const;
    // The player closed the notice: a download stops; state_changed is emitted either way.
    void dismiss();
    // Stores the offered version as skipped in Settings, then dismisses.
    void skip_this_version();

    // --- download, verification and install ---
    // Downloads and verifies the offered build (a stored copy of the right size is only verified).
    // After a refused signature it checks again instead: such an offer is never fetched.
    void start_download();
    // Stops a download under way, deleting its partial file; back to "available".
    void cancel_download();
    // The file's digest equals the offered one (blocks; for a file already at hand).
    bool verify_file(const std::string& path) const;
    // Installs the verified build ("ready" only). On Windows and Linux the game quits into the new build.
    void apply_update();
    // Opens web_download_url() with the system's handler.
    void open_web();

    // --- signals ---
    // Every change of state, and every dismiss.
    Signal<State> state_changed;
    Signal<const UpdateInfo&> update_available;
    // Bytes done and the total expected, each frame of a download.
    Signal<int64_t, int64_t> download_progress;
    Signal<const std::string&> ready_to_apply;
    Signal<const std::string&> failed;

    void enter_tree() override;
    void process(double dt) override;

private:
    enum class HashFor { StoredTarget, Partial, InstallCopy };
    void set_state(State s);
    void fail(const std::string& message);
    void finish_check();
    void finish_signature();
    void refuse_unsigned(UpdateInfo offered, const std::string& why);
    // The address of this platform's manifest, "" when the platform has none.
    std::string manifest_address() const;
    // A GET of a small text (the manifest, its signature) of the type `accept` and at most
    // `max_bytes`; null when it did not start.
    std::unique_ptr<net::HttpRequest> fetch_text(const std::string& address, const char* accept, int64_t max_bytes);
    void finish_download();
    void verify_async(const std::string& path, HashFor purpose);
    void finish_hash(const std::string& digest);
    void install();
    void finish_install();
    void clean_up_leftovers();

    UpdaterSetup setup_;
    std::optional<UpdateAddress> base_;
    State state_ = State::Idle;
    UpdateInfo info_;
    bool dismissed_ = false;
    bool checked_ = false;
    std::string last_error_;
    std::string downloaded_path_;
    std::unique_ptr<net::HttpRequest> check_;
    std::unique_ptr<net::HttpRequest> signature_;
    // The manifest whose signature is on its way: its exact bytes and the offer it makes.
    std::string manifest_text_;
    UpdateInfo pending_offer_;
    std::vector<std::string> trusted_keys_;
    bool unsigned_offer_ = false;
    std::unique_ptr<net::HttpRequest> download_;
    std::unique_ptr<net::Sha256Job> hash_;
    std::string hash_path_;
    HashFor hash_for_ = HashFor::StoredTarget;
    int apply_delay_ = 0;
    bool cleaned_ = false;
};

}  // namespace kelvo
