// A marked .bin file through the open road of the main window: the rewrite
// under the wait box, then Save as writes the stable diagram as an ordinary
// file, which opens again unchanged and without a rewrite.
#include "Ecran/u_wait.h"
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/stability_rewrite.h"
#include "platform/application.h"
#include "platform/encoding.h"
#include "platform/textfile.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using platform::FromPath;

using OpenStable = FormsTest;

TEST_F(OpenStable, TheRewrittenDiagramSavesAndOpensAgainUnchanged) {
    Start();
    OpenFile(QStringLiteral(MV_SOURCE_DIR "/examples/eutectic_stable.bin"));
    ASSERT_TRUE(seam.Messages().empty()) << seam.Messages().front().toStdString();
    EXPECT_TRUE(d->LastReadResult);
    EXPECT_FALSE(d->StableMarked);
    ASSERT_TRUE(d->Stability);
    EXPECT_EQ(d->Stability->firstRewrite.front(), "STABLE");
    EXPECT_EQ(Dlg_wait->Label1->Caption(), "Calcul de Stabilité...");
    EXPECT_FALSE(Dlg_wait->Waiting());  // hidden again, the windows given back
    EXPECT_TRUE(d->isEnabled());
    EXPECT_TRUE(d->Enregistrersous1->isEnabled());
    const platform::LineList shown = *d->FileLines;
    const std::vector<SGraph> curves = d->Graph->Curves;
    const std::vector<std::string> labels = d->Graph->Labels;
    ASSERT_EQ(curves.size(), 7u);

    const std::string file = MakeTempFolder() + "/stable_saved.bin";
    seam.ExpectSaveFile(FromPath(file));
    ASSERT_TRUE(platform::RunReported([&] { d->Enregistrersous1Click(); }));
    const platform::LineList saved = platform::SplitLines(ReadFile(file));
    EXPECT_EQ(saved, shown);
    for (const std::string_view l : saved) EXPECT_EQ(l.find("STABLE"), std::string::npos) << l;

    OpenFile(FromPath(file));
    EXPECT_TRUE(d->LastReadResult);
    EXPECT_FALSE(d->Stability);  // no rewrite this time
    EXPECT_EQ(*d->FileLines, shown);
    ASSERT_EQ(d->Graph->Curves.size(), curves.size());
    for (size_t i = 0; i < curves.size(); ++i) {
        EXPECT_EQ(d->Graph->Curves[i].Name, curves[i].Name);
        ASSERT_EQ(d->Graph->Curves[i].Points.size(), curves[i].Points.size()) << i;
        for (size_t j = 0; j < curves[i].Points.size(); ++j) {
            EXPECT_EQ(d->Graph->Curves[i].Points[j].x, curves[i].Points[j].x);
            EXPECT_EQ(d->Graph->Curves[i].Points[j].y, curves[i].Points[j].y);
        }
    }
    EXPECT_EQ(d->Graph->Labels, labels);
    EXPECT_TRUE(seam.Messages().empty());
}

TEST_F(OpenStable, AFileWithNumbersThatAreNoneLoadsWhatIsStable) {
    // A boundary point that is not a number meets no other curve and gives no
    // tie-line: the rest of the file's equilibria make the diagram.
    Start();
    const std::string file = MakeTempFolder() + "/nan.bin";
    WriteFile(file,
              "STABLE\r\n<HEAD>\r\nA-B\r\nc\r\nX K\r\nA 1\r\nB 1\r\n</HEAD>\r\n"
              "<DOMAIN>\r\nBI\r\nP|Q\r\n500 0.2 0.4\r\n600 nan 0.5\r\n</DOMAIN>\r\n"
              "<DOMAIN>\r\nBI\r\nR|S\r\n500 0.6 0.7\r\n600 0.65 0.75\r\n700 0.7 0.8\r\n</DOMAIN>\r\n");
    OpenFile(FromPath(file));
    EXPECT_TRUE(seam.Messages().empty());
    EXPECT_TRUE(d->LastReadResult);
    EXPECT_FALSE(Dlg_wait->Waiting());
    EXPECT_TRUE(d->isEnabled());
    ASSERT_TRUE(d->Stability);
    ASSERT_EQ(d->Graph->Curves.size(), 2u);
    EXPECT_EQ(d->Graph->Curves[0].Name, "R|S");
}
