// An assembly list opened through the open road: the sections that do not
// conform shown as error boxes, the .T3D file written beside the list, which
// then opens as a 3D diagram of the list's head; a list cut short reaches the
// exception report and writes nothing.
#include "diagram3d/ternaire3D.h"
#include "platform/encoding.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The range on the last head line, 400 to 900, is what the sections below are measured against:
// 500 lies inside it, 950 outside.
const char* const kHead = "<HEAD>\nAg-Cu-Sn\nthree sections\nX K\nAG 107.87\nCU 63.55\nSN 118.71\n400 900\n</HEAD>\n";

// A section's head carries one temperature where the list's head carries a range. The element keys
// are written Ag, Cu, Sn here and AG, CU, SN in the list, so an accepted section also shows that
// case does not count.
std::string Section(const char* t) {
    return std::string("<HEAD>\nAg-Cu-Sn\nsection\nX K\nAg 107.87\nCu 63.55\nSn 118.71\n") + t + "\n</HEAD>\n";
}

}  // namespace

using OpenAsb = FormsTest;

TEST_F(OpenAsb, ReportsTheSectionsThatDoNotConformAndWritesTheHeadToOpenIn3D) {
    Start();
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/good.ter", Section("500"));
    WriteFile(folder + "/hot.ter", Section("950"));
    // The refused section comes first, so good.ter is reached only if the assembly goes on after a
    // refusal. missing.ter is never written to the folder.
    WriteFile(folder + "/agcusn.asb", std::string(kHead) + "<FILES>\nhot.ter\ngood.ter\nmissing.ter\n</FILES>\n");

    OpenFile(platform::FromPath(folder + "/agcusn.asb"));
    EXPECT_TRUE(d->LastReadResult);
    // One box for three entries: hot.ter is refused aloud, while the absent missing.ter raises no
    // box.
    ASSERT_EQ(seam.Seen().size(), 1u);
    const SeenRequest& box = seam.Seen()[0];
    EXPECT_EQ(box.kind, platform::Request::MessageDlg);
    EXPECT_EQ(box.type, platform::MsgDlgType::Error);
    EXPECT_EQ(box.flags, unsigned(platform::mbOK));
    EXPECT_EQ(box.text, "hot.ter n'est pas conforme !");
    EXPECT_EQ(d->AssemblyOutput, folder + "/agcusn.T3D");
    EXPECT_EQ(d->AssemblyAccepted, std::vector<std::string>{"good.ter"});

    // Drops the box already checked, so that the empty message list below speaks for the second
    // open alone.
    seam.Clear();
    OpenFile(platform::FromPath(folder + "/agcusn.T3D"));
    EXPECT_TRUE(d->LastReadResult);
    EXPECT_TRUE(seam.Messages().empty());
    EXPECT_EQ(TheModel.NameA, "AG");
    EXPECT_EQ(TheModel.NameB, "CU");
    EXPECT_EQ(TheModel.NameC, "SN");
    EXPECT_EQ(TheModel.MassC, 118.71);
    EXPECT_EQ(TheModel.DataUnit, 'X');
    EXPECT_EQ(TheModel.TemperatureUnit, 'K');
    EXPECT_EQ(TheModel.Tmin, 400);
    EXPECT_EQ(TheModel.Tmax, 900);
    EXPECT_TRUE(TheModel.Domains.empty());
    EXPECT_TRUE(TheModel.GetExpPoints().empty());
    EXPECT_EQ(TheModel.GetAuthorCount(), 0);
}

TEST_F(OpenAsb, AListCutShortIsReportedAndWritesNothing) {
    Start();
    const std::string folder = MakeTempFolder();
    // The list has no closing FILES line. Its one section exists and conforms, so the error can
    // come only from the list itself.
    WriteFile(folder + "/agcusn.asb", std::string(kHead) + "<FILES>\ngood.ter\n");
    WriteFile(folder + "/good.ter", Section("500"));

    OpenFile(platform::FromPath(folder + "/agcusn.asb"));
    ASSERT_EQ(seam.Seen().size(), 1u);
    EXPECT_EQ(seam.Seen()[0].kind, platform::Request::ExceptionReport);
    EXPECT_TRUE(seam.Seen()[0].text.startsWith("List index out of bounds")) << seam.Seen()[0].text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder + "/agcusn.T3D"));
    EXPECT_TRUE(d->AssemblyOutput.empty());
}
