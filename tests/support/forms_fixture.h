#pragma once
// A test with the program's forms built (in their order) and torn down after
// it, the seam answering every box. The main form is not shown unless a test
// asks: Start() runs its FormShow as the program's start does.
#include "support/fresh_settings.h"
#include "support/seam_recorder.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class TDiagram;

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the forms with a command line (SetUp builds them without one).
    void Rebuild(const QStringList& arguments = {});
    // FormShow of the main form, as the start shows it (not put on screen).
    void Start();
    // The main form shown on the (virtual) screen, maximised as the program does.
    void ShowOnScreen();
    // Opens a file as the command line does (the open dialog's file name, then
    // the open road), an error reported as the program reports it, and lets
    // the window settle.
    void OpenFile(const QString& path);
    // Closes the main form as the user would, then destroys every form.
    void CloseAndDestroy();
    // Destroys every form as the program's end does, without closing first.
    void DestroyFormsNow();

    std::string SettingsFile() const;  // <settings folder>/morvanel.ini
    std::string SettingsFolder() const;

    SeamRecorder seam;
    TDiagram* d = nullptr;

private:
    bool built_ = false;
};
