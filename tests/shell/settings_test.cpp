// The settings file: what a first start reads, what closing writes, when.
#include "platform/profile.h"
#include "shell/interf_diagram.h"
#include "shell/u_diag_pref.h"
#include "support/forms_fixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
std::string Get(const std::string& file, const char* section, const char* key) {
    return GetPrivateProfileString(section, key, "<missing>", file);
}
}  // namespace

using Settings = FormsTest;

TEST_F(Settings, FirstStartUsesTheDefaults) {
    Start();
    EXPECT_EQ(d->Language, 1);
    EXPECT_EQ(d->x(), 100);
    EXPECT_EQ(d->y(), 100);
    EXPECT_EQ(d->width(), 700);
    EXPECT_EQ(d->height(), 410);
    ASSERT_EQ(d->ColorDialog1.CustomColors.size(), 16u);
    EXPECT_EQ(d->ColorDialog1.CustomColors[0], "ColorA=DDEBFF");
    EXPECT_EQ(d->ColorDialog1.CustomColors[15], "ColorP=87B4B0");
    EXPECT_EQ(DlgDiagPref->EditOuvrirTxt->Text(), "notepad.exe");
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_H->ItemIndex(), 0);
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_V->ItemIndex(), 0);
    EXPECT_TRUE(seam.Messages().empty());
}
