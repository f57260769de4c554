// kelvo_firmar: makes the release key pair and signs update manifests with it, so that an installed
// game trusts only the builds its makers published. The private key stays on the releaser's
// machine; only its public half goes into the game (game/core/update_signature.cpp).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/net/ed25519.h"
#include "game/core/update_signature.h"

namespace {

using namespace kelvo;

// Goes out through std::fputs, so a percent sign in this text needs no doubling. main matches the
// three command words by hand, so a command renamed or added there has to be changed here too.
constexpr const char* HELP = R"(kelvo_firmar: las claves de publicación y la firma de los manifiestos de actualización.

Uso:
  kelvo_firmar claves CARPETA [NOMBRE]
      Hace un par de claves nuevo: CARPETA/NOMBRE.key, la privada (solo la lee su dueño; no la
      subas a ningún repositorio), y CARPETA/NOMBRE.pub, la pública en 64 cifras hexadecimales,
      la que va en game/core/update_signature.cpp. NOMBRE es "kelvo" si no se da. Nunca
      sobrescribe claves que ya existan.
  kelvo_firmar firmar MANIFIESTO CLAVE.key [CLAVE.key...]
      Escribe MANIFIESTO.sig junto al manifiesto, con una línea de firma por clave. El manifiesto
      se sirve tal cual, byte a byte: cualquier cambio posterior invalida la firma.
  kelvo_firmar comprobar MANIFIESTO [CLAVE.pub...]
      Dice si MANIFIESTO.sig es una firma válida del manifiesto por alguna de las claves públicas
      dadas (archivos .pub o las 64 cifras), o por alguna de las que lleva el juego si no se da
      ninguna.

Código de salida: 0 si todo salió bien, 1 si no, 2 si la orden está mal escrita.
)";

// The message goes to stderr, and the 2 tells a caller that the command line was not understood,
// as opposed to the 1 the commands return when the work itself fails.
int usage() {
    std::fputs(HELP, stderr);
    return 2;
}

// Strips blanks and line ends from both ends, so a key file holding "ab12\r\n" yields "ab12":
// first is 0, the last kept index is 3, and the length is 3 - 0 + 1 = 4. Text with nothing but
// blanks returns empty early, because substr from npos would throw.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Creates `path` for this key alone (never over an existing file) and writes it whole to disk.
bool write_new_private(const std::string& path, const std::string& text) {
    // O_EXCL makes the open fail if anything already stands at the path, even when it appeared
    // after the check in make_keys. The 0600 mode is given at creation, so there is no moment in
    // which the group or others could open the file, as there would be with a later chmod.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    // write may take fewer bytes than it was offered. With 119 bytes to write and 100 accepted, p
    // moves on 100 and the next turn offers the remaining 19. A result of zero or less ends the
    // loop as a failure.
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    // The call stands to the left of && so that it runs even after a failed write, while ok still
    // carries the earlier failure. The close below follows the same pattern, otherwise a failure
    // would leak the descriptor.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // Removing the path cannot destroy an older key, since O_EXCL guarantees that this call
    // created the file. Left behind, half a key would also block the next attempt.
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// Checks for old keys, prepares the folder, generates the pair in memory and only then writes:
// first the private half, then the public one. Each step returns 1 on failure, so later steps can
// count on the earlier ones.
int make_keys(const std::string& folder, const std::string& name) {
    const std::string private_path = files::join(folder, name + ".key");
    const std::string public_path = files::join(folder, name + ".pub");
    // Either half is enough to stop, because a new .key beside an old .pub would leave two files
    // that do not belong together.
    if (files::exists(private_path) || files::exists(public_path)) {
        std::fprintf(stderr, "Ya hay una clave «%s» en %s: no se sobrescribe.\n", name.c_str(), folder.c_str());
        return 1;
    }
    if (!files::make_dirs(folder)) {
        std::fprintf(stderr, "No se pudo crear la carpeta %s.\n", folder.c_str());
        return 1;
    }
    // The folder of a private key is nobody else's business either.
    ::chmod(folder.c_str(), 0700);
    // Generated only once the folder exists, so a folder that cannot be made costs no key.
    const std::optional<net::Ed25519KeyPair> pair = net::ed25519_generate();
    if (!pair) {
        std::fputs("No se pudo hacer el par de claves.\n", stderr);
        return 1;
    }
    // An Ed25519 public key has 32 bytes, hence the 64 hexadecimal digits that check accepts,
    // either as an argument or from the file.
    const std::string public_hex = net::to_hex(pair->public_key);
    // Written before the public half, so a failure here leaves no .pub whose private key was never
    // stored.
    if (!write_new_private(private_path, pair->private_pem)) {
        std::fprintf(stderr, "No se pudo escribir %s.\n", private_path.c_str());
        return 1;
    }
    if (!files::write_atomic(public_path, public_hex + "\n")) {
        std::fprintf(stderr, "No se pudo escribir %s.\n", public_path.c_str());
        return 1;
    }
    std::printf("Clave privada: %s (guárdala fuera de todo repositorio)\nClave pública: %s\n%s\n", private_path.c_str(),
                public_path.c_str(), public_hex.c_str());
    return 0;
}

// Reads the manifest and every key before writing anything: one unusable key stops the command
// with no signature file touched. main guarantees at least one key path.
int sign(const std::string& manifest_path, const std::vector<std::string>& key_paths) {
    // Read as raw bytes because the signature covers the exact content; a changed line ending
    // would be a different message.
    const std::optional<std::string> manifest = files::read_bytes(manifest_path);
    if (!manifest) {
        std::fprintf(stderr, "No se pudo leer el manifiesto %s.\n", manifest_path.c_str());
        return 1;
    }
    std::vector<std::string> keys;
    for (const std::string& path : key_paths) {
        const std::optional<std::string> pem = files::read_bytes(path);
        // Deriving the public half serves as the test that the text is a usable private key, so a
        // .pub passed by mistake is reported by its path.
        if (!pem || !net::ed25519_public_key(*pem)) {
            std::fprintf(stderr, "%s no es una clave privada Ed25519 sin cifrar.\n", path.c_str());
            return 1;
        }
        keys.push_back(*pem);
    }
    // One call signs with all the keys, and its result becomes the whole .sig file, replacing the
    // signatures of an earlier run instead of adding to them.
    const std::optional<std::string> signatures = update_signing::sign_manifest(*manifest, keys);
    const std::string out = manifest_path + update_signing::SIGNATURE_SUFFIX;
    if (!signatures || !files::write_atomic(out, *signatures)) {
        std::fprintf(stderr, "No se pudo escribir %s.\n", out.c_str());
        return 1;
    }
    std::printf("Firmado: %s (%zu firma%s)\n", out.c_str(), keys.size(), keys.size() == 1 ? "" : "s");
    return 0;
}

int check(const std::string& manifest_path, const std::vector<std::string>& key_args) {
    const std::optional<std::string> manifest = files::read_bytes(manifest_path);
    const std::string sig_path = manifest_path + update_signing::SIGNATURE_SUFFIX;
    const std::optional<std::string> signatures = files::read_bytes(sig_path);
    if (!manifest || !signatures) {
        // When both files are unreadable the message names the manifest, since the signature's
        // path is derived from it.
        std::fprintf(stderr, "No se pudo leer %s.\n", manifest ? sig_path.c_str() : manifest_path.c_str());
        return 1;
    }
    std::vector<std::string> keys;
    for (const std::string& arg : key_args) {
        // An argument that already has the form of a public key is taken as the key itself, and
        // anything else as a path. An unreadable file becomes empty text, which the next test
        // rejects.
        std::string key = update_signing::is_public_key(arg) ? arg : trimmed(files::read_bytes(arg).value_or(""));
        if (!update_signing::is_public_key(key)) {
            std::fprintf(stderr, "%s no es una clave pública (64 cifras hexadecimales).\n", arg.c_str());
            return 1;
        }
        keys.push_back(key);
    }
    // The game's own keys are used only when no key was given. A bad argument has returned before
    // this point, so it cannot quietly fall back to them.
    if (keys.empty()) keys = update_signing::release_keys();
    std::string why;
    if (!update_signing::check_signature(*manifest, *signatures, keys, &why)) {
        std::fprintf(stderr, "La firma de %s no vale: %s.\n", manifest_path.c_str(), why.c_str());
        return 1;
    }
    std::printf("La firma de %s vale.\n", manifest_path.c_str());
    return 0;
}

}  // namespace

// Takes the command word off the list, so that in each command args[0] is its first operand. A
// known command with the wrong number of operands falls through to the usage text at the end.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--ayuda" || args[0] == "-h" || args[0] == "--help") return usage();
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "claves" && (args.size() == 1 || args.size() == 2))
        return make_keys(args[0], args.size() == 2 ? args[1] : "kelvo");
    if (command == "firmar" && args.size() >= 2) return sign(args[0], {args.begin() + 1, args.end()});
    if (command == "comprobar" && !args.empty()) return check(args[0], {args.begin() + 1, args.end()});
    return usage();
}
