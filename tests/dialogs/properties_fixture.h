#pragma once
// The graph-property dialog through the main window: shows answered by the
// seam, which runs the dialog's show (the mode switch), lets the test act on
// the pages and then presses OK or Cancel as a user would.
#include "dialogs/u_table_element.h"
#include "support/forms_fixture.h"

#include <functional>
#include <string>

class PropertiesTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Start();
        dlg = DlgTableElement;
    }
    // The next modal show of the dialog: the show runs, then `inside`, then
    // OK (ok true) or Cancel.
    void NextShow(bool ok, std::function<void()> inside = {}) {
        seam.ExpectModal(ok ? platform::mrOk : platform::mrCancel, [this, ok, inside](QWidget*) {
            dlg->FormShow();
            if (inside) inside();
            if (ok) dlg->ValiderSpeedButtonClick();
            else dlg->AnnulerSpeedButtonClick();
        });
    }
    // A small ternary section the reader takes, of the system `system`.
    static std::string Section(const std::string& system = "Al-Cu-Mg") {
        return "<HEAD>\r\n" + system +
               "\r\nIsothermal section\r\nX K\r\nAl 26.98\r\nCu 63.55\r\nMg 24.305\r\n700\r\n</HEAD>\r\n"
               "<DOMAIN>\r\nMONO\r\nFCC_A1\r\n1 0 0\r\n0.9 0.1 0\r\n0.9 0 0.1\r\n1 0 0\r\n</DOMAIN>\r\n";
    }
    // A database `name`.dia in a fresh folder, its folder created.
    std::string Database(const std::string& index, const std::string& name = "base") {
        const std::string dir = MakeTempFolder();
        WriteFile(dir + "/" + name + ".dia", index);
        WriteFile(dir + "/" + name + "/.keep", "");
        return dir + "/" + name + ".dia";
    }
    TDlgTableElement* dlg = nullptr;
};
