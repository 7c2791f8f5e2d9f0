// The preferences dialog: the language taken only when confirmed, the editor
// program, the 3D mesh choices that re-mesh the open diagram at once, and the
// choices that come back at the next start.
#include "diagram3d/mesh_settings.h"
#include "diagram3d/ternaire3D.h"
#include "platform/encoding.h"
#include "platform/profile.h"
#include "shell/interf_diagram.h"
#include "shell/u_diag_pref.h"
#include "support/forms_fixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Tests queue a handler with seam.ExpectModal before opening the modal dialog through
// Langue1Click; the handler edits the controls and the queued result says how the dialog closes.
// The effects are then read from the form, the dialog's controls, the global TheModel, the mesh
// step and the settings file. Tests of a restart close the form with CloseAndDestroy, create
// another with Rebuild and start it. The mesh step and vertical level are set through free
// functions, not through the form, so those tests reset them before the next start.
std::string Get(const std::string& file, const char* section, const char* key) {
    return GetPrivateProfileString(section, key, "<missing>", file);
}

// Counts over all domains, so it shows whether a re-mesh took place: a finer step raises the sum,
// and clearing one domain by hand lowers it until something meshes again.
size_t TriangleCount() {
    size_t n = 0;
    for (const domaine3D& d : TheModel.Domains) n += d.Triangles.size();
    return n;
}

const QString kExample = QStringLiteral(MV_SOURCE_DIR "/examples/bi_pb_sn.t3d");

}  // namespace

using Preferences = FormsTest;

TEST_F(Preferences, TheLanguageChangesOnlyWhenConfirmedAndIsStoredAtOnce) {
    Start();
    ASSERT_EQ(d->Language, 1);
    // -1 is no language index, so it would still show if the handler had not run.
    int shownWith = -1;
    seam.ExpectModal(mrCancel, [&](QWidget*) {
        // The index is read before it is changed: it is what the dialog opened with, not what the
        // handler selects.
        shownWith = DlgDiagPref->RG_Langue->ItemIndex();
        DlgDiagPref->RG_Langue->SetItemIndex(0);
    });
    d->Langue1Click();
    EXPECT_EQ(shownWith, 1);
    EXPECT_EQ(d->Language, 1);
    EXPECT_EQ(d->Fichier1->text(), "&Fichier");
    // A missing key would read as "<missing>", so this also requires the language to be in the
    // file already, before any close.
    EXPECT_EQ(Get(SettingsFile(), "global", "Langue"), "1");

    seam.ExpectModal(mrOk, [&](QWidget*) {
        shownWith = DlgDiagPref->RG_Langue->ItemIndex();
        DlgDiagPref->RG_Langue->SetItemIndex(0);
    });
    d->Langue1Click();
    EXPECT_EQ(shownWith, 1);  // the dialog shows the language in effect, not the one cancelled
    EXPECT_EQ(d->Language, 0);
    EXPECT_EQ(d->Fichier1->text(), "&File");
    EXPECT_EQ(DlgDiagPref->BtOk->text(), "&Ok");
    // Written when confirmed, not only at close.
    EXPECT_EQ(Get(SettingsFile(), "global", "Langue"), "0");
}

TEST_F(Preferences, AnEmptiedEditorBecomesNotepadOnlyWhenConfirmed) {
    Start();
    const struct {
        const char* typed;
        int result;
        // The text expected after the dialog has closed. The rows share one dialog and run in
        // order, so the third shows that Cancel neither puts in the default nor brings back the
        // "notepad.exe" left by the second.
        const char* kept;
    } cases[] = {
        {"", mrOk, "notepad.exe"},
        {"   ", mrOk, "notepad.exe"},
        {"", mrCancel, ""},
        {"/usr/bin/kate", mrCancel, "/usr/bin/kate"},  // Cancel restores nothing
    };
    for (const auto& c : cases) {
        seam.ExpectModal(c.result, [&](QWidget*) { DlgDiagPref->EditOuvrirTxt->SetText(c.typed); });
        d->Langue1Click();
        EXPECT_EQ(DlgDiagPref->EditOuvrirTxt->Text(), c.kept) << '"' << c.typed << "\" " << c.result;
    }
}

TEST_F(Preferences, TheBrowseButtonOffersEveryFileAsAnExecutable) {
    Start();
    QString filter;
    // The handler plays the file dialog: it notes the filter it was given, fills in a file name
    // and returns 1 to accept it.
    seam.Expect(Request::OpenFile, [&](Request& r) {
        filter = r.file->Filter;
        r.file->FileName = QStringLiteral("/usr/bin/kate");
        return 1;
    });
    DlgDiagPref->ButtonParcourirTxt->Click();
    EXPECT_EQ(filter, "Executable|*");
    // The filter is held as caption|pattern; the conversion gives the form Qt expects, with the
    // pattern in brackets.
    EXPECT_EQ(QtFilterFromVcl(filter), "Executable (*)");
    EXPECT_EQ(DlgDiagPref->EditOuvrirTxt->Text(), "/usr/bin/kate");
    // A cancelled choice keeps the text.
    DlgDiagPref->ButtonParcourirTxt->Click();
    EXPECT_EQ(DlgDiagPref->EditOuvrirTxt->Text(), "/usr/bin/kate");
}

TEST_F(Preferences, AMeshItemRemeshesTheOpenDiagramAndStaysAfterCancel) {
    Start();
    OpenFile(kExample);
    ASSERT_TRUE(d->LastReadResult);
    // Each item is 0.125 finer than the one before: item 0 gives 0.875, item 3 gives 0.5 and item
    // 4 gives 0.375. These are multiples of 1/8, exact in a double, so they can be compared with
    // ==.
    ASSERT_EQ(GetMeshStep(), 0.875);  // the stored 0 of a first start
    const size_t coarse = TriangleCount();
    // Without triangles at the coarse step, the later comparison would not show a mesh being
    // refined.
    ASSERT_GT(coarse, 0u);

    // The items act as they are selected, while the dialog is still open, so the cancel that
    // follows has nothing left to hold back.
    seam.ExpectModal(mrCancel, [](QWidget*) {
        DlgDiagPref->RadioGroupMaillage3D_H->SetItemIndex(4);
        DlgDiagPref->RadioGroupMaillage3D_V->SetItemIndex(2);
    });
    d->Langue1Click();
    EXPECT_EQ(GetMeshStep(), 0.375);
    EXPECT_EQ(TheModel.VerticalLevel, 2.0);
    const size_t fine = TriangleCount();
    EXPECT_GT(fine, coarse);
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_H->ItemIndex(), 4);
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_V->ItemIndex(), 2);

    // The items already in effect re-mesh nothing: a domain emptied by hand
    // stays empty.
    TheModel.Domains[0].Triangles.clear();
    // Taken after the clearing, so a re-mesh of the emptied domain would raise the count above
    // this value.
    const size_t tampered = TriangleCount();
    // Passing through -1 makes the selection really change, so choosing 4 again is a new choice of
    // a step already in effect. The deselection itself must not re-mesh either.
    DlgDiagPref->RadioGroupMaillage3D_H->SetItemIndex(-1);
    DlgDiagPref->RadioGroupMaillage3D_H->SetItemIndex(4);
    DlgDiagPref->RadioGroupMaillage3D_V->SetItemIndex(-1);
    DlgDiagPref->RadioGroupMaillage3D_V->SetItemIndex(2);
    EXPECT_EQ(TriangleCount(), tampered);
    // Another item does.
    DlgDiagPref->RadioGroupMaillage3D_H->SetItemIndex(3);
    // Item 3 is coarser than the 0.375 in effect, so it is the change of step, not a finer mesh,
    // that fills domain 0 again.
    EXPECT_EQ(GetMeshStep(), 0.5);
    EXPECT_FALSE(TheModel.Domains[0].Triangles.empty());
}

TEST_F(Preferences, StoredMeshIndexesOutOfRange) {
    const struct {
        const char* h;
        const char* v;
        // The items the dialog must show, followed by the step and level in effect. A stored "9"
        // is brought down to item 4, hence step 0.375; a stored "7" also gives item 4, hence level
        // 4.0.
        int hIndex, vIndex;
        double step, level;
    } cases[] = {
        // Past the last entry: the last entry.
        {"9", "7", 4, 4, 0.375, 4.0},
        // Negative: nothing selected, the initial step and level kept.
        {"-1", "-3", -1, -1, 0.5, 0.0},
        {"2", "1", 2, 1, 0.625, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.h) + " " + c.v);
        WriteFile(SettingsFile(), std::string("[Parametres]\r\nMaillage3D_H=") + c.h + "\r\nMaillage3D_V=" + c.v +
                                      "\r\n");
        // These values would otherwise carry over from the previous row. The negative row expects
        // exactly them back, while the other rows expect different ones, so there the start must
        // have set them.
        SetMeshStep(0.5);
        SetVerticalLevel(0);
        Rebuild();
        Start();
        EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_H->ItemIndex(), c.hIndex);
        EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_V->ItemIndex(), c.vIndex);
        EXPECT_EQ(GetMeshStep(), c.step);
        // The stored level holds for the file opened, whose reset model starts at 0.
        OpenFile(kExample);
        EXPECT_EQ(TheModel.VerticalLevel, c.level);
        EXPECT_EQ(GetMeshStep(), c.step);
        // The close stores the corrected index: the row that began with "9" leaves "4" in the
        // file, while "-1" stays "-1".
        CloseAndDestroy();
        // Closing writes the index as it stands.
        EXPECT_EQ(Get(SettingsFile(), "Parametres", "Maillage3D_H"), std::to_string(c.hIndex));
        // CloseAndDestroy took the form away; this creates one again for what follows.
        Rebuild();
    }
}

TEST_F(Preferences, WhatAFirstRunWritesAtItsCloseIsWhatTheNextStartShows) {
    Start();
    seam.ExpectModal(mrOk, [](QWidget*) {
        DlgDiagPref->RG_Langue->SetItemIndex(0);
        DlgDiagPref->EditOuvrirTxt->SetText("/opt/editor");
        DlgDiagPref->RadioGroupMaillage3D_H->SetItemIndex(1);
        DlgDiagPref->RadioGroupMaillage3D_V->SetItemIndex(3);
    });
    d->Langue1Click();
    CloseAndDestroy();

    // Neither value matches the stored choices, 0.75 for item 1 and 3.0 for item 3, so the checks
    // below pass only if the second start applies them.
    SetMeshStep(0.5);
    SetVerticalLevel(0);
    Rebuild();
    Start();
    EXPECT_EQ(d->Language, 0);
    EXPECT_EQ(d->Fichier1->text(), "&File");
    EXPECT_EQ(DlgDiagPref->EditOuvrirTxt->Text(), "/opt/editor");
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_H->ItemIndex(), 1);
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_V->ItemIndex(), 3);
    EXPECT_EQ(GetMeshStep(), 0.75);
    EXPECT_EQ(GetVerticalLevel(), 3.0);
    int shownWith = -1;
    // Opened and cancelled only to read the language item, which must show the stored language in
    // the new dialog too.
    seam.ExpectModal(mrCancel, [&](QWidget*) { shownWith = DlgDiagPref->RG_Langue->ItemIndex(); });
    d->Langue1Click();
    EXPECT_EQ(shownWith, 0);
}
