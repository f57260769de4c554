// Installing a verified build per platform in a temporary installed layout, the clean-up at start,
// and the service's small operations.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/game/core/updater_fixture.h"

namespace kelvo::test {
namespace {

using State = Updater::State;

const std::string BUILD = "#!/bin/sh\necho nueva\n";

// Adds the two steps the install tests share: ready() brings the service to Ready without any web
// server, and apply() starts the installation and runs frames until it has an outcome.
class UpdaterInstallTest : public UpdaterTest {
protected:
    // A service holding a verified download of BUILD, "ready" to install.
    void ready(const std::string& key = "linux-x64") {
        platform->platform_key = key;
        add(setup("https://example.org"), true);
        settings->autosave = false;
        // The offer is handed over directly, so no check is made and no signature is asked for;
        // 1.3.0 counts as new against the installed 1.2.0.
        updater->offer(update_rules::parse_manifest(manifest("1.3.0", BUILD, "/b"), "1.2.0", "", "https://example.org"));
        // The file already lies where the download would go, with the offered size and digest, so
        // start_download() only verifies it and nothing is requested from example.org.
        write_file(file("updates/Kelvo-1.3.0.bin"), BUILD);
        updater->start_download();
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(settles_in(State::Ready));
        // Whatever was reported on the way to Ready is dropped, so the tests see only what apply()
        // causes.
        failures.clear();
    }
    // The state must already be Applying when apply_update() returns. A started replacement ends
    // in a quit request, while errors and the Android hand-over end in another state, hence the
    // two conditions; which one came is for the test to assert.
    void apply() {
        updater->apply_update();
        EXPECT_EQ(updater->state(), State::Applying);
        frames_until([&] { return tree->quit_requested() || updater->state() != State::Applying; });
    }
    std::string download() const { return file("updates/Kelvo-1.3.0.bin"); }
};

TEST_F(UpdaterInstallTest, LinuxReplacesItsExecutableAndStartsIt) {
    ready();
    apply();
    ASSERT_TRUE(tree->quit_requested());
    EXPECT_EQ(read_file(platform->exe), BUILD);
    struct stat st {};
    ASSERT_EQ(::stat(platform->exe.c_str(), &st), 0);
    // The mask drops the file type but keeps setuid, setgid and sticky, so the mode must be
    // exactly 0755: without execute permission the new build could not be started.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_FALSE(exists(platform->exe + ".new"));
    ASSERT_EQ(platform->started.size(), 1u);
    EXPECT_EQ(platform->started[0].program, platform->exe);
    EXPECT_TRUE(platform->started[0].args.empty());
    EXPECT_EQ(platform->started[0].working_dir, file("install"));
}

TEST_F(UpdaterInstallTest, LinuxWithoutWriteAccessLeavesTheGameAsItWas) {
    // A folder that is a plain file: no copy can go beside the executable, even for root.
    write_file(file("blocked"), "un archivo");
    platform->exe = file("blocked/kelvo");
    ready();
    apply();
    EXPECT_EQ(updater->state(), State::Error);
    EXPECT_EQ(updater->last_error(), Updater::MSG_NO_WRITE);
    EXPECT_EQ(failures, std::vector<std::string>{Updater::MSG_NO_WRITE});
    EXPECT_EQ(read_file(file("blocked")), "un archivo");
    EXPECT_FALSE(tree->quit_requested());
    EXPECT_TRUE(platform->started.empty());

    // A failed rename of the verified copy also leaves the executable and no copy behind.
    restart();
    platform->exe = file("install/kelvo");
    // Refuses every move, so the copy gets written but cannot take the executable's place.
    platform->refuse_move = [](const std::string&, const std::string&) { return true; };
    ready();
    apply();
    EXPECT_EQ(updater->last_error(), Updater::MSG_NO_WRITE);
    EXPECT_EQ(read_file(platform->exe), "la versión de antes");
    EXPECT_FALSE(exists(platform->exe + ".new"));
}

TEST_F(UpdaterInstallTest, TheCopyAboutToBeInstalledIsDigestedAgain) {
    for (const std::string key : {"linux-x64", "windows-x64", "android"}) {
        restart();
        ready(key);
        // Damaged after its verification (same size, other bytes): never installed.
        write_file(download(), std::string(BUILD.size(), '!'));
        apply();
        EXPECT_EQ(updater->state(), State::Error) << key;
        EXPECT_EQ(updater->last_error(), Updater::MSG_DAMAGED) << key;
        EXPECT_EQ(read_file(platform->exe), "la versión de antes") << key;
        EXPECT_FALSE(exists(platform->exe + ".new")) << key;
        EXPECT_TRUE(platform->started.empty()) << key;
        EXPECT_TRUE(platform->opened.empty()) << key;
        EXPECT_FALSE(tree->quit_requested()) << key;
        // Android installs the download itself, so that is what goes.
        EXPECT_EQ(exists(download()), key != "android") << key;
    }
}

TEST_F(UpdaterInstallTest, WindowsStartsTheVerifiedCopyAsItsOwnInstaller) {
    ready("windows-x64");
    apply();
    ASSERT_TRUE(tree->quit_requested());
    EXPECT_EQ(read_file(platform->exe + ".new"), BUILD);
    EXPECT_EQ(read_file(platform->exe), "la versión de antes");  // the helper does the swap
    ASSERT_EQ(platform->started.size(), 1u);
    EXPECT_EQ(platform->started[0].program, platform->exe + ".new");
    EXPECT_EQ(platform->started[0].args,
              (std::vector<std::string>{"--aplicar-actualizacion=4242", "--ejecutable=" + platform->exe}));
    EXPECT_EQ(platform->started[0].working_dir, file("install"));
    EXPECT_FALSE(exists(file("updates/aplicar.ps1")));

    restart();
    // With the start refused nobody would do the swap, so the .new copy is taken back and the game
    // keeps running.
    platform->start_ok = false;
    ready("windows-x64");
    apply();
    EXPECT_EQ(updater->last_error(), Updater::MSG_HELPER);
    EXPECT_FALSE(exists(platform->exe + ".new"));
    EXPECT_FALSE(tree->quit_requested());
}

TEST_F(UpdaterInstallTest, AndroidHandsTheDownloadToTheInstallerAndStaysReady) {
    ready("android");
    apply();
    EXPECT_EQ(updater->state(), State::Ready);
    EXPECT_EQ(platform->opened, std::vector<std::string>{download()});
    EXPECT_FALSE(tree->quit_requested());

    // No installer to hand it to: the download page instead.
    restart();
    // The record is emptied by hand so that the list compared below holds only this half's calls.
    platform->opened.clear();
    platform->open_ok = false;
    ready("android");
    apply();
    // Both attempts are recorded in order: the refused download first, then the page. The state
    // stays Ready, so the installation can be tried again.
    EXPECT_EQ(platform->opened, (std::vector<std::string>{download(), "https://example.org/api/updates/android/download"}));
    EXPECT_EQ(updater->state(), State::Ready);
}

TEST_F(UpdaterInstallTest, ADownloadGoneSinceItsVerificationIsFetchedAgainNotReportedAsNoAccess) {
    ready();
    // The missing file counts as damaged, and the stored path is emptied so that it no longer
    // names a file that is not there.
    std::filesystem::remove(download());
    apply();
    EXPECT_EQ(updater->last_error(), Updater::MSG_DAMAGED);
    EXPECT_EQ(updater->downloaded_path(), "");
    EXPECT_EQ(read_file(platform->exe), "la versión de antes");
}

TEST_F(UpdaterInstallTest, APlatformWithoutInstallerFails) {
    // An empty key does not stop the verification, so Ready is reached and the refusal comes only
    // from apply().
    ready("");
    apply();
    EXPECT_EQ(updater->last_error(), Updater::MSG_NO_INSTALLER);
    EXPECT_EQ(read_file(platform->exe), "la versión de antes");
}

TEST_F(UpdaterTest, StartUpCleansUpEarlierUpdatesOfAnExportedBuildOnly) {
    // With 1.2.0 installed, builds up to and including 1.2.0 go, and so do files ending in .part,
    // even one called x.part.
    const std::vector<std::string> gone = {"Kelvo-1.2.0.bin", "Kelvo-1.1.bin", "Kelvo-1.2.0.bin.part", "x.part", "Kelvo-1.2"};
    // The newer 1.3.0 may still be wanted. The others do not fit the name pattern, for example
    // through a single number, no number, a lowercase initial or an eleven-digit part.
    const std::vector<std::string> kept = {
        "Kelvo-1.3.0.bin", "update.bin", "aplicar.log", "Kelvo-1.bin", "Kelvo-.bin", "kelvo-1.0.bin", "Kelvo-1.12345678901.bin"};
    for (bool exported : {false, true}) {
        restart();
        for (const std::string& n : gone) write_file(file("updates/" + n), "x");
        for (const std::string& n : kept) write_file(file("updates/" + n), "x");
        std::filesystem::create_directories(file("updates/Kelvo-1.0.part"));
        write_file(platform->exe + ".old", "antes");
        write_file(platform->exe + ".new", "a medias");
        UpdaterSetup s = setup("https://example.org");
        s.exported = exported;
        add(s);
        EXPECT_TRUE(exists(platform->exe + ".old"));  // not before the end of the creating frame
        tree->advance(1.0 / 60.0);
        for (const std::string& n : gone) EXPECT_EQ(exists(file("updates/" + n)), !exported) << n;
        for (const std::string& n : kept) EXPECT_TRUE(exists(file("updates/" + n))) << n;
        EXPECT_TRUE(exists(file("updates/Kelvo-1.0.part")));  // folders are left alone
        EXPECT_EQ(exists(platform->exe + ".old"), !exported);
        EXPECT_EQ(exists(platform->exe + ".new"), !exported);
        EXPECT_TRUE(exists(platform->exe));
    }
}

TEST_F(UpdaterTest, AutomaticChecksRunOncePerRunAndOnlyWhereAllowed) {
    // Starts afresh, asks for the automatic check twice and counts the "checking" announcements.
    // They come during the call, as no frame runs before the count, so 1 means the second call was
    // ignored.
    auto checks = [&](UpdaterSetup s, bool settings_allow) {
        restart();
        add(std::move(s), true);
        settings->autosave = false;
        settings->check_updates = settings_allow;
        updater->auto_check();
        updater->auto_check();
        return std::count(states.begin(), states.end(), "checking");
    };
    // A closed port: each check starts and quietly fails.
    const std::string base = "http://127.0.0.1:9";
    UpdaterSetup dev = setup(base);
    dev.exported = false;
    EXPECT_EQ(checks(dev, true), 0);
    EXPECT_EQ(checks(setup(base), false), 0);
    platform->platform_key = "";
    EXPECT_EQ(checks(setup(base), true), 0);
    platform->platform_key = "linux-x64";
    EXPECT_EQ(checks(setup(base), true), 1);
    EXPECT_TRUE(updater->checked_this_session());
}

TEST_F(UpdaterTest, DismissAndSkipCloseTheNoticeForThisRunOrThisVersion) {
    add(setup("https://example.org"), true);
    settings->autosave = false;
    updater->offer(update_rules::parse_manifest(manifest("1.3.0", "x", "/b"), "1.2.0", "", "https://example.org"));
    ASSERT_TRUE(updater->should_show_notice());
    states.clear();
    updater->dismiss();
    // The state is announced again though it has not changed, which lets listeners see that the
    // notice should now close.
    EXPECT_EQ(states, std::vector<std::string>{"available"});
    EXPECT_FALSE(updater->should_show_notice());
    EXPECT_TRUE(updater->dismissed_this_session());

    updater->skip_this_version();
    EXPECT_EQ(settings->skipped_update, "1.3.0");
    updater->offer(UpdateInfo{});
    EXPECT_EQ(updater->state(), State::Idle);
}

TEST_F(UpdaterTest, TheWebPageIsOnTheBaseAndOpenedOnlyWhenItPassesTheRules) {
    add(setup("https://example.org/k"));
    EXPECT_EQ(updater->web_download_url(), "https://example.org/k/api/updates/linux-x64/download");
    updater->open_web();
    EXPECT_EQ(platform->opened, std::vector<std::string>{"https://example.org/k/api/updates/linux-x64/download"});

    restart();
    platform->platform_key = "";
    add(setup("https://example.org"));
    // Without a platform key there is no download route to name, so the address is a section of
    // the base page.
    EXPECT_EQ(updater->web_download_url(), "https://example.org/#descargar");

    restart();
    platform->opened.clear();
    // A file: address is not a web page, so open_web() must hand nothing to the platform.
    add(setup("file:///etc"));
    updater->open_web();
    EXPECT_TRUE(platform->opened.empty());
}

}  // namespace
}  // namespace kelvo::test
