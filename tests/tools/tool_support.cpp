#include "tools/tool_support.h"

#include "diagram3d/gl_view.h"
#include "dialogs/u_select_pt_exp.h"
#include "diagram3d/view3d.h"
#include "platform/application.h"
#include "platform/seam.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"
#include "shell/client_area.h"
#include "platform/utiles.h"
#include "tools/json.h"
#include "tools/png_writer.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

std::string MakeToolCacheFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mvtool-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* made = ::mkdtemp(buf.data());
    if (!made) return "";
    ::setenv("XDG_CACHE_HOME", made, 1);
    return made;
}

void UseOffscreenWithoutDisplay() {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // No view is shown there: the window opens without trying OpenGL, and a
        // 3D picture says itself that it has no context.
        SetPixelFormatProbe([] { return GLStart::Ok; });
    }
}

bool IsPictureExport(const QString& out) {
    const QString ext = out.section(QLatin1Char('.'), -1).toLower();
    return ext == QLatin1String("bmp") || ext == QLatin1String("jpg") || ext == QLatin1String("wmf");
}

ToolSession::ToolSession(int& argc, char** argv) {
    UseOffscreenWithoutDisplay();
    folder_ = MakeToolCacheFolder();
    app_.reset(new platform::TApplication(argc, argv));
    platform::SetAnswerer([this](platform::Request& r) {
        switch (r.kind) {
        case platform::Request::MessageBox:
        case platform::Request::MessageDlg:
        case platform::Request::ShowMessage:
        case platform::Request::ExceptionReport:
            messages.push_back(r.text);
            break;
        default:
            break;
        }
        return platform::DefaultAnswer(r);
    });
    CreateForms({});
    ::Diagram->FormShow();
}

ToolSession::~ToolSession() {
    DestroyForms();
    platform::SetAnswerer(nullptr);
    app_.reset();
    RemoveFolder();
}

void ToolSession::EndProcess(int code) {
    std::fflush(nullptr);
    RemoveFolder();
    std::_Exit(code);
}

void ToolSession::RemoveFolder() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

TDiagram* ToolSession::Diagram() const { return ::Diagram; }

bool ToolSession::Open(const QString& path) {
    return platform::RunReported([&] {
        ::Diagram->DlgOpenDiag.FileName = path;
        ::Diagram->OpenDataFile(path);
    });
}

DumpSection::DumpSection(int order, DumpSectionFn fn) { DumpSections().emplace_back(order, fn); }

std::vector<std::pair<int, DumpSectionFn>>& DumpSections() {
    static std::vector<std::pair<int, DumpSectionFn>> sections;
    return sections;
}

std::string DumpJson(TDiagram& d, const QString& file, const std::vector<QString>& messages) {
    JsonWriter json;
    json.BeginObject();
    json.Key("file").String(file);
    json.Key("kind").Int(FileKindFromName(file));
    json.Key("loaded").Bool(d.LastReadResult);
    json.Key("lines").Int(static_cast<long long>(d.FileLines ? d.FileLines->size() : 0));
    json.Key("messages").BeginArray();
    for (const QString& m : messages) json.String(m);
    json.EndArray();
    // How much of a large file's bytes the list holds packed.
    json.Key("packed_bytes").Int(static_cast<long long>(d.FileLines ? d.FileLines->PackedBytes() : 0));
    auto sections = DumpSections();
    std::stable_sort(sections.begin(), sections.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& s : sections) s.second(json, d);
    json.EndObject();
    return json.Text();
}

namespace {

// A PNG of the same pixels, written quickly: zlib's fastest level, with a
// palette when one holds every colour.
bool SavePng(const QImage& image, const QString& path) {
    const QImage indexed = WithPalette(image);
    const QImage& picture = indexed.isNull() ? image : indexed;
    if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_RGB32)
        return WritePng(picture, path);
    QImageWriter writer(path, "png");
    writer.setCompression(20);
    return writer.write(picture);
}

}  // namespace

void FitDrawingArea(TDiagram& d, int w, int h, bool view3d, bool exported) {
    // The 3D viewport spans the client area below the cool bar, the 3D export
    // is the part of it above the status bar, and the 2D drawing area stops at
    // the status bar too. The tool bars' rows follow the width and the bars the
    // file shows, so the window is sized until the area is W x H.
    for (int pass = 0; pass < 3; ++pass) {
        d.UpdateDrawRect();
        const int view3dH = d.ClientHeight() - d.CoolBar1->height() - (exported ? d.StatusBar->height() : 0);
        const int areaW = view3d ? d.ClientWidth() : d.DrawRect.Width();
        const int areaH = view3d ? view3dH : d.DrawRect.Height();
        if (areaW == w && areaH == h) break;
        d.resize(w + d.width() - areaW, h + d.height() - areaH);
        // Layouts settle between passes; the window is painted once, at its last size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QCoreApplication::processEvents();
}

int WriteDrawingArea(TDiagram& d, const QString& out, int w, int h) {
    const bool view3d = FileKindFromName(d.DlgOpenDiag.FileName) == fkT3d;
    if (w > 0 && h > 0) {
        FitDrawingArea(d, w, h, view3d, IsPictureExport(out));
        // The model takes the size of the drawing area, as on every resize of the window.
        d.FormResize();
    }
    d.UpdateDrawRect();
    const QString ext = out.section(QLatin1Char('.'), -1).toLower();
    if (IsPictureExport(out)) {
        // File > Save once a picture was exported to OUT.
        const QString previous = d.ExportPath;
        d.ExportPath = out;
        const bool ok = platform::RunReported([&] { d.Enregistrer1Click(); });
        d.ExportPath = previous;
        // The program writes the 3D view's metafile without a picture in it.
        if (view3d && ext == QLatin1String("wmf"))
            std::fprintf(stderr, "render: warning: the 3D view is written as a blank metafile\n");
        return ok ? 0 : 1;
    }
    QImage area;
    if (view3d) {
        area = RenderView3DOffscreen(d);
        if (area.isNull()) std::fprintf(stderr, "render: no OpenGL context for the 3D view (is there a display?)\n");
    } else {
        // The drawing area's pixels where they are, not a copy of them: the
        // canvas outlives the writing, and a copy would hold a second picture.
        const QImage& canvas = d.Canvas();
        const QRect r = d.DrawRect.ToQRect();
        if (!r.isEmpty() && canvas.rect().contains(r) && canvas.depth() % 8 == 0)
            area = QImage(canvas.constScanLine(r.top()) + r.left() * (canvas.depth() / 8), r.width(), r.height(),
                          canvas.bytesPerLine(), canvas.format());
        else
            area = canvas.copy(r);
    }
    if (!(ext == QLatin1String("png") ? SavePng(area, out) : area.save(out))) {
        std::fprintf(stderr, "render: cannot write %s\n", out.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

void ShowEveryAuthor(TDiagram& d, bool wireframe) {
    if (!DlgSelectPtExp) return;
    const platform::Answerer previous = platform::SetAnswerer([&](platform::Request& r) -> int {
        if (r.kind != platform::Request::Modal || r.form != DlgSelectPtExp) return previous ? previous(r) : -1;
        TDlgSelectPtExp& dlg = *DlgSelectPtExp;
        dlg.FormShow();
        dlg.CheckBox_All->setChecked(true);
        dlg.CheckBox_AllClick();
        dlg.CheckBoxPointFilaire->setChecked(wireframe);
        dlg.BtValiderClick();
        return static_cast<int>(platform::mrOk);
    });
    d.Pointsexprimentaux1Click();
    platform::SetAnswerer(previous);
    QCoreApplication::processEvents();
}
