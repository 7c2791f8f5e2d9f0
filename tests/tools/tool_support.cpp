#include "tools/tool_support.h"

#include "diagram3d/gl_view.h"
#include "platform/application.h"
#include "platform/seam.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"
#include "platform/utiles.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

ToolSession::ToolSession(int& argc, char** argv) {
    // Without a display the tools still run, on the offscreen platform.
    const bool headless = !std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if (headless) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // No view is shown there: the window opens without trying OpenGL, and a
        // 3D picture says itself that it has no context.
        SetPixelFormatProbe([] { return GLStart::Ok; });
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "mvtool-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (const char* made = ::mkdtemp(buf.data())) {
        folder_ = made;
        ::setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
    }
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
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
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
