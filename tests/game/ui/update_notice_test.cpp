// The title screen's update notice over the real Updater: its texts and buttons in every state of a
// download (and on Android), the pill with large text and its focus trap, the progress line, and
// closing it with the focus given back to the menu.

#include "game/screens/update_notice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/sha256.h"
#include "engine/ui/ui.h"
#include "game/core/update_manifest.h"
#include "game/core/update_platform.h"
#include "game/core/updater.h"
#include "game/screens/title_screen.h"
#include "tests/fixtures/net/test_server.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

constexpr int64_t MB = 1048576;
const std::string BUILD = "la versión nueva, entera";

// A system that answers with the key given and never starts or opens anything.
class QuietPlatform : public UpdatePlatform {
public:
    explicit QuietPlatform(std::string k) : key_(std::move(k)) {}
    std::string key() const override { return key_; }
    std::string executable_path() const override { return {}; }
    bool start_process(const std::string&, const std::vector<std::string>&, const std::string&) override { return false; }
    bool open_with_handler(const std::string& target) override {
        opened.push_back(target);
        return true;
    }
    std::vector<std::string> opened;

private:
    std::string key_;
};

class NoticeTest : public ScreenTest {
protected:
    // The services, an Updater on `key` at 1.2.0 asking `base` (by default, where nobody listens),
    // and the title screen with its notice.
    void open_title(const std::string& key = "linux-x64", float text_scale = 1.0f, const std::string& base = "") {
        start();
        if (text_scale != 1.0f) settings->set_text_scale(text_scale);
        platform = std::make_shared<QuietPlatform>(key);
        UpdaterSetup setup;
        setup.base_url = base.empty() ? "http://127.0.0.1:" + std::to_string(testing::unused_port()) : base;
        setup.current_version = "1.2.0";
        setup.updates_dir = file("updates");
        setup.platform = platform;
        updater = tree.add_service(std::make_unique<Updater>(setup));
        title = open<TitleScreen>(TitleScreen::SCENE_ID);
        ASSERT_NE(title, nullptr);
        notice = title->update_notice;
        ASSERT_NE(notice, nullptr);
        notice->closed.connect([this] { ++closings; });
        frame();
    }
    // Frames until the updater leaves `state` (its worker threads run beside the frames), for at
    // most 20 s of real time: a loaded machine may need many frames for one check.
    void frames_while(Updater::State state) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (updater->state() == state && std::chrono::steady_clock::now() < give_up) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Offers 1.3.0 of BUILD, fetched from `url`.
    void offer(const std::string& url, const std::string& notes = "Más cuadros.") {
        const nlohmann::json m = {{"version", "1.3.0"}, {"sha256", net::sha256_hex(BUILD)}, {"size", BUILD.size()},
                                  {"url", url},         {"fileName", "Kelvo-1.3.0.bin"},    {"notes", notes}};
        updater->offer(update_rules::parse_manifest(m.dump(), "1.2.0", "", updater->base_url()));
        ASSERT_EQ(updater->state(), Updater::State::Available);
    }
    // The texts a player sees on the card, and its buttons that show, in order.
    std::vector<std::string> buttons() const {
        std::vector<std::string> shown;
        for (Button* b : {notice->update_button, notice->later_button, notice->skip_button, notice->web_button})
            if (b->is_visible_in_tree()) shown.push_back(b->text());
        return shown;
    }
    Control* focused() const { return ui->focus_owner(); }

    std::shared_ptr<QuietPlatform> platform;
    Updater* updater = nullptr;
    TitleScreen* title = nullptr;
    UpdateNotice* notice = nullptr;
    int closings = 0;
};

using Texts = std::vector<std::string>;

// What one system shows at each state of a download.
struct StateTexts {
    const char* key;
    Texts available, downloading, error, ready;
    const char* ready_body;
    bool web_always;
};

class NoticeStates : public NoticeTest, public ::testing::WithParamInterface<StateTexts> {};

// One download from offer to install, read off the card at each state.
TEST_P(NoticeStates, TextsAndButtonsFollowTheServiceThroughEveryState) {
    const StateTexts& c = GetParam();
    {
        open_title(c.key);

        // Nothing offered: nothing of the notice shows and the menu keeps the focus.
        EXPECT_FALSE(notice->is_showing());
        EXPECT_EQ(focused(), title->new_button);

        // Nobody listens at the build's address: the download starts, then fails with "(sin conexión)".
        offer(updater->base_url() + "/Kelvo-1.3.0.bin");
        EXPECT_TRUE(notice->card->is_visible());
        EXPECT_FALSE(notice->pill->is_visible());
        EXPECT_FALSE(notice->dim->is_visible());
        EXPECT_EQ(notice->title_label->text(), "Hay una versión nueva: 1.3.0");
        EXPECT_EQ(notice->body_label->text(), "Tienes la 1.2.0. Descarga de " + update_rules::human_size(BUILD.size()) +
                                                  "; tu partida se conserva.\nNovedades: Más cuadros.");
        EXPECT_FALSE(notice->progress->is_visible());
        EXPECT_EQ(buttons(), c.available);

        notice->update_button->press();
        ASSERT_EQ(updater->state(), Updater::State::Downloading);
        EXPECT_EQ(notice->title_label->text(), "Descargando la versión 1.3.0");
        EXPECT_TRUE(notice->progress->is_visible());
        EXPECT_EQ(buttons(), c.downloading);
        frames_while(Updater::State::Downloading);
        ASSERT_EQ(updater->state(), Updater::State::Error);
        EXPECT_EQ(notice->title_label->text(), "No se pudo actualizar");
        EXPECT_NE(notice->body_label->text().find("(sin conexión)"), std::string::npos);
        EXPECT_EQ(notice->body_label->text(), updater->last_error());
        EXPECT_FALSE(notice->progress->is_visible());
        EXPECT_EQ(buttons(), c.error);

        // The build is at hand now: the retry only verifies it, with the bar full and no buttons.
        std::filesystem::create_directories(file("updates"));
        write_file("updates/Kelvo-1.3.0.bin", BUILD);
        notice->update_button->press();
        ASSERT_EQ(updater->state(), Updater::State::Verifying);
        EXPECT_EQ(notice->title_label->text(), "Comprobando la descarga…");
        EXPECT_EQ(notice->body_label->text(), "Verificando que llegó completa y sin daños.");
        EXPECT_TRUE(notice->progress->is_visible());
        EXPECT_DOUBLE_EQ(notice->progress->value(), 100.0);
        EXPECT_EQ(buttons(), c.web_always ? Texts{"Abrir la web de descarga"} : Texts{});
        frames_while(Updater::State::Verifying);
        ASSERT_EQ(updater->state(), Updater::State::Ready);
        EXPECT_EQ(notice->title_label->text(), "Versión 1.3.0 lista");
        EXPECT_EQ(notice->body_label->text(), c.ready_body);
        EXPECT_FALSE(notice->progress->is_visible());
        EXPECT_EQ(buttons(), c.ready);

        notice->update_button->press();
        ASSERT_EQ(updater->state(), Updater::State::Applying);
        EXPECT_EQ(notice->title_label->text(), "Actualizando…");
        EXPECT_EQ(notice->body_label->text(), "No cierres el juego; se volverá a abrir en unos segundos.");
        EXPECT_EQ(buttons(), c.web_always ? Texts{"Abrir la web de descarga"} : Texts{});
        EXPECT_EQ(audio->last_sfx, "menu_ok");
        EXPECT_EQ(closings, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, NoticeStates,
    ::testing::Values(StateTexts{"linux-x64",
                                 {"Actualizar", "Más tarde", "No avisar de esta versión"},
                                 {"Cancelar"},
                                 {"Reintentar", "Cerrar", "Abrir la web de descarga"},
                                 {"Reiniciar y actualizar", "Más tarde"},
                                 "El juego se cerrará y se abrirá solo, ya actualizado. Tu partida se conserva.",
                                 false},
                      StateTexts{"android",
                                 {"Actualizar", "Más tarde", "No avisar de esta versión", "Abrir la web de descarga"},
                                 {"Cancelar", "Abrir la web de descarga"},
                                 {"Reintentar", "Cerrar", "Abrir la web de descarga"},
                                 {"Instalar", "Más tarde", "Abrir la web de descarga"},
                                 "Se abrirá el instalador de Android: confirma «Actualizar». Tu partida se conserva.",
                                 true}),
    [](const ::testing::TestParamInfo<StateTexts>& info) {
        return std::string(info.param.key) == "android" ? "Android" : "Linux";
    });

// The longest notes a manifest may carry, in three-byte characters, reach the card whole.
TEST_F(NoticeTest, LongestNotesShowWhole) {
    std::string notes;
    for (size_t i = 0; i < update_rules::NOTES_MAX; ++i) notes += "€";
    open_title();
    offer(updater->base_url() + "/b", notes);
    ASSERT_EQ(updater->info().notes, notes);
    EXPECT_TRUE(notice->body_label->text().ends_with("\nNovedades: " + notes));
}

TEST_F(NoticeTest, ProgressLineGivesThePercentAndBothSizes) {
    struct Case {
        int64_t done, total;
        const char* text;
    };
    const Case cases[] = {
        {150 * MB, 300 * MB, "50 % · 150 MB de 300 MB"},
        {0, 3 * MB / 2, "0 % · 0,0 MB de 1,5 MB"},
        {300 * MB - 1, 300 * MB, "99 % · 300 MB de 300 MB"},
        {300 * MB, 300 * MB, "100 % · 300 MB de 300 MB"},
    };
    for (const Case& c : cases) EXPECT_EQ(UpdateNotice::progress_text(c.done, c.total), c.text) << c.done;

    // Live: the service's progress moves the bar and the body; a total of 0 or less is ignored.
    testing::TestServer server(R"({"/b": {"body": ")" + BUILD + R"(", "mode": "stall", "stall_after": 1, "stall_seconds": 20}})");
    open_title();
    offer(server.url("/b"));
    notice->update_button->press();
    ASSERT_EQ(updater->state(), Updater::State::Downloading);
    updater->download_progress.emit(150 * MB, 300 * MB);
    EXPECT_EQ(notice->body_label->text(), "50 % · 150 MB de 300 MB");
    EXPECT_DOUBLE_EQ(notice->progress->value(), 50.0);
    updater->download_progress.emit(10, 0);
    updater->download_progress.emit(10, -1);
    EXPECT_EQ(notice->body_label->text(), "50 % · 150 MB de 300 MB");
    EXPECT_DOUBLE_EQ(notice->progress->value(), 50.0);
    EXPECT_EQ(buttons(), Texts{"Cancelar"});

    // Cancelling returns the card to the offer.
    notice->later_button->press();
    EXPECT_EQ(updater->state(), Updater::State::Available);
    EXPECT_EQ(notice->title_label->text(), "Hay una versión nueva: 1.3.0");
    EXPECT_FALSE(notice->progress->is_visible());
    EXPECT_TRUE(notice->is_showing());
}

// Large text: the pill, the card it opens over the dim with the focus held inside, and back.
TEST_F(NoticeTest, PillOpensACentredCardThatHoldsTheFocus) {
    testing::TestServer server(R"({"/b": {"body": ")" + BUILD + R"(", "mode": "stall", "stall_after": 1, "stall_seconds": 20}})");
    open_title("linux-x64", 1.5f);
    EXPECT_TRUE(notice->is_compact());
    offer(server.url("/b"));
    frame();
    EXPECT_TRUE(notice->pill->is_visible());
    EXPECT_FALSE(notice->card->is_visible());
    EXPECT_EQ(notice->pill->text(), "Actualización disponible: 1.3.0");
    // The pill's top-right corner 8 px from the screen's.
    const Rect2 screen = title->global_rect();
    const Rect2 pill = notice->pill->global_rect();
    EXPECT_FLOAT_EQ(pill.right(), screen.right() - 8.0f);
    EXPECT_FLOAT_EQ(pill.top(), screen.top() + 8.0f);
    EXPECT_EQ(focused(), title->new_button);

    notice->pill->press();
    frame();
    EXPECT_TRUE(notice->expanded);
    EXPECT_TRUE(notice->card->is_visible());
    EXPECT_TRUE(notice->dim->is_visible());
    EXPECT_FALSE(notice->pill->is_visible());
    const Rect2 card = notice->card->global_rect();
    EXPECT_FLOAT_EQ(card.size.x, UpdateNotice::CARD_WIDTH_EXPANDED);
    EXPECT_NEAR(card.center().x, screen.center().x, 1.0f);
    EXPECT_NEAR(card.center().y, screen.center().y, 1.0f);
    EXPECT_EQ(focused(), notice->update_button);

    // Down and up only cycle through the card's visible buttons.
    const std::vector<Control*> ring = {notice->update_button, notice->later_button, notice->skip_button};
    for (size_t i = 1; i <= 4; ++i) {
        tap("ui_down");
        EXPECT_EQ(focused(), ring[i % ring.size()]) << "down " << i;
    }
    tap("ui_up");
    tap("ui_up");
    EXPECT_EQ(focused(), ring[2]);

    // Cancel closes it back to the pill, which takes the focus.
    tap("ui_cancel");
    EXPECT_EQ(audio->last_sfx, "menu_back");
    EXPECT_FALSE(notice->expanded);
    EXPECT_FALSE(notice->card->is_visible());
    EXPECT_FALSE(notice->dim->is_visible());
    frame();
    EXPECT_EQ(focused(), notice->pill);
    EXPECT_EQ(title->view(), TitleScreen::View::Menu);

    // Downloading: the pill says so; opened, the only button is "Cancelar", and the phone's back closes it.
    notice->pill->press();
    frame();
    notice->update_button->press();
    ASSERT_EQ(updater->state(), Updater::State::Downloading);
    frame();
    EXPECT_TRUE(notice->card->is_visible());
    EXPECT_EQ(buttons(), Texts{"Cancelar"});
    EXPECT_EQ(focused(), notice->later_button);
    tap("ui_down");
    EXPECT_EQ(focused(), notice->later_button);
    back_request();
    EXPECT_FALSE(notice->expanded);
    EXPECT_EQ(notice->pill->text(), "Actualización 1.3.0: ver");
    frame();
    EXPECT_EQ(focused(), notice->pill);

    // Smaller text while the card is open puts it back in the corner, without the dim or the trap.
    notice->pill->press();
    frame();
    settings->set_text_scale(1.0);
    frame();
    EXPECT_FALSE(notice->expanded);
    EXPECT_FALSE(notice->dim->is_visible());
    EXPECT_TRUE(notice->card->is_visible());
    EXPECT_EQ(notice->later_button->focus_next(), nullptr);
    const Rect2 corner = notice->card->global_rect();
    EXPECT_FLOAT_EQ(corner.size.x, UpdateNotice::CARD_WIDTH);
    EXPECT_FLOAT_EQ(corner.right(), screen.right() - 10.0f);
    EXPECT_FLOAT_EQ(corner.bottom(), screen.bottom() - 10.0f);
}

class NoticeClosing : public NoticeTest, public ::testing::WithParamInterface<bool> {};

// "Más tarde", or "No avisar de esta versión" (which also stores the version as skipped).
TEST_P(NoticeClosing, DismissingGivesTheMenuItsFocusBack) {
    const bool skips = GetParam();
    open_title();
    offer(updater->base_url() + "/b");
    frame();
    Button* button = skips ? notice->skip_button : notice->later_button;
    button->grab_focus();
    tap("ui_accept");
    EXPECT_FALSE(notice->is_showing());
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(updater->dismissed_this_session());
    EXPECT_EQ(settings->skipped_update, skips ? "1.3.0" : "");
    frame();
    EXPECT_EQ(focused(), title->new_button);
}

INSTANTIATE_TEST_SUITE_P(Buttons, NoticeClosing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Skip" : "Later"; });

TEST_F(NoticeTest, CloseAfterAFailureGivesTheMenuItsFocusBack) {
    open_title();
    offer(updater->base_url() + "/b");
    notice->update_button->press();
    frames_while(Updater::State::Downloading);
    ASSERT_EQ(notice->later_button->text(), "Cerrar");
    notice->web_button->press();
    EXPECT_EQ(platform->opened, std::vector<std::string>{updater->web_download_url()});
    notice->later_button->press();
    EXPECT_FALSE(notice->is_showing());
    EXPECT_EQ(closings, 1);
    frame();
    EXPECT_EQ(focused(), title->new_button);
}

// A server that offers a build without its signature: the card says so, and its retry only asks the
// server again (the card steps aside while it asks).
TEST_F(NoticeTest, ARefusedSignatureIsToldOnTheCard) {
    const nlohmann::json m = {{"version", "1.3.0"},
                              {"sha256", net::sha256_hex(BUILD)},
                              {"size", BUILD.size()},
                              {"url", "/b"},
                              {"fileName", "Kelvo-1.3.0.bin"}};
    const nlohmann::json routes = {{"/api/updates/linux-x64", {{"body", m.dump()}}}, {"/b", {{"body", BUILD}}}};
    testing::TestServer server(routes.dump());
    open_title("linux-x64", 1.0f, server.base());
    updater->check_now();
    frames_while(Updater::State::Checking);
    ASSERT_EQ(updater->state(), Updater::State::Error);
    EXPECT_TRUE(notice->card->is_visible());
    EXPECT_EQ(notice->title_label->text(), "No se pudo actualizar");
    EXPECT_EQ(notice->body_label->text(), Updater::MSG_UNSIGNED);
    EXPECT_EQ(buttons(), (Texts{"Reintentar", "Cerrar", "Abrir la web de descarga"}));

    notice->update_button->press();
    EXPECT_EQ(updater->state(), Updater::State::Checking);
    EXPECT_FALSE(notice->is_showing());
    frames_while(Updater::State::Checking);
    ASSERT_EQ(updater->state(), Updater::State::Error);
    EXPECT_EQ(notice->body_label->text(), Updater::MSG_UNSIGNED);
    EXPECT_EQ(server.count("/api/updates/linux-x64"), 2);
    EXPECT_EQ(server.count("/b"), 0);
}

// A retry that fails in another way while the card already shows a failure says the new reason.
TEST_F(NoticeTest, ASecondFailureReplacesTheFirstOnTheCard) {
    open_title();
    offer(updater->base_url() + "/b");
    notice->update_button->press();
    frames_while(Updater::State::Downloading);
    ASSERT_EQ(updater->state(), Updater::State::Error);
    ASSERT_NE(notice->body_label->text().find("(sin conexión)"), std::string::npos);

    // The downloads folder cannot be made now: a file stands where it goes.
    std::filesystem::remove_all(file("updates"));
    write_file("updates", "no es una carpeta");
    notice->update_button->press();
    ASSERT_EQ(updater->state(), Updater::State::Error);
    ASSERT_EQ(updater->last_error(), Updater::MSG_DISK);
    EXPECT_EQ(notice->body_label->text(), Updater::MSG_DISK);
    EXPECT_EQ(buttons(), (Texts{"Reintentar", "Cerrar", "Abrir la web de descarga"}));
}

}  // namespace
}  // namespace kelvo
