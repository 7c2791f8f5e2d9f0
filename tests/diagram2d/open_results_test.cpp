// Phase-transition charts, Lukas files and graph files through the open road
// into the main window: what each load sets and enables, what the window
// shows, the box of a three-component Lukas file, the report of a bad count,
// and a chart saved as text and opened again.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "dialogs/u_table_element.h"
#include "platform/application.h"
#include "platform/encoding.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

using platform::FromPath;

namespace {

// Ends in a slash because file names are appended as they are. MV_SOURCE_DIR has to be a string
// literal, since the two are joined at compile time.
const std::string kExamples = MV_SOURCE_DIR "/examples/";

// The match is exact and includes alpha, so the colour must be opaque, as qRgb makes it; blended
// edge pixels are not counted.
int CountColour(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == colour) ++n;
    return n;
}

// Compares name, kind and points in order, without tolerance; other members such as colour or
// visibility are not looked at. The sizes are checked before the indexing, which keeps b in range.
bool SameCurves(const std::vector<SGraph>& a, const std::vector<SGraph>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Name != b[i].Name || a[i].Kind != b[i].Kind || a[i].Points.size() != b[i].Points.size()) return false;
        for (size_t k = 0; k < a[i].Points.size(); ++k)
            if (a[i].Points[k].x != b[i].Points[k].x || a[i].Points[k].y != b[i].Points[k].y) return false;
    }
    return true;
}

}  // namespace

class OpenResults : public FormsTest {
protected:
    // The attribute has to be set before the form is shown. The fixed size gives every test the
    // same drawing area, and the events are processed so that the resize is done before a file is
    // opened.
    void SetUp() override {
        FormsTest::SetUp();
        d->setAttribute(Qt::WA_DontShowOnScreen);
        d->ShowForm();
        d->resize(1200, 800);
        QCoreApplication::processEvents();
    }
    void Open(const std::string& path) { OpenFile(QString::fromStdString(path)); }
    // The black pixels of the drawing area.
    int Ink() {
        // DrawRect must be current before the copy, or the count would be taken from another part
        // of the canvas.
        d->UpdateDrawRect();
        return CountColour(d->Canvas().copy(d->DrawRect.ToQRect()), qRgb(0, 0, 0));
    }
};

TEST_F(OpenResults, EachExampleLoadsWithItsModeAxesAndDrawing) {
    struct Case {
        const char* file;
        int kind;
        int mode;
        bool binary;
        double xMax;
        size_t curves;
    };
    // The files go into one window one after the other, so each load also has to replace the state
    // of the one before: the three-component section follows three binary diagrams. The checks
    // after the loop depend on this order.
    const Case cases[] = {
        {"transitions.pha", fkPha, 5, true, 5, 4},
        {"ag_cu.luk", fkLuk, 0, true, 1, 6},
        {"ag_cu.gra", fkGra, 4, true, 1, 7},
        {"bi_pb_sn_400K.gra", fkGra, 4, false, 1, 12},
    };
    for (const Case& c : cases) {
        Open(kExamples + c.file);
        ASSERT_TRUE(d->LastReadResult) << c.file;
        EXPECT_TRUE(seam.Messages().empty()) << c.file;
        EXPECT_EQ(d->CurrentKind, c.kind) << c.file;
        EXPECT_EQ(DlgTableElement->PropertiesMode, c.mode) << c.file;
        const TDiagramGraph& g = *d->Graph;
        EXPECT_EQ(g.IsBinary, c.binary) << c.file;
        EXPECT_EQ(g.Curves.size(), c.curves) << c.file;
        EXPECT_EQ(g.XMin, 0) << c.file;
        EXPECT_EQ(g.XMax, c.xMax) << c.file;
        EXPECT_FALSE(g.XAuto) << c.file;
        // A binary diagram takes its temperature range from the data; on a section both axes are
        // fixed.
        EXPECT_EQ(g.YAuto, c.binary) << c.file;
        EXPECT_EQ(d->Affichage->isEnabled(), c.binary) << c.file;
        EXPECT_TRUE(d->Enregistrersous1->isEnabled()) << c.file;
        // These buttons act on sections, so their state is the reverse of Affichage: enabled for
        // the last file only.
        for (platform::TToolButton* b : {d->TB_TER_Equi, d->TB_TER_Droite, d->TB_TER_Gauche, d->TB_TER_Base,
                                         d->TB_TER_Ortho, d->TB_TER_Sub, d->TB_TER_XW, d->TB_TER_NB})
            EXPECT_EQ(b->isEnabled(), !c.binary) << c.file << " " << b->objectName().toStdString();
        if (!c.binary) {
            // The display copy the section is drawn from, made by the open road.
            EXPECT_TRUE(SameCurves(g.DisplayCurves, g.Curves)) << c.file;
            EXPECT_EQ(g.Mass[2], 118.71);
        }
        // A .pha head has a title, a comment, a unit and a count but no masses, so there is
        // nothing to compare for it.
        if (c.binary && c.kind != fkPha) {
            EXPECT_EQ(g.Mass[1], 63.546) << c.file;  // the reader's masses, copied by the open road
        }
        // A lower bound that tells a drawn diagram from an empty area, not an exact count.
        EXPECT_GT(Ink(), 1500) << c.file;
    }
    // The stores the last loads left for the properties dialog.
    const TableElementStore& t = Stores().table;
    // The last file sets Title1, while LabelSysteme still names the system of an earlier one.
    EXPECT_EQ(t.LabelSysteme, "AG-CU");
    EXPECT_EQ(t.Title1, "BI-PB-SN");
    EXPECT_EQ(t.UnitIndex, 0);
}

TEST_F(OpenResults, APhaseChartFillsTheTransitionPageAndTheNextLoadEmptiesItsLines) {
    Open(kExamples + "transitions.pha");
    const TableElementStore& t = Stores().table;
    EXPECT_EQ(t.TitreTransition, "Fe-Ni alloy series: phase transitions");
    EXPECT_EQ(t.UniteTempTransitionIndex, 1);
    // The literal is split because "\xB0C" would be read as one hex escape, C being a hex digit.
    // The store holds the degree sign as a single byte, not as UTF-8.
    EXPECT_EQ(t.TitreAxeTempTransition, "t/\xB0" "C - Temperature");
    EXPECT_EQ(t.TransitionLineNames.size(), 4u);
    EXPECT_EQ(d->Graph->TemperatureUnit, 1);
    // A Lukas file has no transition lines of its own, so any names left in the store would belong
    // to the chart before.
    Open(kExamples + "ag_cu.luk");
    EXPECT_TRUE(Stores().table.TransitionLineNames.empty());
}

TEST_F(OpenResults, OnlyTwoComponentLukasFilesLoadAndThreeComponentsSayWhy) {
    const std::string folder = MakeTempFolder();
    struct Case {
        const char* line0;
        bool loaded;
        bool box;
    };
    // The dashes in the first word decide: one loads, two give the box and the refusal, none or
    // three give the refusal alone.
    const Case cases[] = {{"AL-CU LUKAS 2 26.98 63.546", true, false},
                          {"AL-CU-MG LUKAS 3 1 1 1", false, true},
                          {"ALCU LUKAS 2 1 1", false, false},
                          {"A-B-C-D LUKAS 4 1 1 1 1", false, false}};
    for (const Case& c : cases) {
        // Drops the boxes of the case before, so that the count below is this case's own.
        seam.Clear();
        WriteFile(folder + "/f.luk", std::string(c.line0) + "\r\n1 1 0 1 0\r\n0.5 900\r\n");
        Open(folder + "/f.luk");
        EXPECT_EQ(d->LastReadResult, c.loaded) << c.line0;
        // The 0 also shows that the curve loaded by the first case is gone after the refusal that
        // follows it.
        EXPECT_EQ(d->Graph->CurveCount, c.loaded ? 1 : 0) << c.line0;
        // A refused file is named in one box, after the reader's own word.
        ASSERT_EQ(seam.Count(platform::Request::MessageBox), (c.loaded ? 0 : 1) + (c.box ? 1 : 0)) << c.line0;
        // The count asserted above ensures that there is an entry to look at. With three
        // components the reader's box is at the front and the refusal at the back.
        if (!c.loaded) EXPECT_TRUE(seam.Seen().back().text.contains(QStringLiteral("f.luk"))) << c.line0;
        if (c.box) {
            EXPECT_EQ(seam.Seen().front().text, QStringLiteral("Système à 3 éléments (non traité)"));
            EXPECT_EQ(seam.Seen().front().caption, QStringLiteral("INFO"));
            EXPECT_EQ(seam.Seen().front().flags, platform::MB_OK);
        }
    }
}

TEST_F(OpenResults, AGraphFileOfNoKnownSystemAndACountThatIsNoIntegerLoadNothing) {
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/f.gra", "ABC GRAPH\r\n2 1 1\r\nMOLE\r\n");
    Open(folder + "/f.gra");
    EXPECT_FALSE(d->LastReadResult);
    // The reader says nothing of its own: the refusal names the file.
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_TRUE(seam.Messages()[0].contains(QStringLiteral("f.gra")));
    seam.Clear();

    // The fifth line is the count, and it is read strictly: "5.0" is an error here, whereas a
    // Lukas header takes 1.9 as 1. The conversion error is the only message.
    WriteFile(folder + "/f.pha", "<HEAD>\r\ntitle\r\ncomment\r\nK\r\n5.0\r\n</HEAD>\r\n<PHASE>\r\nA\r\n1 1\r\n</PHASE>\r\n");
    Open(folder + "/f.pha");
    EXPECT_FALSE(d->LastReadResult);
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], "'5.0' is not a valid integer value.");
    EXPECT_EQ(d->Graph->CurveCount, 0);
}

TEST_F(OpenResults, AChartSavedAsTextIsItsCleanedLinesAndOpensAsTheSameChart) {
    const std::string folder = MakeTempFolder();
    Open(kExamples + "transitions.pha");
    ASSERT_TRUE(d->LastReadResult);
    // Curves and lines are copied, because opening the saved file refills both.
    const std::vector<SGraph> curves = d->Graph->Curves;
    const platform::LineList lines = *d->FileLines;
    // The answer to the save dialog has to be in place before the click that asks for it.
    seam.ExpectSaveFile(FromPath(folder + "/saved.pha"));
    ASSERT_TRUE(platform::RunReported([&] { d->Enregistrersous1Click(); }));
    ASSERT_TRUE(seam.Messages().empty());

    // The lines after the pre-pass, comments gone, each ended by CR LF.
    std::string expected;
    for (const std::string_view l : lines) expected += std::string(l) + "\r\n";
    const std::string saved = ReadFile(folder + "/saved.pha");
    EXPECT_EQ(saved, expected);
    // The expected text is built from the same lines as the saved one, so equality alone would not
    // show that the comments are gone.
    EXPECT_EQ(saved.find("#"), std::string::npos);
    EXPECT_EQ(saved.find("<COM"), std::string::npos);

    Open(folder + "/saved.pha");
    ASSERT_TRUE(d->LastReadResult);
    // Exact equality can be asked for because the file keeps the numbers as they were written, not
    // formatted anew.
    EXPECT_TRUE(SameCurves(d->Graph->Curves, curves));
    // Cleaning lines that are already clean changes nothing, so another save would give the same
    // text.
    EXPECT_EQ(*d->FileLines, lines);
    EXPECT_EQ(d->Graph->XMax, 5);
    EXPECT_EQ(d->Graph->Title, "Fe-Ni alloy series: phase transitions");
}
