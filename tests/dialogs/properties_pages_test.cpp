// The binary and transition pages: what OK, Cancel and the page's own buttons
// write into the model, the component labels, and the owner-drawn pen lists.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "dialogs/properties_fixture.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/file_kinds.h"
#include "platform/types.h"
#include "shell/interf_diagram.h"
#include "shell/language.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// What the binary page writes into the model.
struct Written {
    explicit Written(const TDiagramGraph& g)
        : Title(g.Title), XTitle(g.XTitle), GridStyle(g.GridStyle), XMin(g.XMin), MoleDisplay(g.MoleDisplay) {}
    std::string Title, XTitle;
    int GridStyle;
    double XMin;
    bool MoleDisplay;
};

const QString kBinary = QStringLiteral(MV_SOURCE_DIR "/examples/eutectic.bin");

class BinaryPage : public PropertiesTest {
protected:
    void SetUp() override {
        PropertiesTest::SetUp();
        OpenFile(kBinary);
        ASSERT_EQ(dlg->PropertiesMode, 0);
    }
    // What a user sets on the binary page.
    void Edit() {
        dlg->TitreEdit->SetText("My title");
        dlg->EditCommentaire->SetText("My comment");
        dlg->TitreXEdit->SetText("x(Cu)");
        dlg->TitreYEdit->SetText("T");
        dlg->EchelleXCheckBox->SetChecked(true);
        dlg->MinXEdit->SetText("0.2");
        dlg->MaxXEdit->SetText("0.8");
        dlg->EchelleYCheckBox->SetChecked(true);
        dlg->MinYEdit->SetText("600");
        dlg->MaxYEdit->SetText("1400");
        dlg->gridStyle_B->SetItemIndex(2);
        dlg->gridThick_B->SetItemIndex(3);
        dlg->gridColor_B->SetSelected(clRed);
    }
};

}  // namespace

TEST_F(BinaryPage, OkWritesThePageIntoTheModelAndCancelDoesNot) {
    const Written before(*d->Graph);
    NextShow(false, [this] { Edit(); });
    d->Trac1Click();
    const TDiagramGraph& g = *d->Graph;
    EXPECT_EQ(g.Title, before.Title);
    EXPECT_EQ(g.XTitle, before.XTitle);
    EXPECT_EQ(g.XMin, before.XMin);
    EXPECT_EQ(g.GridStyle, before.GridStyle);
    EXPECT_EQ(dlg->PropertiesMode, 0);
    // The controls keep what the user left in them (the driver refills the
    // title, comment and ranges from the model at the next show).
    EXPECT_EQ(dlg->TitreXEdit->Text(), "x(Cu)");
    EXPECT_TRUE(dlg->EchelleXCheckBox->Checked());
    EXPECT_EQ(dlg->gridThick_B->ItemIndex(), 3);

    NextShow(true, [this] { Edit(); });
    d->Trac1Click();
    EXPECT_EQ(g.Title, "My title");
    EXPECT_EQ(g.Subtitle, "My comment");
    EXPECT_EQ(g.XTitle, "x(Cu)");
    EXPECT_EQ(g.YTitle, "T");
    EXPECT_EQ(g.XMin, 0.2);
    EXPECT_EQ(g.XMax, 0.8);
    EXPECT_FALSE(g.YAuto);
    EXPECT_EQ(g.YMin, 600);
    EXPECT_EQ(g.YMax, 1400);
    EXPECT_TRUE(g.GridOn);
    EXPECT_EQ(g.GridStyle, 2);
    EXPECT_EQ(g.GridWidth, 4);  // the grid takes the entry's number
    EXPECT_EQ(g.GridColour, clRed);
    EXPECT_EQ(dlg->PropertiesMode, 1);

    // "False" switches the grid off and keeps its style.
    NextShow(true, [this] { dlg->gridVisible_B->SetItemIndex(1); });
    d->Trac1Click();
    EXPECT_FALSE(g.GridOn);
    EXPECT_EQ(g.GridStyle, 2);
}

TEST_F(BinaryPage, TheFirstShowTitlesTheSystemAndLaterShowsKeepTheTitle) {
    QString title;
    NextShow(true, [&] {
        title = dlg->TitreEdit->Text();
        dlg->TitreEdit->SetText("Kept");
    });
    d->Trac1Click();
    EXPECT_EQ(title, "Ag-Cu");  // mode 0: the system name replaces the model's title
    EXPECT_EQ(dlg->TitreXEdit->Text(), dlg->UniteXComboBox->Text());
    NextShow(false, [&] { title = dlg->TitreEdit->Text(); });
    d->Trac1Click();
    EXPECT_EQ(title, "Kept");  // mode 1: the title the driver filled in stays
}

TEST_F(BinaryPage, BaseInversionSwapsTheLabelsAndReachesTheModel) {
    QString first, second;
    NextShow(true, [&] {
        EXPECT_EQ(dlg->LbComp1->Caption(), "Ag");
        EXPECT_EQ(dlg->LbComp2->Caption(), "Cu");
        ASSERT_TRUE(dlg->BtEchangeEl->isEnabled());
        dlg->BtEchangeEl->Click();
        first = dlg->LbComp1->Caption();
        second = dlg->LbComp2->Caption();
    });
    d->Trac1Click();
    EXPECT_EQ(first, "Cu");
    EXPECT_EQ(second, "Ag");
    EXPECT_TRUE(d->Graph->BaseInverted);
    NextShow(true, [&] { dlg->BtEchangeEl->Click(); });
    d->Trac1Click();
    EXPECT_FALSE(d->Graph->BaseInverted);
}

TEST_F(BinaryPage, ARangeThatIsNotANumberWritesNothingOfThePage) {
    const Written before(*d->Graph);
    Edit();
    for (TEdit* bad : {dlg->MinXEdit, dlg->MaxYEdit}) {
        const QString kept = bad->Text();
        bad->SetText("1,5");
        EXPECT_THROW(d->ApplyBinaryProperties(), EConvertError);
        const TDiagramGraph& g = *d->Graph;
        EXPECT_EQ(g.Title, before.Title);
        EXPECT_EQ(g.XTitle, before.XTitle);
        EXPECT_EQ(g.GridStyle, before.GridStyle);
        EXPECT_EQ(g.XMin, before.XMin);
        EXPECT_EQ(g.MoleDisplay, before.MoleDisplay);
        bad->SetText(kept);
    }
    // An unchecked range is not read at all.
    dlg->EchelleXCheckBox->SetChecked(false);
    dlg->MinXEdit->SetText("none");
    d->ApplyBinaryProperties();
    EXPECT_EQ(d->Graph->XMin, 0);
    EXPECT_EQ(d->Graph->XMax, 1);
}

TEST_F(BinaryPage, TheUnitListsSetTheModelsUnits) {
    const struct {
        int x, y;
        bool mole, percent;
    } cases[] = {{0, 0, true, false}, {1, 1, false, false}, {2, 2, true, true}, {3, 0, false, true}};
    for (const auto& c : cases) {
        dlg->UniteXComboBox->SetItemIndex(c.x);
        dlg->UniteYComboBox->SetItemIndex(c.y);
        d->ApplyBinaryProperties();
        EXPECT_EQ(d->Graph->MoleDisplay, c.mole) << c.x;
        EXPECT_EQ(d->Graph->Percent, c.percent) << c.x;
        EXPECT_EQ(d->Graph->TemperatureUnit, c.y);
    }
}

TEST_F(PropertiesTest, ComponentLabelsFollowTheSystemName) {
    const struct {
        const char* name;
        bool shown, enabled;
        const char *first, *second;
    } cases[] = {
        {"Cu-Al", true, true, "Al", "Cu"},
        {"zn-Al-Cu", true, true, "Al", "Cu"},
        {"Fe-FE", false, false, "", ""},  // one component once case is ignored
        {"Fe", false, false, "", ""},
        {"", true, false, "", ""},  // an empty name leaves the labels as they were
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg->LbComp1->setVisible(true);
        dlg->LbComp2->setVisible(true);
        dlg->LbComp1->SetCaption("");
        dlg->LbComp2->SetCaption("");
        dlg->BtEchangeEl->setEnabled(true);
        dlg->BtEchangeEl->SetDown(true);
        dlg->SetLabelSysteme(c.name);
        dlg->UpdateComponentLabels();
        EXPECT_FALSE(dlg->BtEchangeEl->Down());
        EXPECT_EQ(dlg->BtEchangeEl->isEnabled(), c.enabled);
        EXPECT_EQ(!dlg->LbComp1->isHidden(), c.shown);
        EXPECT_EQ(dlg->LbComp1->Caption().toStdString(), c.first);
        EXPECT_EQ(dlg->LbComp2->Caption().toStdString(), c.second);
    }
}

TEST_F(PropertiesTest, TheTransitionPageStylesLinesAndTheGrid) {
    TDiagramGraph& g = *d->Graph;
    g.Reset();
    d->CurrentKind = fkPha;
    const int a = g.AddCurve(4, false, true, "ALPHA");
    const int b = g.AddCurve(4, false, true, "BETA");
    g.AddCurve(5, false, true, "ALPHA");
    for (int c : {a, b, 2}) g.AddCurvePoint(0, 300, c);
    g.MakeDisplayCopy();
    dlg->lineNameTrans->SetItems({"All", "ALPHA", "BETA", "GAMMA"});
    dlg->lineStyleTrans->SetItemIndex(3);
    dlg->lineThickTrans->SetItemIndex(0);
    dlg->lineColorTrans->SetSelected(clBlue);
    dlg->lineVisibleTrans->SetItemIndex(1);
    dlg->gridVisibleTrans->SetItemIndex(0);
    dlg->gridStyleTrans->SetItemIndex(1);
    dlg->gridThickTrans->SetItemIndex(0);
    dlg->gridColorTrans->SetSelected(clGreen);
    dlg->BackColorTrans->SetSelected(clYellow);

    // One line by name: the line curve of that name, in both lists.
    dlg->lineNameTrans->SetItemIndex(2);
    dlg->ApplyTransitionPage();
    for (const std::vector<SGraph>* list : {&g.Curves, &g.DisplayCurves}) {
        EXPECT_EQ((*list)[1].LineStyle, 3);
        EXPECT_EQ((*list)[1].LineWidth, 0);  // the first width entry is width 0
        EXPECT_EQ((*list)[1].LineColour, clBlue);
        EXPECT_FALSE((*list)[1].Visible);
        EXPECT_EQ((*list)[0].LineStyle, 0);
    }
    EXPECT_TRUE(g.GridOn);
    EXPECT_EQ(g.GridStyle, 1);
    EXPECT_EQ(g.GridWidth, 1);  // ... but grid width 1
    EXPECT_EQ(g.GridColour, clGreen);
    EXPECT_EQ(g.Background, clYellow);

    // A name no line holds changes no curve; "All" styles every line, not the points.
    dlg->lineNameTrans->SetItemIndex(3);
    dlg->lineThickTrans->SetItemIndex(6);
    dlg->ApplyTransitionPage();
    EXPECT_EQ(g.Curves[0].LineWidth, 1);
    dlg->lineNameTrans->SetItemIndex(0);
    dlg->ApplyTransitionPage();
    EXPECT_EQ(g.Curves[0].LineWidth, 6);
    EXPECT_EQ(g.Curves[1].LineWidth, 6);
    EXPECT_EQ(g.DisplayCurves[1].LineWidth, 6);
    EXPECT_EQ(g.Curves[2].LineWidth, 1);

    // Choosing a name loads its line's style; an unknown name the defaults.
    dlg->lineNameTrans->SetItemIndex(1);
    dlg->lineNameTransChange();
    EXPECT_EQ(dlg->lineThickTrans->ItemIndex(), 6);
    EXPECT_EQ(dlg->lineStyleTrans->ItemIndex(), 3);
    EXPECT_EQ(dlg->lineVisibleTrans->ItemIndex(), 1);
    dlg->lineNameTrans->SetItemIndex(3);
    dlg->lineNameTransChange();
    EXPECT_EQ(dlg->lineThickTrans->ItemIndex(), 0);
    EXPECT_EQ(dlg->lineStyleTrans->ItemIndex(), 0);
    EXPECT_EQ(dlg->lineVisibleTrans->ItemIndex(), 0);
    EXPECT_EQ(dlg->lineColorTrans->Selected(), clBlack);

    // Grid off keeps its style.
    dlg->gridVisibleTrans->SetItemIndex(1);
    dlg->gridStyleTrans->SetItemIndex(4);
    dlg->ApplyTransitionPage();
    EXPECT_FALSE(g.GridOn);
    EXPECT_EQ(g.GridStyle, 1);
}

TEST_F(PropertiesTest, PenListsDrawTheirStyleAndWidth) {
    // Black pixels on the item's middle row and the rows around it.
    auto draw = [this](bool width, int index) {
        QImage image(60, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        TCanvas canvas(p);
        canvas.Brush.Color = clWhite;
        if (width) dlg->CbPenWidthDrawItem(canvas, index, TRect(0, 0, 60, 16), false);
        else dlg->CbPenStyleDrawItem(canvas, index, TRect(0, 0, 60, 16), false);
        p.end();
        std::vector<int> rows(16, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 60; ++x)
                if (qGray(image.pixel(x, y)) < 64) ++rows[static_cast<size_t>(y)];
        return rows;
    };
    // Styles: a solid line fills the middle row, a dashed or dotted one does not.
    EXPECT_EQ(draw(false, 0)[8], 60);
    for (int style = 1; style <= 4; ++style) {
        const std::vector<int> rows = draw(false, style);
        EXPECT_GT(rows[8], 10) << style;
        EXPECT_LT(rows[8], 55) << style;
        EXPECT_EQ(rows[6] + rows[10], 0) << style;
    }
    EXPECT_NE(draw(false, 1), draw(false, 2));
    // Widths: entry i is i + 1 rows thick.
    for (int index = 0; index < 7; ++index) {
        const std::vector<int> rows = draw(true, index);
        int thick = 0;
        for (int r : rows) thick += r >= 55 ? 1 : 0;
        EXPECT_EQ(thick, index + 1) << index;
    }
    // The lists are drawn by these handlers.
    EXPECT_TRUE(dlg->gridStyle_B->OwnerDrawn());
    EXPECT_TRUE(dlg->lineThickTrans->OwnerDrawn());
    EXPECT_TRUE(dlg->ComboBoxLignesEpaisseurT3D->OwnerDrawn());
}

TEST_F(PropertiesTest, TheControlsShowWhatTheReadersWrote) {
    const std::string text = ReadFile(MV_SOURCE_DIR "/examples/eutectic.bin");
    const std::string dir = MakeTempFolder();
    auto withUnits = [&](const char* units) {
        std::string t = text;
        t.replace(t.find("X K"), 3, units);
        const std::string path = dir + "/" + units + ".bin";
        WriteFile(path, t);
        OpenFile(QString::fromStdString(path));
    };
    withUnits("W C");
    EXPECT_EQ(dlg->UniteXComboBox->ItemIndex(), 1);
    EXPECT_EQ(dlg->UniteYComboBox->ItemIndex(), 1);
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "Ag-Cu");
    EXPECT_EQ(dlg->TitreXEdit->Text(), "");  // no change handler ran
    // A file that names no unit leaves the units the user chose.
    dlg->UniteXComboBox->SetItemIndex(3);
    withUnits("Q Q");
    EXPECT_EQ(dlg->UniteXComboBox->ItemIndex(), 3);
    EXPECT_EQ(dlg->UniteYComboBox->ItemIndex(), 1);

    OpenFile(QStringLiteral(MV_SOURCE_DIR "/examples/bi_pb_sn_450K.ter"));
    const TableElementStore& t = Stores().table;
    EXPECT_EQ(dlg->Title1->Text().toStdString(), t.Title1);
    EXPECT_FALSE(t.Title1.empty());
    ASSERT_FALSE(t.BiNames.empty());
    QStringList names{MessageText(d->LanguageFile, 30032)};
    for (const std::string& n : t.BiNames) names << QString::fromStdString(n);
    EXPECT_EQ(dlg->biName->Items(), names);
    EXPECT_EQ(dlg->biName->ItemIndex(), 0);
}
