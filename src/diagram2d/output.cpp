// Copy, save, picture export and printing: the diagram on the clipboard, the
// current file's text or a picture (.bmp, .jpg, .wmf) on disk, the diagram on a
// landscape page. Every file goes to disk through WriteOutputFile, so a write
// that fails leaves the previous file as it was and is reported.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/picture_files.h"
#include "diagram2d/wmf_device.h"
#include "Ecran/u_wait.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/encoding.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "shell/interf_diagram.h"
#include "shell/language.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

using namespace platform;

namespace {

// The extension of a file name, lower-cased: ".bmp" of "/a/b.c/x.BMP".
std::string LowerExtension(const QString& name) {
    std::string ext = ExtractFileExt(ToPath(name));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

bool IsTextExtension(const std::string& ext) { return ext == ".bin" || ext == ".ter" || ext == ".pha"; }

// Output back to the screen however the drawing ends.
struct OutputScope {
    TDiagramGraph& graph;
    OutputScope(TDiagramGraph& g, int output) : graph(g) { graph.Output = output; }
    ~OutputScope() { graph.Output = 0; }
};

}  // namespace

void TDiagram::SetSaveFilter(int mode) {
    static const char* const kPictures = "Metafile|*.wmf|Image JPEG|*.jpg|Bitmap|*.bmp";
    QString filter, ext;
    switch (mode) {
    case 0: filter = kPictures; ext = QStringLiteral("wmf"); break;
    case 1: filter = QStringLiteral("Binary (*.bin)|*.bin|") + kPictures; ext = QStringLiteral("bin"); break;
    case 2: filter = QStringLiteral("Isotherm (*.ter)|*.ter|") + kPictures; ext = QStringLiteral("ter"); break;
    case 3: filter = QStringLiteral("Transition (*.pha)|*.pha|") + kPictures; ext = QStringLiteral("pha"); break;
    case 4: filter = QStringLiteral("Image JPEG|*.jpg|Bitmap|*.bmp"); ext = QStringLiteral("jpg"); break;
    default: break;
    }
    if (!filter.isEmpty()) {
        DlgSave.Filter = filter;
        DlgSave.DefaultExt = ext;
    }
    DlgSave.FilterIndex = 1;
}

// The picture of the 2D model for the clipboard and the bitmap exports.
static void RenderForPicture(TDiagramGraph& graph) {
    OutputScope output(graph, 2);
    graph.RenderToBitmap();
}

void TDiagram::CopierClick() {
    const int kind = FileKindFromName(DlgOpenDiag.FileName);
    if (kind == fkUnknown) return;
    QImage image;
    if (kind == fkT3d) {
        image = CaptureView3D();
        if (image.isNull()) throw Exception("The 3D view could not be read");
    } else {
        RenderForPicture(*Graph);
        image = Graph->Picture;
    }
    QGuiApplication::clipboard()->setImage(image);
}

void TDiagram::Enregistrer1Click() {
    RenderForPicture(*Graph);
    if (!ExportPath.isEmpty()) ExportPicture();
    else Enregistrersous1Click();
}

void TDiagram::Enregistrersous1Click() {
    RenderForPicture(*Graph);
    // A cancelled dialog writes nothing and leaves the recent files alone.
    if (!ExecuteSaveDialog(DlgSave, this)) return;
    const QString name = DlgSave.FileName;
    bool written = false;
    // The format is the chosen name's own extension, nothing else in its path.
    if (IsTextExtension(LowerExtension(name))) {
        WriteOutputFile(ToPath(name), JoinLinesCrLf(*FileLines));
        written = true;
        // Writing read every line, which unpacked a large file's bytes.
        if (FileLines->WorthPacking()) FileLines->Compact();
    } else {
        ExportPath = name;
        written = ExportPicture();
    }
    // Only a file that was written enters the recent files; the picture test
    // minds the case of the extension.
    if (written && !name.contains(QLatin1String(".jpg")) && !name.contains(QLatin1String(".wmf")) &&
        !name.contains(QLatin1String(".bmp"))) {
        AddRecentFile(name);
        StatusBar->SetPanelText(0, name);
    }
    ClearRecentMenu();
    BuildRecentMenu();
}

bool TDiagram::ExportPicture() {
    const std::string ext = LowerExtension(ExportPath);
    const std::string path = ToPath(ExportPath);
    const int kind = FileKindFromName(DlgOpenDiag.FileName);
    if (ext == ".bmp" || ext == ".jpg") {
        if (kind == fkUnknown) return false;
        QImage image;
        if (kind == fkT3d) {
            DrawScene();
            image = CaptureView3D();
            if (image.isNull()) throw EWriteError("The 3D view could not be read; \"" + path + "\" is not written");
            if (ext == ".jpg") Graph->Picture = image.convertToFormat(QImage::Format_RGB32);
        } else {
            image = Graph->Picture;  // rendered by the callers
        }
        WriteOutputFile(path, EncodePicture(image, ext));
        return true;
    }
    if (ext == ".wmf") {
        UpdateDrawRect();
        const std::string bytes = RecordMetafile(DrawRect.Width(), DrawRect.Height(), [this](QPainter& painter) {
            TCanvas canvas(painter);
            // A new canvas measures with its default font, 8 points.
            canvas.Font.Size = 8;
            const int m = canvas.TextWidth("01234");
            OutputScope output(*Graph, 2);
            Graph->Draw(canvas, TRect(m, m, DrawRect.Width() - 2 * m, DrawRect.Height() - 2 * m));
        });
        WriteOutputFile(path, bytes);
        return true;
    }
    QString text = MessageText(LanguageFile, 30100);
    text.replace(QLatin1String("%s"), ext.empty() ? ExportPath : FromPath(ext));
    platform::MessageBox(text, MessageText(LanguageFile, 30000), MB_ICONERROR);
    return false;
}

void TDiagram::Imprimer1Click() {
    QPrinter printer(QPrinter::HighResolution);
    if (!ExecutePrintDialog(printer, this)) return;
    {
        WaitScope wait(MessageText(LanguageFile, 20000));
        TApplication::ProcessMessages();
        printer.setDocName(QStringLiteral("Impression Diagram ") +
                           QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        printer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter;
        if (!painter.begin(&printer)) throw EWriteError("Printing could not start");
        {
            TCanvas canvas(painter, printer.resolution());
            const int m = canvas.TextWidth("01234");
            const int w = printer.width(), h = printer.height();
            OutputScope output(*Graph, 1);
            if (Graph->IsBinary) Graph->DrawBinary(canvas, m, m, w - 2 * m, h - 2 * m);
            else Graph->PrintTernary(canvas, TRect(m, m, w - 2 * m, h - 2 * m));
        }
        if (!painter.end()) throw EWriteError("Printing failed");
    }
    Graph->Output = 0;
    Redraw2D();
}
