// A .t3d file opened through the open road: the model it leaves, the menus and
// tool bar it enables, and what a file the reader refuses leaves behind.
#include "diagram3d/ternaire3D.h"
#include "diagram2d/dialog_stores.h"
#include "dialogs/u_table_element.h"
#include "platform/application.h"
#include "platform/encoding.h"
#include "shell/interf_diagram.h"
#include "shell/u_diag_pref.h"
#include "support/forms_fixture.h"
#include "mesh_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Two levels with two tie-lines at each, one measured point and one line of two vertices. There is
// no BIBLIO block, so the point's author has no entry and must be given a default one.
const char* const kGood =
    "<HEAD>\nAg-Cu-Sn\ncalculated\nX K\nAG 107.87\nCU 63.55\nSN 118.71\n400 900\n"
    "<DOMAIN>\nBIPHASE\nLIQUID|FCC_A1\n"
    "800\n0.6 0.2 0.2 0.9 0.05 0.05\n0.5 0.2 0.3 0.85 0.05 0.1\n"
    "850\n0.65 0.2 0.15 0.9 0.06 0.04\n0.55 0.2 0.25 0.86 0.06 0.08\n"
    "</DOMAIN>\n"
    "<PTS>\nlee 0.6 0.2 0.2 820\n</PTS>\n"
    "<LINE>\nvalley\n0.5 0.2 0.3 700\n0.4 0.3 0.3 750\n</LINE>\n";

// The good file with its line block cut short.
const char* const kBroken =
    "<HEAD>\nAg-Cu-Sn\ncalculated\nX K\nAG 107.87\nCU 63.55\nSN 118.71\n400 900\n"
    "<PTS>\nlee 0.6 0.2 0.2 820\n</PTS>\n"
    "<LINE>\nvalley\n0.5 0.2 0.3 700\n";

}  // namespace

using OpenT3D = FormsTest;

TEST_F(OpenT3D, ReadsTheFileIntoTheModelAndEnablesThe3DCommands) {
    Start();
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/agcusn.t3d", kGood);
    const QString path = platform::FromPath(folder + "/agcusn.t3d");
    // OpenDataFile is called directly, without running the dialog, so the dialog's file name is
    // set by hand to the same path.
    d->DlgOpenDiag.FileName = path;
    d->OpenDataFile(path);

    EXPECT_TRUE(d->LastReadResult);
    EXPECT_TRUE(seam.Messages().empty());
    EXPECT_EQ(TheModel.FilePath, folder + "/agcusn.t3d");
    EXPECT_EQ(TheModel.NameA, "AG");
    ASSERT_EQ(TheModel.Domains.size(), 1u);
    // Both levels hold one section with open curves, so the reader has no reason to split the
    // block and 800 and 850 stay in one domain.
    EXPECT_EQ(TheModel.Domains[0].LevelCount(), 2);
    EXPECT_EQ(TheModel.GetAuthorCount(), 1);
    EXPECT_EQ(TheModel.GetLineCount(), 1);
    // The label is the default one for an author without a bibliography entry; the line's name
    // comes back in upper case.
    EXPECT_EQ(Stores().points.AuthorList, (std::vector<std::string>{"NON RENSEIGNE 1"}));
    EXPECT_EQ(Stores().lines.LineNames, (std::vector<std::string>{"VALLEY"}));

    EXPECT_TRUE(d->Pointsexprimentaux1->isEnabled());
    EXPECT_TRUE(d->MenuLigneT3D->isEnabled());
    // This menu must be off while the 3D commands around it are on.
    EXPECT_FALSE(d->Affichage->isEnabled());
    EXPECT_TRUE(d->Trac1->isEnabled());
    EXPECT_TRUE(d->ToolBar5->isVisibleTo(d));
    for (QWidget* b : d->Buttons3D()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(DlgDiagPref->RadioGroupMaillage3D_V->isEnabled());
    EXPECT_EQ(DlgTableElement->PropertiesMode, 6);
}

TEST_F(OpenT3D, AFileWithoutPointsOrLinesLeavesTheirMenusOff) {
    Start();
    const std::string folder = MakeTempFolder();
    // Nothing but a head, with mass units: the open succeeds with no domain, point or line, which
    // separates a file that is merely bare from one that is refused.
    WriteFile(folder + "/plain.t3d", "<HEAD>\nS\nno comment\nW C\nA 1\nB 2\nC 3\n10 20\n");
    const QString path = platform::FromPath(folder + "/plain.t3d");
    d->DlgOpenDiag.FileName = path;
    d->OpenDataFile(path);
    EXPECT_TRUE(d->LastReadResult);
    EXPECT_EQ(TheModel.DataUnit, 'W');
    EXPECT_FALSE(d->Pointsexprimentaux1->isEnabled());
    EXPECT_FALSE(d->MenuLigneT3D->isEnabled());
}

// The good file is opened first, so that anything the failed read does not clear away would show
// up in the checks at the end.
TEST_F(OpenT3D, AReadErrorIsReportedAndLeavesTheEmptyModel) {
    Start();
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/good.t3d", kGood);
    WriteFile(folder + "/broken.t3d", kBroken);
    const QString good = platform::FromPath(folder + "/good.t3d");
    const QString broken = platform::FromPath(folder + "/broken.t3d");
    d->DlgOpenDiag.FileName = good;
    d->OpenDataFile(good);
    ASSERT_EQ(TheModel.Domains.size(), 1u);

    // The error escapes the open, as from any command, and is reported.
    d->DlgOpenDiag.FileName = broken;
    // RunReported stands in for the command loop: it returns false when the call threw, after
    // passing the error to the seam as a message.
    EXPECT_FALSE(platform::RunReported([&] { d->OpenDataFile(broken); }));
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_TRUE(seam.Messages()[0].contains(QStringLiteral("List index out of bounds")));

    // Nothing of either file is shown: not the domains of the first, not the
    // points the second had read before it failed.
    EXPECT_FALSE(d->LastReadResult);
    EXPECT_TRUE(TheModel.Domains.empty());
    // The broken file's point block is complete and comes before the line block that fails, so an
    // empty list here means that a partial read is discarded too.
    EXPECT_EQ(TheModel.GetExpPoints().size(), 0u);
    EXPECT_EQ(TheModel.GetAuthorCount(), 0);
    EXPECT_EQ(TheModel.GetLineCount(), 0);
    EXPECT_TRUE(TheModel.NameA.empty());
    // The dialogs' lists are stored apart from the model and have to be emptied along with it.
    EXPECT_TRUE(Stores().points.AuthorList.empty());
    EXPECT_TRUE(Stores().lines.LineNames.empty());
    EXPECT_FALSE(d->Pointsexprimentaux1->isEnabled());
    EXPECT_FALSE(d->MenuLigneT3D->isEnabled());
}

TEST_F(OpenT3D, AFilePastTheTriangleBudgetIsNamedAndLeavesTheEmptyModel) {
    Start();
    const std::string folder = MakeTempFolder();
    // Three pairs make six levels, hence five gaps between a folded and a straight row. At about
    // half a million triangles a gap that is some 2.5 million, past the budget of 2000000.
    WriteFile(folder + "/folded.t3d", FoldedModelText(3));
    const QString path = platform::FromPath(folder + "/folded.t3d");
    d->DlgOpenDiag.FileName = path;
    // No RunReported here: unlike a reader error, passing the budget is dealt with inside the
    // open, which shows its message and returns normally.
    d->OpenDataFile(path);
    EXPECT_FALSE(d->LastReadResult);
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], QString::fromStdString("Le fichier " + folder +
                                                         "/folded.t3d est trop grand pour la vue 3D : son modèle "
                                                         "dépasserait 2000000 triangles."));
    EXPECT_TRUE(TheModel.Domains.empty());
    EXPECT_TRUE(TheModel.CutTriangles.empty());
    // The status bar still names the refused file although the model is empty.
    EXPECT_EQ(d->StatusBar->PanelText(0), path);

    // The finest vertical refinement chosen afterwards on a file that fits
    // without it: the same message, the same empty model.
    seam.Clear();
    // Twelve domains of two levels each fit at the current refinement; it is the sections added
    // between 10 and 1000 that take them past the budget.
    WriteFile(folder + "/tall.t3d", TallModelText(12));
    const QString tall = platform::FromPath(folder + "/tall.t3d");
    d->DlgOpenDiag.FileName = tall;
    d->OpenDataFile(tall);
    EXPECT_TRUE(d->LastReadResult);
    EXPECT_EQ(TheModel.Domains.size(), 12u);
    // Changing the group rebuilds the model at once, with no new open, so the budget has to be
    // checked on this path as well.
    DlgDiagPref->RadioGroupMaillage3D_V->SetItemIndex(4);
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_TRUE(seam.Messages()[0].contains("tall.t3d est trop grand"));
    EXPECT_TRUE(TheModel.Domains.empty());
    // Puts the group back on its first choice, so that the finest refinement does not outlast the
    // test.
    DlgDiagPref->RadioGroupMaillage3D_V->SetItemIndex(0);
}
