/*
 * Drives the self-update as a state machine, from asking the server to a verified file on disk.
 * check_now fetches the manifest, finish_check judges it and requests its signature, and
 * finish_signature passes it to offer; start_download then fetches the file and verify_async has
 * it hashed before Ready is announced. process polls the running jobs and calls the matching
 * finish method. The steps share state_, info_ (the current offer) and one pointer per job, which
 * is moved out before its result is handled so that a new job can take its place.
 */
#include "game/core/updater.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/net/http_request.h"
#include "engine/net/sha256.h"
#include "game/core/settings.h"
#include "game/core/update_signature.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

// In these states check_now and start_download do nothing. Available, Ready and Error are not
// among them, so a new check or another try can begin there.
bool is_busy(Updater::State s) {
    return s == Updater::State::Checking || s == Updater::State::Downloading || s == Updater::State::Verifying ||
           s == Updater::State::Applying;
}

std::string user_agent(const std::string& version) { return "User-Agent: Kelvo/" + version; }

}  // namespace

const char* Updater::state_name(State s) {
    switch (s) {
        case State::Idle:
            return "idle";
        case State::Checking:
            return "checking";
        case State::Available:
            return "available";
        case State::Downloading:
            return "downloading";
        case State::Verifying:
            return "verifying";
        case State::Ready:
            return "ready";
        case State::Applying:
            return "applying";
        case State::Error:
            return "error";
    }
    return "idle";
}

Updater::Updater(UpdaterSetup setup) : Node(NAME), setup_(std::move(setup)) {
    // platform_key calls through this pointer without testing it, so it must be filled in here.
    if (!setup_.platform) setup_.platform = std::make_shared<UpdatePlatform>();
    set_process_mode(ProcessMode::Always);
    std::string why;
    // A refused address leaves base_ empty: check_now then does nothing, and base_url gives "".
    base_ = check_update_address(setup_.base_url, &why);
    if (!base_)
        log_warning("Actualización: la dirección del servidor «%s» no sirve: %s; no se buscarán actualizaciones.",
                    setup_.base_url.c_str(), why.c_str());
    // A malformed key is dropped and the others stay. If none is left, no signature can pass.
    for (const std::string& key : setup_.trusted_keys) {
        if (update_signing::is_public_key(key))
            trusted_keys_.push_back(key);
        else
            log_warning("Actualización: «%s» no es una clave pública (64 cifras hexadecimales); no se usa.", key.c_str());
    }
    // The test key is for a server on this same machine, the test's own: a remote server signing
    // with it is never believed.
    if (!setup_.test_key.empty()) {
        if (!base_ || !base_->loopback) {
            log_warning("Actualización: KELVO_UPDATES_TEST_KEY se ignora: solo vale con un servidor en este mismo equipo.");
        } else if (!update_signing::is_public_key(setup_.test_key)) {
            log_warning("Actualización: KELVO_UPDATES_TEST_KEY no son 64 cifras hexadecimales; se ignora.");
        } else {
            trusted_keys_.push_back(setup_.test_key);
            log_info("Actualización: se admite también la clave de prueba de KELVO_UPDATES_TEST_KEY.");
        }
    }
    // From its creation on, an auto-applying service takes every offer and installs it unasked.
    if (auto_apply()) {
        // Together these two connections carry an offer from download to install without the
        // player.
        update_available.connect(this, [this](const UpdateInfo&) { start_download(); });
        ready_to_apply.connect(this, [this](const std::string&) { apply_update(); });
    }
}

Updater::~Updater() = default;

std::string Updater::platform_key() const { return setup_.platform->key(); }

std::string Updater::base_url() const { return base_ ? setup_.base_url : std::string{}; }

std::string Updater::base_url_from(const char* env_value) {
    // A null pointer, an empty text and one of blanks only all end as DEFAULT_BASE_URL.
    std::string text = env_value ? env_value : "";
    const size_t first = text.find_first_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string{} : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.empty()) text = DEFAULT_BASE_URL;
    if (text.ends_with('/')) text.pop_back();
    return text;
}

// The setting alone is not enough: it counts only with a valid server address on this machine.
bool Updater::auto_apply() const { return setup_.auto_apply && base_ && base_->loopback; }

std::string Updater::web_download_url() const {
    const std::string key = platform_key();
    return setup_.base_url + (key.empty() ? "/#descargar" : "/api/updates/" + key + "/download");
}

std::string Updater::target_path() const {
    // An offered name has passed is_valid_file_name, so the joined path stays inside updates_dir.
    // "update.bin" serves while there is no offer.
    return files::join(setup_.updates_dir, info_.file_name.empty() ? "update.bin" : info_.file_name);
}

std::string Updater::partial_path() const { return target_path() + ".part"; }

std::string Updater::file_sha256(const std::string& path) { return net::file_sha256(path, HASH_CHUNK); }

void Updater::set_state(State s) {
    // Setting the same state again emits nothing, so listeners hear only real changes; dismiss
    // emits by itself for that reason.
    if (s == state_) return;
    state_ = s;
    state_changed.emit(s);
}

void Updater::fail(const std::string& message) {
    // Stored before the state changes, so a listener of state_changed already finds the message.
    last_error_ = message;
    set_state(State::Error);
    failed.emit(message);
}

// --- check and offer ---

bool Updater::can_auto_check() const {
    if (!setup_.exported || platform_key().empty()) return false;
    const Settings* settings = Settings::of(this);
    return !settings || settings->check_updates;
}

void Updater::auto_check() {
    if (checked_ || !can_auto_check()) return;
    // Set before the outcome is known, so a failed automatic check is not repeated by this method.
    checked_ = true;
    check_now();
}

std::string Updater::manifest_address() const {
    const std::string key = platform_key();
    return key.empty() ? std::string{} : setup_.base_url + "/api/updates/" + key;
}

std::unique_ptr<net::HttpRequest> Updater::fetch_text(const std::string& address_text, const char* accept, int64_t max_bytes) {
    std::string why;
    // base_ passed the rules without a path; the full address is judged again here, and its parsed
    // form is what gets fetched.
    std::optional<UpdateAddress> address = check_update_address(address_text, &why);
    if (!address) {
        log_warning("Actualización: la dirección de consulta «%s» no sirve: %s.", address_text.c_str(), why.c_str());
        return nullptr;
    }
    net::HttpGet get;
    get.headers = {std::string("Accept: ") + accept, user_agent(current_version())};
    get.timeout_seconds = CHECK_TIMEOUT;
    get.max_bytes = max_bytes;
    // "localhost" is a name that has to be resolved; this keeps the connection on loopback
    // addresses whatever it resolves to.
    get.loopback_only = address->loopback;
    get.extra_ca_file = setup_.extra_ca_file;
    return net::HttpRequest::start(address->url, get);
}

void Updater::check_now() {
    if (is_busy(state_) || platform_key().empty() || !base_) return;
    set_state(State::Checking);
    check_ = fetch_text(manifest_address(), "application/json", update_rules::MANIFEST_MAX_BYTES);
    // Without a request, process has nothing to poll and the state would stay at Checking,
    // blocking later checks.
    if (!check_) set_state(State::Idle);
}

void Updater::finish_check() {
    // Taking the request out frees check_ on every path below. A result that arrives after the
    // state has left Checking is dropped.
    std::unique_ptr<net::HttpRequest> request = std::move(check_);
    if (state_ != State::Checking) return;
    using Outcome = net::HttpRequest::Outcome;
    if (request->outcome() == Outcome::TooLarge) {
        log_warning("Actualización: el manifiesto se rechaza: pasa de 64 KiB.");
        set_state(State::Idle);
        return;
    }
    // A failed check is silent for the player: back to idle, with one line for whoever reads the log.
    if (request->outcome() != Outcome::Completed || request->status() != 200) {
        if (request->outcome() == Outcome::Completed)
            log_info("Actualización: el servidor respondió %ld a la consulta.", request->status());
        else
            log_info("Actualización: no se pudo consultar el servidor (%s).", request->error_text().c_str());
        set_state(State::Idle);
        return;
    }
    const Settings* settings = Settings::of(this);
    const std::string skipped = settings ? settings->skipped_update : std::string{};
    UpdateInfo offered = update_rules::parse_manifest(request->body(), current_version(), skipped, setup_.base_url);
    // Nothing to offer: the signature does not matter, and is not even asked for.
    if (offered.empty()) {
        offer(offered);
        return;
    }
    signature_ =
        fetch_text(manifest_address() + update_signing::SIGNATURE_SUFFIX, "text/plain", update_signing::SIGNATURE_MAX_BYTES);
    if (!signature_) {
        set_state(State::Idle);
        return;
    }
    // The raw body is kept because the signature covers its exact bytes, which the parsed record
    // no longer has. The state stays Checking until finish_signature.
    manifest_text_ = request->body();
    pending_offer_ = std::move(offered);
}

void Updater::finish_signature() {
    std::unique_ptr<net::HttpRequest> request = std::move(signature_);
    // The offer and manifest are taken out and cleared before any return, so a later check cannot
    // meet leftovers of this one.
    UpdateInfo offered = std::move(pending_offer_);
    pending_offer_ = {};
    const std::string manifest = std::move(manifest_text_);
    manifest_text_.clear();
    if (state_ != State::Checking) return;
    using Outcome = net::HttpRequest::Outcome;
    if (request->outcome() == Outcome::TooLarge) {
        refuse_unsigned(std::move(offered), "su firma pasa de 4 KiB");
        return;
    }
    // The connection failed between the two requests: as silent as a failed check.
    if (request->outcome() != Outcome::Completed) {
        log_info("Actualización: no se pudo pedir la firma del manifiesto (%s).", request->error_text().c_str());
        set_state(State::Idle);
        return;
    }
    // An answer without a signature is a refusal, unlike a lost connection: a 404 here ends in
    // Error with a message, not quietly in Idle.
    if (request->status() != 200) {
        refuse_unsigned(std::move(offered), "el servidor no da su firma (respondió " + std::to_string(request->status()) +
                                                " a «" + manifest_address() + update_signing::SIGNATURE_SUFFIX + "»)");
        return;
    }
    std::string why;
    if (!update_signing::check_signature(manifest, request->body(), trusted_keys_, &why)) {
        refuse_unsigned(std::move(offered), why);
        return;
    }
    offer(offered);
}

void Updater::refuse_unsigned(UpdateInfo offered, const std::string& why) {
    log_warning("Actualización: el manifiesto de la versión %s se rechaza: %s.", offered.version.c_str(), why.c_str());
    // Kept only so that the notice can say what was refused; with no address, nothing of it can be
    // fetched, and start_download asks the server again instead.
    offered.download.reset();
    info_ = std::move(offered);
    // Set before fail, since a listener it calls may go to start_download, which reads this flag.
    unsigned_offer_ = true;
    fail(MSG_UNSIGNED);
}

void Updater::offer(const UpdateInfo& record) {
    if (record.empty()) {
        // A refused offer is forgotten once the server has nothing else to say.
        if (unsigned_offer_) info_ = {};
        unsigned_offer_ = false;
        set_state(State::Idle);
        return;
    }
    info_ = record;
    unsigned_offer_ = false;
    // The state must change before the signal: the auto-apply listener calls start_download at
    // once, which would return early while the state was still Checking.
    set_state(State::Available);
    update_available.emit(info_);
}

bool Updater::should_show_notice() const {
    if (dismissed_ || info_.empty()) return false;
    // info_ can outlive its offer into a later check, so the state has to be tested as well.
    return state_ != State::Idle && state_ != State::Checking;
}

void Updater::dismiss() {
    dismissed_ = true;
    if (state_ == State::Downloading) cancel_download();
    // Emitted even when the state is unchanged, because dismissed_ alters what should_show_notice
    // answers. After a cancelled download this is the second emission.
    state_changed.emit(state_);
}

void Updater::skip_this_version() {
    if (Settings* settings = Settings::of(this); settings && !info_.empty()) settings->set_skipped_update(info_.version);
    dismiss();
}

// --- download and verification ---

void Updater::start_download() {
    if (info_.empty() || is_busy(state_)) return;
    // Only the server can mend a refused signature: trying again asks it again.
    if (unsigned_offer_) {
        check_now();
        return;
    }
    if (!files::make_dirs(setup_.updates_dir)) {
        fail(MSG_DISK);
        return;
    }
    const std::string target = target_path();
    // A stored file of the right size saves the download, but size says nothing about content, so
    // it is hashed like a new one. On a mismatch finish_hash deletes it, and the next try
    // downloads again.
    if (files::size(target) == info_.size && !files::is_dir(target)) {
        verify_async(target, HashFor::StoredTarget);
        return;
    }
    // A download always starts from its first byte.
    files::remove(partial_path());
    if (!info_.download) {
        fail(MSG_START_FAILED);
        return;
    }
    net::HttpGet get;
    get.headers = {user_agent(current_version())};
    // Writing under the ".part" name keeps an unfinished file from ever bearing the target name;
    // finish_hash renames it once the digest matches.
    get.file_path = partial_path();
    // One byte past the offered size already proves the wrong file.
    get.max_bytes = info_.size;
    get.chunk_bytes = DOWNLOAD_CHUNK;
    get.loopback_only = info_.download->loopback;
    get.extra_ca_file = setup_.extra_ca_file;
    std::string why;
    download_ = net::HttpRequest::start(info_.download->url, get, &why);
    if (!download_) {
        log_warning("Actualización: la descarga de «%s» no empezó: %s.", info_.download_url.c_str(), why.c_str());
        files::remove(partial_path());
        fail(MSG_START_FAILED);
        return;
    }
    set_state(State::Downloading);
    download_progress.emit(0, info_.size);
}

void Updater::cancel_download() {
    if (download_) {
        download_.reset();  // cancels and waits for the worker, which closes the file
        files::remove(partial_path());
    }
    // info_ is kept, so the same offer can be downloaded again.
    if (state_ == State::Downloading) set_state(State::Available);
}

void Updater::finish_download() {
    std::unique_ptr<net::HttpRequest> request = std::move(download_);
    const std::string part = partial_path();
    // The state has moved on, so the result is dropped along with its file.
    if (state_ != State::Downloading) {
        files::remove(part);
        return;
    }
    using Outcome = net::HttpRequest::Outcome;
    switch (request->outcome()) {
        case Outcome::TooLarge:
            log_warning("Actualización: «%s» pasa de los %lld bytes anunciados.", info_.download_url.c_str(),
                        static_cast<long long>(info_.size));
            files::remove(part);
            fail(MSG_DAMAGED);
            return;
        case Outcome::WriteFailed:
            files::remove(part);
            fail(MSG_DISK);
            return;
        case Outcome::Completed:
            // Only status 200 leaves the switch as a success. Any other completed answer falls to
            // the default: a 404 shows "404", a request without a status shows "sin conexión".
            if (request->status() == 200) break;
            [[fallthrough]];
        default: {
            files::remove(part);
            char message[256];
            const std::string cause = request->status() > 0 ? std::to_string(request->status()) : "sin conexión";
            // MSG_INTERRUPTED is itself the format and takes the cause; anything past 255 bytes is
            // cut.
            std::snprintf(message, sizeof message, MSG_INTERRUPTED, cause.c_str());
            log_info("Actualización: la descarga se interrumpió: %s.", request->error_text().c_str());
            fail(message);
            return;
        }
    }
    // max_bytes stops a file that is too long; this finds one that is too short before time is
    // spent hashing it.
    if (files::size(part) != info_.size) {
        log_warning("Actualización: «%s» llegó con %lld bytes en vez de %lld.", info_.download_url.c_str(),
                    static_cast<long long>(files::size(part)), static_cast<long long>(info_.size));
        files::remove(part);
        fail(MSG_DAMAGED);
        return;
    }
    verify_async(part, HashFor::Partial);
}

void Updater::verify_async(const std::string& path, HashFor purpose) {
    // The check of an install copy keeps the current state; the other purposes show as Verifying.
    if (purpose != HashFor::InstallCopy) set_state(State::Verifying);
    // Path and purpose must be set before the job starts, because finish_hash reads both and the
    // fallback below calls it at once.
    hash_path_ = path;
    hash_for_ = purpose;
    hash_ = net::Sha256Job::start(path, HASH_CHUNK);
    // No thread to spare: digest here, once, rather than never.
    if (!hash_) {
        log_warning("Actualización: sin hilo para el resumen SHA-256; se calcula en este fotograma.");
        finish_hash(file_sha256(path));
    }
}

bool Updater::verify_file(const std::string& path) const { return !info_.empty() && file_sha256(path) == info_.sha256; }

void Updater::finish_hash(const std::string& digest) {
    // An unreadable file gives an empty digest. Testing for that keeps it from matching an info_
    // whose sha256 is empty too.
    const bool ok = !digest.empty() && digest == info_.sha256;
    if (hash_for_ == HashFor::InstallCopy) {
        if (!ok) {
            log_warning("Actualización: la copia que se iba a instalar («%s») no coincide con su resumen.", hash_path_.c_str());
            files::remove(hash_path_);
            // The download is forgotten only if it was the very file just deleted; otherwise
            // downloaded_path_ still holds.
            if (hash_path_ == downloaded_path_) downloaded_path_.clear();
            fail(MSG_DAMAGED);
            return;
        }
        finish_install();
        return;
    }
    if (!ok) {
        log_warning("Actualización: «%s» no coincide con su resumen SHA-256 (se esperaba %s y da %s); se borra.",
                    hash_path_.c_str(), info_.sha256.c_str(), digest.empty() ? "nada, no se pudo leer" : digest.c_str());
        files::remove(hash_path_);
        fail(MSG_DAMAGED);
        return;
    }
    const std::string target = target_path();
    if (hash_for_ == HashFor::Partial) {
        // An older file of that name goes only now that the new one's digest has matched. A stored
        // target is already in place and skips this step.
        files::remove(target);
        if (!files::rename(hash_path_, target)) {
            // The partial file stays until the next start's clean-up.
            fail(MSG_DISK);
            return;
        }
    }
    downloaded_path_ = target;
    set_state(State::Ready);
    ready_to_apply.emit(downloaded_path_);
}

void Updater::enter_tree() {
    // Cleans up once per Updater, even if it enters the tree again, and only in an exported build.
    if (cleaned_ || !setup_.exported || !tree()) return;
    cleaned_ = true;
    // At the end of the creating frame, once every service exists.
    std::weak_ptr<void> alive = lifetime();
    // This node may be gone when the deferred call runs; the weak pointer shows that without
    // touching `this`.
    tree()->call_deferred([this, alive] {
        if (!alive.expired()) clean_up_leftovers();
    });
}

void Updater::process(double) {
    // Polled in pipeline order, so a signature request started by finish_check gets its first poll
    // in the same frame.
    if (check_ && check_->poll()) finish_check();
    if (signature_ && signature_->poll()) finish_signature();
    if (download_) {
        const int64_t announced = download_->announced();
        // When the server announces no length, the manifest's size is the total. Progress goes out
        // before finish_download, so listeners get the last count while the state is still
        // Downloading.
        download_progress.emit(download_->received(), announced > 0 ? announced : info_.size);
        if (download_->poll()) finish_download();
    }
    if (hash_ && hash_->poll()) {
        // hash_ is emptied first because finish_hash emits signals whose listeners may start
        // another hash; clearing it afterwards would drop that job.
        std::unique_ptr<net::Sha256Job> job = std::move(hash_);
        finish_hash(job->result());
    }
    // Counts calls of process, not seconds: a delay of 2 installs on the second call. At 0 the
    // first test fails, so install runs once per countdown.
    if (apply_delay_ > 0 && --apply_delay_ == 0) install();
}

}  // namespace kelvo
