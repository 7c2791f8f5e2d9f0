// The sub-triangle window over a ternary section: what its number edits let
// through, and which points its check refuses before anything is stored.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/u_dlg_choixSub.h"
#include "platform/exceptions.h"
#include "shell/interf_diagram.h"
#include "shell/language.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral(MV_SOURCE_DIR "/tests/drive/zoom.ter");

class SubTriangle : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ShowOnScreen();
        d->resize(1000, 800);
        QCoreApplication::processEvents();
        OpenFile(kSection);
        d->FormResize();  // the model takes the drawing area's size
        seam.Clear();
    }
    // The nine amounts, row by row (point 1: X1 Y1 Z1, ...).
    void Fill(const std::vector<const char*>& rows) {
        TChoixSubTernaire& w = *ChoixSubTernaire;
        platform::TEdit* grid[3][3] = {
            {w.EditX1, w.EditY1, w.EditZ1}, {w.EditX2, w.EditY2, w.EditZ2}, {w.EditX3, w.EditY3, w.EditZ3}};
        for (int k = 0; k < 9; ++k) grid[k / 3][k % 3]->setText(QString::fromLatin1(rows[k]));
    }
    QString Message(int n) const { return MessageText(d->LanguageFile, n); }
    // The picture File > Save writes to a .bmp.
    QImage Exported() {
        d->ExportPath = dir.filePath(QStringLiteral("section.bmp"));
        d->Enregistrer1Click();
        return QImage(d->ExportPath);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(SubTriangle, TheNumberEditsKeepDigitsAndOnePoint) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"0.5.2", "0.52"},  // the second point is dropped
        {"%", ""},
        {"a1b", "1"},
        {"-3,5", "35"},
        {"..7", ".7"},
    };
    for (const auto& c : cases) {
        platform::TEdit* e = ChoixSubTernaire->EditY2;
        e->setText(QString());
        QTest::keyClicks(e, QString::fromLatin1(c.typed));
        EXPECT_EQ(e->Text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    // The name edits take any text.
    ChoixSubTernaire->EditNomPt1->setText(QString());
    QTest::keyClicks(ChoixSubTernaire->EditNomPt1, QStringLiteral("a%"));
    EXPECT_EQ(ChoixSubTernaire->EditNomPt1->Text(), QStringLiteral("a%"));
}

TEST_F(SubTriangle, RefusedPointsLeaveTheStoredOnesAsTheyWere) {
    Fill({"2", "1", "0", "0", "1", "0", "0", "0", "1"});
    ASSERT_TRUE(ChoixSubTernaire->TestValiditeDomaine());
    const SubTriangleStore& store = Stores().subTriangle;
    EXPECT_DOUBLE_EQ(store.Checked[0][0], 2.0 / 3);
    EXPECT_DOUBLE_EQ(store.Checked[0][1], 1.0 / 3);
    EXPECT_EQ(store.Values[0][0], "2");
    const struct {
        std::vector<const char*> rows;
        int message;
    } refused[] = {
        {{"1", "0", "0", "0", "1", "0", "0", "0", " "}, 30027},  // a field left blank
        {{"0", "0", "0", "0", "1", "0", "0", "0", "1"}, 30027},  // a point of no amount
    };
    for (const auto& r : refused) {
        seam.Clear();
        Fill(r.rows);
        EXPECT_FALSE(ChoixSubTernaire->TestValiditeDomaine());
        EXPECT_EQ(seam.Messages(), std::vector<QString>{Message(r.message)});
        EXPECT_DOUBLE_EQ(store.Checked[0][0], 2.0 / 3);
        EXPECT_EQ(store.Values[0][0], "2");
    }
    // A text that is no number is reported by the conversion, nothing stored.
    Fill({"5", "0", "0", "0", "1", "0", "0", "0", "."});
    EXPECT_THROW(ChoixSubTernaire->TestValiditeDomaine(), platform::EConvertError);
    EXPECT_EQ(store.Values[0][0], "2");

    // Three points on a line: stored, then refused.
    seam.Clear();
    Fill({"1", "0", "0", "0.5", "0.5", "0", "0", "1", "0"});
    EXPECT_FALSE(ChoixSubTernaire->TestValiditeDomaine());
    EXPECT_EQ(seam.Messages(), std::vector<QString>{Message(30024)});
    EXPECT_DOUBLE_EQ(store.Checked[0][0], 1.0);
}

namespace {

// Pure red pixels of a picture.
std::vector<QPoint> RedPixels(const QImage& image) {
    std::vector<QPoint> red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF0000) red.push_back(QPoint(x, y));
    return red;
}

// Red pixels of `outlined` where `plain` shows no dark side.
int OffTheSides(const QImage& outlined, const QImage& plain) {
    int off = 0;
    for (const QPoint& p : RedPixels(outlined)) off += qGray(plain.pixel(p)) > 128;
    return off;
}

}  // namespace

TEST_F(SubTriangle, TheOutlineOfTheWholeSectionLiesOnItsSidesOnScreenAndInPictures) {
    Fill({"1", "0", "0", "0", "1", "0", "0", "0", "1"});
    ChoixSubTernaire->SpeedButtonAppliquerClick();
    ASSERT_TRUE(d->Graph->SubOutline);
    const QImage screen = d->Canvas().copy();
    const QImage picture = Exported();
    ChoixSubTernaire->SpeedButtonAnnulerDomaineClick();
    EXPECT_FALSE(d->Graph->SubOutline);
    EXPECT_TRUE(RedPixels(d->Canvas()).empty());
    const QImage plainPicture = Exported();
    ASSERT_EQ(picture.size(), plainPicture.size());
    EXPECT_GT(picture.width(), 400);
    EXPECT_GT(RedPixels(screen).size(), 200u);
    EXPECT_EQ(OffTheSides(screen, d->Canvas()), 0);
    EXPECT_GT(RedPixels(picture).size(), 200u);
    EXPECT_EQ(OffTheSides(picture, plainPicture), 0);
}

// The outline's names are those of the name edits when it is drawn.
TEST_F(SubTriangle, TheOutlineNamesThePointsAsTheirEditsStand) {
    Fill({"1", "0", "0", "0", "1", "0", "0", "0", "1"});
    ChoixSubTernaire->SpeedButtonAppliquerClick();
    ASSERT_TRUE(d->Graph->SubOutline);
    const QImage named = d->Canvas().copy();
    ChoixSubTernaire->EditNomPt1->SetText(QStringLiteral("WWWW"));
    d->Redraw2D();
    EXPECT_NE(d->Canvas(), named);
    ChoixSubTernaire->EditNomPt1->SetText(QStringLiteral("P"));
    d->Redraw2D();
    EXPECT_EQ(d->Canvas(), named);
}

// A file of another kind opened while the window shows: OK and Apply close the
// window and leave that diagram as it was read.
TEST_F(SubTriangle, OverAnotherKindOfDiagramOkAndApplyOnlyClose) {
    ChoixSubTernaire->show();
    const struct {
        const char* file;
        bool ok;  // OK, else Apply
    } cases[] = {
        {"zoom.bin", true},
        {"zoom.bin", false},
        {"domains.t3d", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << (c.ok ? " OK" : " Apply"));
        OpenFile(QStringLiteral(MV_SOURCE_DIR "/tests/drive/") + QString::fromLatin1(c.file));
        ChoixSubTernaire->show();
        const std::string title = d->Graph->Title;
        const std::string names[3] = {d->Graph->Names[0], d->Graph->Names[1], d->Graph->Names[2]};
        seam.Clear();
        Fill({"1", "0", "0", "0", "1", "0", "0", "0", "1"});
        if (c.ok) ChoixSubTernaire->SpeedButtonValiderDomaineClick();
        else ChoixSubTernaire->SpeedButtonAppliquerClick();
        EXPECT_FALSE(ChoixSubTernaire->isVisible());
        EXPECT_FALSE(d->Graph->SubOutline);
        EXPECT_FALSE(d->Graph->SubTriangleOn);
        EXPECT_EQ(d->Graph->Title, title);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d->Graph->Names[i], names[i]) << i;
        EXPECT_TRUE(seam.Messages().empty());
    }
}

TEST_F(SubTriangle, TheWindowShowsItsSmallFontAndBoldHeadings) {
    // The window takes its font only when first polished: once shown, it and
    // every control hold the 11-pixel font of its pixel grid, the headings
    // that font in bold at 13 pixels.
    ChoixSubTernaire->show();
    QCoreApplication::processEvents();
    const QStringList families = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Arial")};
    for (QWidget* w : std::vector<QWidget*>{ChoixSubTernaire, ChoixSubTernaire->GroupBoxChoixSub,
                                            ChoixSubTernaire->Label1, ChoixSubTernaire->EditNomPt1,
                                            ChoixSubTernaire->EditX3, ChoixSubTernaire->SpeedButtonAppliquer}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->font().families(), families);
        EXPECT_EQ(w->font().pixelSize(), 11);
        EXPECT_FALSE(w->font().bold());
    }
    for (platform::TLabel* l : {ChoixSubTernaire->LabelX, ChoixSubTernaire->LabelY, ChoixSubTernaire->LabelZ}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_EQ(l->font().families(), families);
        EXPECT_EQ(l->font().pixelSize(), 13);
        EXPECT_TRUE(l->font().bold());
    }
    // The group's frame is the one of a group made in that font from the start.
    QWidget reference;
    reference.setFont(ChoixSubTernaire->font());
    QGroupBox group(ChoixSubTernaire->GroupBoxChoixSub->title(), &reference);
    EXPECT_EQ(ChoixSubTernaire->GroupBoxChoixSub->contentsMargins(), group.contentsMargins());
}
