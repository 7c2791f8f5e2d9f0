// The database index reader (.dia) and the assembly-list hand-off (.asb).
#include "diagram2d/dia_reader.h"
#include "diagram3d/asb_convert.h"
#include "dialogs/u_table_element.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "shell/interf_diagram.h"

// Loads a database index into the element table dialog and hands assembly lists to the 3D
// converter. The index is checked and parsed before the dialog or the database fields change, so a
// refused file leaves the previously loaded database in place.
bool TDiagram::ReadDiaFile(const QString& path) {
    const std::string file = platform::ToPath(path);
    if (DatabaseFolder(file).empty()) return false;
    DiaIndex index;
    // The dispatcher has read the whole file into FileLines.
    if (!FileLines || !ParseDiaLines(*FileLines, index)) return false;
    TDlgTableElement* d = DlgTableElement;
    // Disabling everything first keeps elements found only in the previous database from staying
    // enabled.
    d->DisableAllElements();
    for (const std::string& symbol : index.Elements) d->EnableElement(symbol);
    QStringList systems;
    for (const std::string& s : index.Systems) systems << platform::FromCp1252(s);
    d->PhasesCheckListBox->SetItems(systems);
    DatabasePath = path;
    DatabaseLoaded = true;
    return true;
}

bool TDiagram::ConvertAsbFile(const QString& path) {
    AssemblyOutput.clear();
    AssemblyAccepted.clear();
    auto converter = std::make_unique<TFichier3D>();
    converter->ReportError = [](const std::string& text) {
        platform::MessageDlg(platform::FromPath(text), platform::MsgDlgType::Error, platform::mbOK);
    };
    converter->ConvertAssembly(platform::ToPath(path));
    // The results are copied out here because the converter is destroyed on return.
    AssemblyOutput = converter->OutputPath;
    AssemblyAccepted = converter->Accepted.Strings();
    return true;
}
