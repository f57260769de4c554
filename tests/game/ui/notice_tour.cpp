// The title screen's update notice in a real window, in each of its states: with large text the
// pill, the card it opens and the pill during a download; then in the corner the offer, a download
// at half, the verification, the build ready, the install and its failure. The build comes from a
// small server in this program that sends half of it and then holds the line, so the download
// stays at 50 %. The install fails on purpose: this program has no executable the service may
// replace. A shot of each moment goes to the folder given as the first argument.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/net/sha256.h"
#include "engine/ui/ui.h"
#include "game/core/settings.h"
#include "game/core/update_manifest.h"
#include "game/core/update_platform.h"
#include "game/core/updater.h"
#include "game/screens/title_screen.h"
#include "game/screens/update_notice.h"
#include "tests/e2e/task_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr double TIMEOUT_SECONDS = 60.0;
constexpr size_t BUILD_BYTES = 3 * 1048576;

std::string build_bytes() {
    std::string b(BUILD_BYTES, '\0');
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 31 + i / 4096) & 0xff);
    return b;
}

// Answers every connection with the headers and the first half of the build, then waits for the
// client to hang up.
class HalfServer {
public:
    explicit HalfServer(std::string body) : body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        std::thread([this] { serve(); }).detach();
    }
    int port() const { return port_; }

private:
    void serve() {
        for (;;) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            (void)::recv(client, request, sizeof request, 0);
            const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body_.size()) + "\r\n\r\n";
            (void)::send(client, head.data(), head.size(), MSG_NOSIGNAL);
            (void)::send(client, body_.data(), body_.size() / 2, MSG_NOSIGNAL);
            while (::recv(client, request, sizeof request, 0) > 0) {
            }
            ::close(client);
        }
    }
    std::string body_;
    int fd_ = -1;
    int port_ = 0;
};

// A Linux system whose executable cannot be found: nothing is ever replaced or started.
class NoExecutable : public UpdatePlatform {
public:
    std::string key() const override { return "linux-x64"; }
    std::string executable_path() const override { return {}; }
    bool start_process(const std::string&, const std::vector<std::string>&, const std::string&) override { return false; }
    bool open_with_handler(const std::string&) override { return true; }
};

class NoticeTour : public test::TaskTour {
public:
    NoticeTour(std::string out, std::string build, int port)
        : TaskTour("NoticeTour", std::move(out), TIMEOUT_SECONDS), build_(std::move(build)), port_(port) {}

private:
    Updater& updater() const { return *Updater::of(this); }
    UpdateNotice& notice() const { return *dynamic_cast<TitleScreen*>(tree()->current_scene())->update_notice; }
    bool in(Updater::State s) const { return updater().state() == s; }

    void plan() override {
        after(2.0, [this] {
            Settings::of(this)->set_text_scale(1.5);
            const nlohmann::json m = {{"version", "1.3.0"},
                                      {"sha256", net::sha256_hex(build_)},
                                      {"size", build_.size()},
                                      {"url", "http://127.0.0.1:" + std::to_string(port_) + "/Kelvo-1.3.0.bin"},
                                      {"fileName", "Kelvo-1.3.0.bin"},
                                      {"notes", "Dos cuadros nuevos y saltos más suaves."}};
            updater().offer(update_rules::parse_manifest(m.dump(), "1.2.0", "", updater().base_url()));
            expect(in(Updater::State::Available), "la oferta");
        });
        after(0.5, [this] {
            expect(notice().pill->is_visible(), "la píldora");
            shot("aviso_pildora_150");
            notice().pill->press();
        });
        after(0.5, [this] {
            expect(notice().expanded && focus() == notice().update_button, "la tarjeta abierta con el foco");
            shot("aviso_abierta_150");
            tap("ui_accept");
        });
        after(1.0, [this] {
            expect(in(Updater::State::Downloading) && notice().body_label->text().starts_with("50 %"), "la descarga a medias");
            shot("aviso_abierta_descarga_150");
            tap("ui_cancel");
        });
        after(0.5, [this] {
            expect(notice().pill->is_visible() && focus() == notice().pill, "la píldora de la descarga");
            shot("aviso_pildora_descarga_150");
            updater().cancel_download();
            Settings::of(this)->set_text_scale(1.0);
        });
        after(0.5, [this] {
            expect(notice().card->is_visible() && !notice().expanded, "la tarjeta en la esquina");
            shot("aviso_disponible");
            notice().update_button->press();
        });
        after(1.0, [this] {
            expect(in(Updater::State::Downloading), "la descarga en la esquina");
            shot("aviso_descargando");
            updater().cancel_download();
            const std::string target = updater().target_path();
            std::filesystem::create_directories(std::filesystem::path(target).parent_path());
            std::ofstream(target, std::ios::binary) << build_;
            notice().update_button->press();
            expect(in(Updater::State::Verifying), "la verificación");
        });
        // The next frame: the shot is of the frame drawn while verifying.
        after(0.001, [this] { shot("aviso_comprobando"); });
        after(1.0, [this] {
            expect(in(Updater::State::Ready), "la versión lista");
            shot("aviso_listo");
            notice().update_button->press();
            expect(in(Updater::State::Applying), "la instalación");
        });
        after(0.001, [this] { shot("aviso_aplicando"); });
        after(1.0, [this] {
            expect(in(Updater::State::Error), "el fallo de la instalación");
            shot("aviso_error");
        });
    }

    std::string build_;
    int port_;
};

}  // namespace
}  // namespace kelvo

int run_notice_tour(int argc, char** argv) {
    using namespace kelvo;
    const std::string out = argc > 1 ? argv[1] : ".";
    const std::string build = build_bytes();
    HalfServer server(build);
    test::TourGame game(argc, argv);
    // The game's own service gives way to one at 1.2.0 on a system with nothing to replace.
    if (Node* own = game.app.tree().service(Updater::NAME)) game.app.tree().root()->remove_child(own);
    UpdaterSetup setup;
    setup.base_url = "http://127.0.0.1:" + std::to_string(server.port());
    setup.current_version = "1.2.0";
    setup.updates_dir = files::join(paths::user_root(), Updater::UPDATES_DIR);
    setup.platform = std::make_shared<NoExecutable>();
    game.app.tree().add_service(std::make_unique<Updater>(setup));
    return game.run(std::make_unique<NoticeTour>(out, build, server.port()), TitleScreen::SCENE_ID);
}
