/*
 * Runs the tests of a program, giving each one its own temporary cache folder. RunTests registers
 * the listener, which makes the folder before the fixture is constructed and removes it after the
 * fixture is gone. Folders from MakeTempFolder are collected in `g_temps`, the settings folder
 * among them, and deleted together.
 */
#include "support/fresh_settings.h"

#include "platform/application.h"
#include "platform/numbers.h"
#include "platform/utiles.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {
std::string g_folder;
std::vector<std::string> g_temps;
}  // namespace

std::string TestCacheFolder() { return g_folder; }

std::string MakeTempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mvtest-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* made = ::mkdtemp(buf.data());
    if (!made) return "";
    g_temps.push_back(made);
    return made;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void FreshSettingsListener::OnTestStart(const ::testing::TestInfo&) {
    g_folder = MakeTempFolder();
    ::setenv("XDG_CACHE_HOME", g_folder.c_str(), 1);
    ResetSettingsReports();
}

void FreshSettingsListener::OnTestEnd(const ::testing::TestInfo&) {
    std::error_code ec;
    // With `ec` a folder that cannot be removed does not throw, and the loop goes on to the next.
    for (const std::string& t : g_temps) std::filesystem::remove_all(t, ec);
    g_temps.clear();
    g_folder.clear();
}

int RunTests(int argc, char** argv, bool gui) {
    // InitGoogleTest takes its flags out of argv: look for the listing first.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;
    ::testing::InitGoogleTest(&argc, argv);
    // Listing runs no test, so it needs neither an application object nor a display.
    if (listing) return RUN_ALL_TESTS();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsListener);
    std::unique_ptr<QGuiApplication> app;
    if (gui) {
        app.reset(new platform::TApplication(argc, argv));
    } else {
        // Headless tests need fonts and images, not a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app.reset(new QGuiApplication(argc, argv));
    }
    // Must follow the application object: on Unix, Qt's constructor adopts the environment's
    // locale, whose decimal separator may be a comma.
    platform::ForceCNumericLocale();
    const int result = RUN_ALL_TESTS();
    app.reset();
    return result;
}
