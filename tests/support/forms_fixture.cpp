/*
 * Keeps the program's forms alive for one test and hands the test the main form through `d`.
 * `built_` and `d` change together, so `d` is null whenever no forms exist.
 */
#include "support/forms_fixture.h"

#include "shell/forms.h"
#include "platform/application.h"
#include "shell/interf_diagram.h"

#include <QCoreApplication>

void FormsTest::SetUp() { Rebuild(); }

void FormsTest::TearDown() {
    if (built_) DestroyForms();
    built_ = false;
    d = nullptr;
}

void FormsTest::Rebuild(const QStringList& arguments) {
    // SetUp has already built one set, so a test's own call with arguments must first destroy it.
    if (built_) DestroyForms();
    CreateForms(arguments);
    built_ = true;
    d = Diagram;
}

void FormsTest::Start() { d->FormShow(); }

void FormsTest::ShowOnScreen() {
    d->ShowForm();
    QCoreApplication::processEvents();
}

void FormsTest::OpenFile(const QString& path) {
    d->DlgOpenDiag.FileName = path;
    platform::RunReported([&] { d->OpenDataFile(path); });
    QCoreApplication::processEvents();
}

void FormsTest::CloseAndDestroy() {
    d->close();
    DestroyForms();
    // Keeps TearDown from destroying the forms a second time.
    built_ = false;
    d = nullptr;
}

void FormsTest::DestroyFormsNow() {
    if (built_) DestroyForms();
    built_ = false;
    d = nullptr;
}

std::string FormsTest::SettingsFolder() const { return TestCacheFolder() + "/Quintaveil"; }

std::string FormsTest::SettingsFile() const { return SettingsFolder() + "/morvanel.ini"; }
