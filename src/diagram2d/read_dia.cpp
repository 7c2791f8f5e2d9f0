// The database index reader (.dia) and the assembly-list hand-off (.asb).
#include "diagram3d/asb_convert.h"
#include "platform/encoding.h"
#include "shell/interf_diagram.h"

bool TDiagram::ReadDiaFile(const QString&) { return false; }

bool TDiagram::ConvertAsbFile(const QString& path) {
    AssemblyOutput.clear();
    AssemblyAccepted.clear();
    auto converter = std::make_unique<TFichier3D>();
    converter->ReportError = [](const std::string& text) {
        platform::MessageDlg(platform::FromPath(text), platform::MsgDlgType::Error, platform::mbOK);
    };
    converter->ConvertAssembly(platform::ToPath(path));
    AssemblyOutput = converter->OutputPath;
    AssemblyAccepted = converter->Accepted;
    return true;
}
