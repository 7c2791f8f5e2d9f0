// The output commands of the main window on a binary diagram: Save as text or
// picture, File > Save, the clipboard copy and printing, and what a failed or
// refused save leaves behind.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/picture_checks.h"
#include "diagram2d/picture_files.h"
#include "Ecran/u_wait.h"
#include "platform/application.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "platform/profile.h"
#include "platform/seam.h"
#include "platform/textfile.h"
#include "shell/interf_diagram.h"
#include "shell/language.h"
#include "platform/utiles.h"
#include "support/clipboard_turn.h"
#include "support/forms_fixture.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using platform::FromPath;
using platform::Request;

namespace {

const QString kExample = QStringLiteral(MV_SOURCE_DIR "/examples/eutectic.bin");

std::string Recent(const std::string& ini, int i) {
    std::string value;
    return IniReadString("Historique", platform::Format("F_%02d", i), ini, value) ? value : std::string();
}

bool Exists(const std::string& path) { return QFileInfo::exists(FromPath(path)); }

// The texts of a wmf2svg picture, run together (it writes one element a character).
std::string SvgText(const std::string& svg) {
    std::string out;
    static const QRegularExpression re(QStringLiteral(">([^<]*)</text>"));
    auto it = re.globalMatch(QString::fromStdString(svg));
    while (it.hasNext()) out += it.next().captured(1).toStdString();
    return out;
}

}  // namespace

class Output : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        folder = MakeTempFolder();
        d->setAttribute(Qt::WA_DontShowOnScreen);
        d->ShowForm();
        QCoreApplication::processEvents();
    }

    // Opens a file as File > Open does, then gives the window its size (the
    // model follows the drawing area).
    void Open(const QString& path) {
        d->DlgOpenDiag.FileName = path;
        ASSERT_TRUE(platform::RunReported([&] { d->OpenDataFile(path); }));
        d->resize(1200, 800);
        QCoreApplication::processEvents();
        d->FormResize();
        ASSERT_TRUE(seam.Messages().empty()) << seam.Messages().front().toStdString();
    }

    // Save as, the dialog confirmed with `name` (in the test's folder); false
    // when the command reported an error.
    bool SaveAs(const std::string& name) {
        seam.ExpectSaveFile(FromPath(folder + "/" + name));
        return platform::RunReported([&] { d->Enregistrersous1Click(); });
    }

    // File > Print with the print dialog confirmed for a PDF file `name` (in the
    // test's folder); its path.
    std::string Print(const std::string& name) {
        const std::string pdf = folder + "/" + name;
        seam.Expect(Request::Print, [pdf](Request& r) {
            r.printer->setOutputFormat(QPrinter::PdfFormat);
            r.printer->setOutputFileName(FromPath(pdf));
            return 1;
        });
        EXPECT_TRUE(platform::RunReported([&] { d->Imprimer1Click(); }));
        return pdf;
    }
    // The page of a printed PDF at 40 pixels an inch (null when it cannot be read).
    QImage Page(const std::string& pdf) {
        bool ok = false;
        const std::string out = pdf + "-page";
        RunProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                                 QStringLiteral("-singlefile"), FromPath(pdf), FromPath(out)},
                   &ok);
        return ok ? QImage(FromPath(out + ".png")).convertToFormat(QImage::Format_RGB32) : QImage();
    }

    std::string Ini() const { return SettingsFile(); }
    std::string folder;
};

TEST_F(Output, SaveAsBinWritesTheLinesAsReadWithCrLf) {
    Open(kExample);
    EXPECT_EQ(d->DlgSave.DefaultExt, "bin");
    EXPECT_TRUE(d->DlgSave.Filter.startsWith("Binary (*.bin)|*.bin|Metafile|*.wmf|"));

    ASSERT_TRUE(SaveAs("a.bin"));
    const std::string saved = ReadFile(folder + "/a.bin");
    EXPECT_EQ(saved, platform::JoinLinesCrLf(*d->FileLines));
    // The reader's cleaning is kept: no comment line, no comment block.
    const std::string original = ReadFile(platform::ToPath(kExample));
    ASSERT_NE(original.find("# Ag-Cu"), std::string::npos);
    ASSERT_NE(original.find("<COM"), std::string::npos);
    for (const std::string_view line : platform::SplitLines(saved)) EXPECT_NE(line.rfind('#', 0), 0u) << line;
    EXPECT_EQ(saved.find("<COM"), std::string::npos);
    EXPECT_NE(saved.find("<HEAD>\r\nAg-Cu\r\n"), std::string::npos);
    for (size_t i = saved.find('\n'); i != std::string::npos; i = saved.find('\n', i + 1))
        ASSERT_EQ(saved[i - 1], '\r') << "a bare line feed at " << i;

    // The saved text enters the recent files and the status bar.
    EXPECT_EQ(Recent(Ini(), 0), folder + "/a.bin");
    EXPECT_EQ(d->StatusBar->PanelText(0), FromPath(folder + "/a.bin"));
    EXPECT_EQ(d->F_Recents->Items(0)->Caption(), FromPath(folder + "/a.bin"));

    // And it reads back as the same diagram.
    const int curves = d->Graph->CurveCount;
    Open(FromPath(folder + "/a.bin"));
    EXPECT_EQ(d->Graph->CurveCount, curves);
}

TEST_F(Output, ALargeFileKeepsItsBytesPackedAndSavesThemWhole) {
    // Megabytes of numbers, with a comment line the reader drops and LF ends.
    std::string text = "# computed\n<HEAD>\nA-B\nLarge\nX K\nA 1\nB 1\n</HEAD>\n<DOMAIN>\nBI\nL+S\n";
    for (int i = 0; text.size() < platform::kPackFrom + (1 << 20); ++i)
        text += platform::Format("%.3f %.7f %.7f\n", 1600 - i * 0.004, i * 1.3e-6, i * 5.4e-6);
    text += "</DOMAIN>\n";
    const std::string file = folder + "/large.bin";
    WriteFile(file, text);
    Open(FromPath(file));
    ASSERT_TRUE(d->LastReadResult);
    EXPECT_GT(d->FileLines->PackedBytes(), text.size() / 2);

    ASSERT_TRUE(SaveAs("saved.bin"));
    const std::string expected = platform::JoinLinesCrLf(platform::SplitLines(text.substr(text.find('\n') + 1)));
    EXPECT_TRUE(ReadFile(folder + "/saved.bin") == expected);
    // Packed again once written.
    EXPECT_GT(d->FileLines->PackedBytes(), text.size() / 2);
    EXPECT_TRUE(platform::JoinLinesCrLf(*d->FileLines) == expected);
}

TEST_F(Output, SaveAsPictureFollowsTheExtensionAndTheRecentFilesMindItsCase) {
    Open(kExample);
    struct Case {
        const char* name;
        const char* magic;
        bool recent;
    };
    const Case cases[] = {
        {"p.bmp", "BM", false},
        {"p.jpg", "\xFF\xD8\xFF", false},
        {"p.wmf", "\xD7\xCD\xC6\x9A", false},
        {"q.JPG", "\xFF\xD8\xFF", true},  // a JPEG all the same, and a recent file
        {"q.Wmf", "\xD7\xCD\xC6\x9A", true},
    };
    for (const Case& c : cases) {
        const std::string before = Recent(Ini(), 0);
        ASSERT_TRUE(SaveAs(c.name)) << c.name;
        const std::string path = folder + "/" + c.name;
        EXPECT_EQ(ReadFile(path).substr(0, std::strlen(c.magic)), c.magic) << c.name;
        EXPECT_EQ(d->ExportPath, FromPath(path)) << c.name;
        EXPECT_EQ(Recent(Ini(), 0), c.recent ? path : before) << c.name;
    }
    EXPECT_EQ(d->Graph->Output, 0);
    EXPECT_TRUE(seam.Messages().empty());
}

TEST_F(Output, AnUnknownExtensionWritesNothingAndSaysSo) {
    Open(kExample);
    const std::string recent = Recent(Ini(), 0);
    ASSERT_TRUE(SaveAs("a.png"));
    EXPECT_FALSE(Exists(folder + "/a.png"));
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], "Format de fichier inconnu : .png");
    EXPECT_EQ(Recent(Ini(), 0), recent);

    d->ApplyLanguage(0);
    seam.Clear();
    ASSERT_TRUE(SaveAs("a.tiff"));
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], "Unknown file format: .tiff");
    EXPECT_EQ(MessageText(BuiltInLanguageFile(0), 30100), "Unknown file format: %s");
    EXPECT_EQ(MessageText(BuiltInLanguageFile(1), 30100), "Format de fichier inconnu : %s");
}

TEST_F(Output, ACancelledSaveAsWritesNothingAndKeepsTheRecentFiles) {
    Open(kExample);
    const std::string recent = Recent(Ini(), 0);
    const QString dialogName = d->DlgSave.FileName;
    ASSERT_TRUE(platform::RunReported([&] { d->Enregistrersous1Click(); }));  // the seam cancels
    EXPECT_EQ(seam.Count(Request::SaveFile), 1);
    EXPECT_EQ(Recent(Ini(), 0), recent);
    EXPECT_EQ(Recent(Ini(), 1), "");
    EXPECT_EQ(d->DlgSave.FileName, dialogName);
    EXPECT_TRUE(QDir(FromPath(folder)).isEmpty());
}

TEST_F(Output, FileSaveWritesTheLastPictureInItsOwnFormat) {
    Open(kExample);
    // Nothing exported yet: File > Save is Save as.
    ASSERT_TRUE(platform::RunReported([&] { d->Enregistrer1Click(); }));
    EXPECT_EQ(seam.Count(Request::SaveFile), 1);

    ASSERT_TRUE(SaveAs("x.bmp"));
    ASSERT_TRUE(SaveAs("y.bin"));  // a text: the picture path stays
    EXPECT_EQ(d->ExportPath, FromPath(folder + "/x.bmp"));
    QFile::remove(FromPath(folder + "/x.bmp"));

    // The dialog's last name is a .bin, but File > Save writes the bitmap again.
    ASSERT_TRUE(platform::RunReported([&] { d->Enregistrer1Click(); }));
    EXPECT_EQ(seam.Count(Request::SaveFile), 3);
    EXPECT_EQ(ReadFile(folder + "/x.bmp").substr(0, 2), "BM");
    EXPECT_TRUE(seam.Messages().empty());

    // Opening a file forgets the picture.
    Open(kExample);
    EXPECT_TRUE(d->ExportPath.isEmpty());
}

TEST_F(Output, BitmapAndJpegAreThePictureOfTheModel) {
    Open(kExample);
    const TDiagramGraph& g = *d->Graph;
    ASSERT_GT(g.Width, 600);
    ASSERT_TRUE(SaveAs("d.bmp"));
    const std::string bmp = ReadFile(folder + "/d.bmp");
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24);
    const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()), "BMP");
    ASSERT_EQ(decoded.size(), QSize(g.Width, g.Height));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), g.Picture.convertToFormat(QImage::Format_RGB32));
    // The picture is the diagram, not a blank page.
    EXPECT_GT(decoded.width() * decoded.height() - CountColourNear(decoded, qRgb(255, 255, 255), 0), 5000);

    ASSERT_TRUE(SaveAs("d.jpg"));
    const JpegFacts jpg = ReadJpegFacts(ReadFile(folder + "/d.jpg"));
    ASSERT_TRUE(jpg.ok) << jpg.error;
    EXPECT_TRUE(jpg.baseline);
    EXPECT_FALSE(jpg.progressive);
    EXPECT_EQ(jpg.firstLuminanceQuant, 3);  // quality 90
    EXPECT_LT(MeanAbsoluteError(jpg.image, decoded), 3.0);
}

TEST_F(Output, MetafileShowsTheCurvesColoursAndTexts) {
    Open(kExample);
    ASSERT_GE(d->Graph->CurveCount, 2);
    d->Graph->SetCurveLine(0, 3, 0, 0x0000FF);  // red, as the properties dialog sets it
    d->Graph->SetCurveLine(1, 3, 0, 0xFF0000);  // blue
    ASSERT_TRUE(SaveAs("e.wmf"));
    const std::string wmf = ReadFile(folder + "/e.wmf");

    d->UpdateDrawRect();
    const WmfFile file = ParseWmf(wmf);
    ASSERT_TRUE(file.ok) << file.error;
    EXPECT_EQ(file.boundsRight, d->DrawRect.Width());
    EXPECT_EQ(file.boundsBottom, d->DrawRect.Height());
    EXPECT_TRUE(file.HasPen(3, 0x0000FF, 0));
    EXPECT_TRUE(file.HasPen(3, 0xFF0000, 0));
    EXPECT_TRUE(file.HasPen(2, 0x000000, 0));  // the frame

    const QImage back = RenderWmf(wmf, d->DrawRect.Width(), d->DrawRect.Height());
    ASSERT_FALSE(back.isNull());
    back.save(QStringLiteral(MV_BINARY_DIR "/eutectic_wmf.png"));  // for people to look at
    EXPECT_GT(CountColourNear(back, qRgb(255, 0, 0), 60), 100);
    EXPECT_GT(CountColourNear(back, qRgb(0, 0, 255), 60), 100);
    EXPECT_GT(CountColourNear(back, qRgb(128, 128, 128), 20), 500);  // the grid

    const std::string texts = SvgText(WmfToSvg(wmf));
    for (const char* t : {"Ag-Cu", "Eutectic system", "LIQUID", "FCC_A1#1", "0.5", "1440"})
        EXPECT_NE(texts.find(t), std::string::npos) << t;
    // The turned axis title reads upward.
    bool turned = false;
    for (const WmfText& t : file.Texts()) turned = turned || (t.escapement == 900 && t.text == d->Graph->YTitle);
    EXPECT_TRUE(turned);
    EXPECT_EQ(d->Graph->Output, 0);
}

TEST_F(Output, PrintsOneLandscapePageWithTheDiagram) {
    Open(kExample);
    const std::string pdf = Print("print.pdf");
    // The wait box said so while printing, and is gone.
    EXPECT_EQ(Dlg_wait->Label1->Caption(), "Impression en cours ...");
    EXPECT_FALSE(Dlg_wait->Waiting());
    EXPECT_EQ(d->Graph->Output, 0);

    bool ok = false;
    const std::string info = RunProgram(QStringLiteral("pdfinfo"), {FromPath(pdf)}, &ok);
    ASSERT_TRUE(ok) << "pdfinfo could not read " << pdf;
    const QString infoText = QString::fromStdString(info);
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("\\nPages: +1\\n")))) << info;
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Title: +Impression Diagram [0-9]{2}/[0-9]{2}/[0-9]{4} "))))
        << info;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(QString::fromStdString(info));
    ASSERT_TRUE(size.hasMatch()) << info;
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "not landscape";

    const QImage page = Page(pdf);
    ASSERT_FALSE(page.isNull());
    page.save(QStringLiteral(MV_BINARY_DIR "/eutectic_print.png"));  // for people to look at
    EXPECT_GT(page.width(), page.height());
    // Ink over the page: the frame, curves and texts, in its middle as on its sides.
    const int ink = page.width() * page.height() - CountColourNear(page, qRgb(255, 255, 255), 30);
    EXPECT_GT(ink, page.width() * page.height() / 100);
    EXPECT_TRUE(HasColourNear(page, QRect(page.width() / 3, page.height() / 3, page.width() / 3, page.height() / 3),
                              qRgb(0, 0, 0), 100));

    // A cancelled print dialog prints nothing.
    QFile::remove(FromPath(pdf));
    ASSERT_TRUE(platform::RunReported([&] { d->Imprimer1Click(); }));
    EXPECT_FALSE(Exists(pdf));
}

TEST_F(Output, CopyPutsThePictureOfTheModelOnTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const ClipboardTurn turn(d);
    clipboard->setText(QStringLiteral("before"));
    d->CopierClick();  // no file on show: nothing
    EXPECT_EQ(clipboard->text(), "before");

    Open(kExample);
    d->CopierClick();
    const QImage copied = clipboard->image();
    ASSERT_EQ(copied.size(), QSize(d->Graph->Width, d->Graph->Height));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), d->Graph->Picture.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(d->Graph->Output, 0);
}

TEST_F(Output, AFailedSaveKeepsTheOldFileAndReportsTheError) {
    Open(kExample);
    // A target under a regular file: nothing can be created there.
    WriteFile(folder + "/plain", "a regular file");
    const std::string recent = Recent(Ini(), 0);
    EXPECT_FALSE(SaveAs("plain/a.bin"));
    ASSERT_EQ(seam.Count(Request::ExceptionReport), 1);
    EXPECT_TRUE(seam.Messages()[0].contains(FromPath(folder + "/plain/a.bin"))) << seam.Messages()[0].toStdString();
    EXPECT_EQ(ReadFile(folder + "/plain"), "a regular file");
    EXPECT_EQ(Recent(Ini(), 0), recent);

    // A write that fails on the way (a full disk): the previous file stays whole.
    WriteFile(folder + "/a.bin", "previous text");
    WriteFile(folder + "/a.bmp", "previous picture");
    const OutputFileWriter previous = SetOutputFileWriter([](const std::string&, const std::string&, std::string* e) {
        *e = "No space left on device";
        return false;
    });
    seam.Clear();
    EXPECT_FALSE(SaveAs("a.bin"));
    EXPECT_FALSE(SaveAs("a.bmp"));
    SetOutputFileWriter(previous);
    ASSERT_EQ(seam.Count(Request::ExceptionReport), 2);
    for (const QString& m : seam.Messages()) EXPECT_TRUE(m.contains("No space left on device")) << m.toStdString();
    EXPECT_EQ(ReadFile(folder + "/a.bin"), "previous text");
    EXPECT_EQ(ReadFile(folder + "/a.bmp"), "previous picture");
    EXPECT_EQ(Recent(Ini(), 0), recent);
}

TEST_F(Output, A3DFileOffersPicturesOnlyAndItsMetafileIsBlank) {
    WriteFile(folder + "/s.t3d",
              "<HEAD>\nAg-Cu-Sn\ncalculated\nX K\nAG 107.87\nCU 63.55\nSN 118.71\n400 900\n"
              "<DOMAIN>\nBIPHASE\nLIQUID|FCC_A1\n800\n0.6 0.2 0.2 0.9 0.05 0.05\n0.5 0.2 0.3 0.85 0.05 0.1\n"
              "850\n0.65 0.2 0.15 0.9 0.06 0.04\n0.55 0.2 0.25 0.86 0.06 0.08\n</DOMAIN>\n");
    Open(FromPath(folder + "/s.t3d"));
    EXPECT_EQ(d->DlgSave.Filter, "Image JPEG|*.jpg|Bitmap|*.bmp");
    EXPECT_EQ(d->DlgSave.DefaultExt, "jpg");
    EXPECT_EQ(d->DlgSave.FilterIndex, 1);

    ASSERT_TRUE(SaveAs("s.wmf"));
    const WmfFile file = ParseWmf(ReadFile(folder + "/s.wmf"));
    ASSERT_TRUE(file.ok) << file.error;
    EXPECT_EQ(file.Count(0x0A32), 0);  // no text
    EXPECT_EQ(file.Count(0x0325), 0);  // no line
    EXPECT_EQ(file.Count(0x041B), 1);  // the white ground
}

namespace {

// The box of the pixels of about one colour (null when there are none); pure
// blue also where thin lines have been blended into the white around them.
QRect BoxOf(const QImage& image, QRgb rgb, int tolerance) {
    QRect box;
    const bool blue = rgb == qRgb(0, 0, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool near = blue ? qBlue(p) - std::max(qRed(p), qGreen(p)) > 60
                                   : std::abs(qRed(p) - qRed(rgb)) <= tolerance &&
                                         std::abs(qGreen(p) - qGreen(rgb)) <= tolerance &&
                                         std::abs(qBlue(p) - qBlue(rgb)) <= tolerance;
            if (near) box = box.united(QRect(x, y, 1, 1));
        }
    return box;
}

}  // namespace

// A ternary section through the clipboard, every picture format and the
// printer: each shows the equilateral triangle (its ground in a colour of its
// own here) as the drawing on screen lays it out, the metafile played back by
// another program included.
TEST_F(Output, ATernarySectionKeepsItsTriangleInEveryOutput) {
    Open(QStringLiteral(MV_SOURCE_DIR "/examples/bi_pb_sn_450K.ter"));
    EXPECT_EQ(d->DlgSave.DefaultExt, "ter");
    TDiagramGraph& g = *d->Graph;
    g.Background = 0x00FFFF;  // yellow (blue, green, red from high to low)
    g.AxisColour = 0xFF0000;  // blue: paper has no ground, only the outline
    g.GridOn = false;
    for (SGraph& c : g.DisplayCurves) c.Flags = 0;  // nothing drawn over the ground
    const QRgb yellow = qRgb(255, 255, 0), blue = qRgb(0, 0, 255);
    const double kHalfSqrt3 = std::sqrt(3.0) / 2;
    // The triangle's box in a picture, from its ground or its outline, like
    // `like` within `slack` pixels (JPEG blurs the edges).
    auto expectTriangle = [&](const QImage& image, QRgb colour, const QRect& like, const char* what, int slack = 3) {
        ASSERT_FALSE(image.isNull()) << what;
        const QRect t = BoxOf(image, colour, 40);
        ASSERT_FALSE(t.isNull()) << what;
        EXPECT_NEAR(static_cast<double>(t.height()) / t.width(), kHalfSqrt3, 0.03) << what;
        if (!like.isNull()) {
            EXPECT_NEAR(t.left(), like.left(), slack) << what;
            EXPECT_NEAR(t.top(), like.top(), slack) << what;
            EXPECT_NEAR(t.width(), like.width(), 2 * slack) << what;
            EXPECT_NEAR(t.height(), like.height(), 2 * slack) << what;
        }
    };

    // The clipboard and the bitmap hold the picture of the model.
    const ClipboardTurn turn(d);
    QGuiApplication::clipboard()->clear();
    d->CopierClick();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(g.Width, g.Height));
    expectTriangle(copied, yellow, QRect(), "copy");
    const QRect triangle = BoxOf(copied, yellow, 40);
    // It fills the picture's height but for the titles' and ticks' margins.
    EXPECT_GT(triangle.height(), g.Height / 2);

    ASSERT_TRUE(SaveAs("t.bmp"));
    expectTriangle(QImage(FromPath(folder + "/t.bmp")).convertToFormat(QImage::Format_RGB32), yellow, triangle, "bmp");
    ASSERT_TRUE(SaveAs("t.jpg"));
    expectTriangle(QImage(FromPath(folder + "/t.jpg")).convertToFormat(QImage::Format_RGB32), yellow, triangle, "jpg",
                   6);

    // The metafile: every coordinate it records lies inside its frame, so that
    // a player fits the picture, not what lies beyond it, to its page.
    ASSERT_TRUE(SaveAs("t.wmf"));
    const std::string wmf = ReadFile(folder + "/t.wmf");
    const WmfFile file = ParseWmf(wmf);
    ASSERT_TRUE(file.ok) << file.error;
    const QImage played = RenderWmf(wmf, file.boundsRight, file.boundsBottom);
    ASSERT_FALSE(played.isNull()) << "wmf2gd could not play the metafile";
    played.save(QStringLiteral(MV_BINARY_DIR "/ternary_wmf.png"));  // for people to look at
    EXPECT_NEAR(played.width(), file.boundsRight, 2);
    EXPECT_NEAR(played.height(), file.boundsBottom, 2);
    d->UpdateDrawRect();
    // The metafile is of the drawing area's size; the bitmap of the model's.
    ASSERT_EQ(QSize(file.boundsRight, file.boundsBottom), QSize(g.Width, g.Height));
    expectTriangle(played, yellow, triangle, "wmf");

    // The printed page: the triangle in the landscape page's proportions.
    const QImage page = Page(Print("t.pdf"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    expectTriangle(page, blue, QRect(), "print");
    EXPECT_GT(BoxOf(page, blue, 40).height(), page.height() / 2);
    EXPECT_EQ(g.Output, 0);
    EXPECT_TRUE(seam.Messages().empty());
}

// The save dialog offers the text of the kind on show first, then the
// pictures; each name shows its patterns once in the dialog.
TEST_F(Output, TheSaveFilterFollowsTheKindShown) {
    const struct {
        int mode;
        const char* filter;
        const char* ext;
    } cases[] = {
        {0, "Metafile|*.wmf|Image JPEG|*.jpg|Bitmap|*.bmp", "wmf"},
        {1, "Binary (*.bin)|*.bin|Metafile|*.wmf|Image JPEG|*.jpg|Bitmap|*.bmp", "bin"},
        {2, "Isotherm (*.ter)|*.ter|Metafile|*.wmf|Image JPEG|*.jpg|Bitmap|*.bmp", "ter"},
        {3, "Transition (*.pha)|*.pha|Metafile|*.wmf|Image JPEG|*.jpg|Bitmap|*.bmp", "pha"},
        {4, "Image JPEG|*.jpg|Bitmap|*.bmp", "jpg"},
    };
    for (const auto& c : cases) {
        d->DlgSave.FilterIndex = 3;
        d->SetSaveFilter(c.mode);
        EXPECT_EQ(d->DlgSave.Filter, c.filter) << c.mode;
        EXPECT_EQ(d->DlgSave.DefaultExt, c.ext) << c.mode;
        EXPECT_EQ(d->DlgSave.FilterIndex, 1) << c.mode;
        for (const QString& entry : platform::QtFilterFromVcl(d->DlgSave.Filter).split(";;"))
            EXPECT_EQ(entry.count(QLatin1Char('(')), 1) << entry.toStdString();
    }
    // Any other mode keeps the filter and the extension.
    d->DlgSave.FilterIndex = 2;
    d->SetSaveFilter(9);
    EXPECT_EQ(d->DlgSave.Filter, cases[4].filter);
    EXPECT_EQ(d->DlgSave.DefaultExt, "jpg");
    EXPECT_EQ(d->DlgSave.FilterIndex, 1);
    // A .ter file opened sets its own.
    Open(QStringLiteral(MV_SOURCE_DIR "/examples/bi_pb_sn_450K.ter"));
    EXPECT_EQ(d->DlgSave.Filter, cases[2].filter);
}
