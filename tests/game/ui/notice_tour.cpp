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
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/net/sha256.h"
#include "engine/render/render.h"
#include "engine/scene/frame_capture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/ui.h"
#include "game/core/settings.h"
#include "game/core/update_manifest.h"
#include "game/core/update_platform.h"
#include "game/core/updater.h"
#include "game/register_all.h"
#include "game/start_up.h"
#include "game/ui/title_screen.h"
#include "game/ui/update_notice.h"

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

class NoticeTour : public Node {
public:
    NoticeTour(std::string out, std::string build, int port)
        : Node("NoticeTour"), out_(std::move(out)), build_(std::move(build)), port_(port) {
        set_process_mode(ProcessMode::Always);
    }

    void ready() override { plan(); }

    void process(double dt) override {
        clock_ += tree()->real_delta(dt);
        if (clock_ > TIMEOUT_SECONDS) fail("se acabó el tiempo");
        // At most one step a frame, so a step right after another sees the frame drawn between them.
        if (next_ < steps_.size() && clock_ >= steps_[next_].at) {
            const Step& s = steps_[next_++];
            s.run();
            if (failed_) return;
        }
        if (next_ == steps_.size() && !failed_) tree()->quit(0);
    }

private:
    struct Step {
        double at;
        std::function<void()> run;
    };

    void after(double seconds, std::function<void()> fn) {
        plan_time_ += seconds;
        steps_.push_back({plan_time_, std::move(fn)});
    }
    void fail(const std::string& why) {
        if (failed_) return;
        failed_ = true;
        std::printf("recorrido: %s\n", why.c_str());
        std::fflush(stdout);
        tree()->quit(1);
    }
    void shot(const char* name) {
        FrameCapture* capture = tree()->frame_capture();
        const std::string path = files::join(out_, std::string(name) + ".png");
        if (capture && capture->save_canvas_png(path))
            std::printf("shot saved: %s\n", path.c_str());
        else
            fail(std::string("no se pudo guardar ") + path);
        std::fflush(stdout);
    }
    void expect(bool ok, const char* what) {
        if (!ok) fail(what);
    }
    void tap(const char* action) {
        Input::of(*this)->action_press(action);
        Input::of(*this)->action_release(action);
    }
    Updater& updater() const { return *Updater::of(this); }
    UpdateNotice& notice() const { return *dynamic_cast<TitleScreen*>(tree()->current_scene())->update_notice; }
    Control* focus() const { return UiManager::of(*this)->focus_owner(); }
    bool in(Updater::State s) const { return updater().state() == s; }

    void plan() {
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

    std::string out_;
    std::string build_;
    int port_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    double plan_time_ = 0.0;
    double clock_ = 0.0;
    bool failed_ = false;
};

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) {
    using namespace kelvo;
    const std::string out = argc > 1 ? argv[1] : ".";
    const std::string build = build_bytes();
    HalfServer server(build);
    ClassRegistry registry;
    register_all_game_classes(registry);
    App app(CommandLine(argc, argv));
    app.tree().set_scene_factory(
        [&registry](const std::string& id) { return registry.has_factory(id) ? registry.create(id) : nullptr; });
    add_game_services(app.tree(), registry, paths::packaged_root(), StartOptions{});
    // The game's own service gives way to one at 1.2.0 on a system with nothing to replace.
    if (Node* own = app.tree().service(Updater::NAME)) app.tree().root()->remove_child(own);
    UpdaterSetup setup;
    setup.base_url = "http://127.0.0.1:" + std::to_string(server.port());
    setup.current_version = "1.2.0";
    setup.updates_dir = paths::user(Updater::UPDATES_DIR);
    setup.platform = std::make_shared<NoExecutable>();
    app.tree().add_service(std::make_unique<Updater>(setup));
    app.tree().add_service(std::make_unique<UiManager>());
    if (!app.open_window()) return 3;
    app.set_renderer(Renderer::create_gl());
    app.tree().add_service(std::make_unique<NoticeTour>(out, build, server.port()));
    if (!app.tree().change_scene_to(TitleScreen::SCENE_ID)) return 4;
    return app.run();
}
