#pragma once
// Every test gets a settings folder of its own: XDG_CACHE_HOME points to a new
// temporary folder for the test's duration, so tests never share a settings
// file nor touch the user's.
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Failures show Qt strings as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class FreshSettingsListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;
};

// The folder of the running test (the value of XDG_CACHE_HOME).
std::string TestCacheFolder();

// A new empty temporary folder, removed at the end of the test.
std::string MakeTempFolder();

// Writes bytes to a file (creating its folders).
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Sets up the application for a test program: gtest first, then (unless only
// listing tests) the application object and the per-test settings listener.
int RunTests(int argc, char** argv, bool gui);
