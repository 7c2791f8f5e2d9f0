// Language files, translation, messages, help and the data-file viewer.
#include "shell/language.h"

#include "dialogs/u_table_element.h"
#include "platform/encoding.h"
#include "platform/exceptions.h"
#include "platform/launch.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"
#include "shell/u_diag_pref.h"
#include "platform/utiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

using namespace platform;

// The resource initialiser of a static library is linked only when called.
static void InitLanguageResources() { Q_INIT_RESOURCE(language); }

namespace {

const char* const kBase = "morvanel";
// The profile functions read at most this many characters of a value.
const size_t kValueLimit = 299;

// The compiled-in resource of that name (names ignore case), or false.
bool ReadResource(const std::string& name, std::string& bytes) {
    static const bool initialised = (InitLanguageResources(), true);
    (void)initialised;
    QFile f(QStringLiteral(":/") + QString::fromStdString(UpperAscii(name)));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = f.readAll();
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return true;
}

bool IsResourcePath(const QString& path) { return path.startsWith(QLatin1String(":/")); }

// The bytes of a language file; a missing file gives none (every key missing).
std::string ReadLanguageText(const QString& file) {
    std::string bytes;
    if (file.isEmpty()) {
        const int language = Diagram ? Diagram->Language : 1;
        ReadResource(ToPath(BuiltInLanguageFile(language).mid(2)), bytes);
    } else if (IsResourcePath(file)) {
        ReadResource(ToPath(file.mid(2)), bytes);
    } else {
        std::ifstream in(ToPath(file), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    return bytes;
}

// The section LANGUE of one language file, read once for many keys, with the
// profile functions' rules: the first entry of a key counts, a value is cut
// at their buffer size, and a stored "x" counts as missing.
class LanguageTable {
public:
    explicit LanguageTable(const QString& file) : entries_(Parse(ReadLanguageText(file))) {}
    bool Find(int key, QString& text) const {
        const auto it = entries_->find(std::to_string(key));
        if (it == entries_->end() || it->second == "x") return false;
        text = FromCp1252(it->second);
        return true;
    }

private:
    using Entries = std::map<std::string, std::string>;
    // The file is read for every table (it may change between two messages),
    // but the entries of the same bytes as last time are not worked out again:
    // a start asks for dozens of messages.
    static std::shared_ptr<const Entries> Parse(std::string bytes) {
        static std::mutex mutex;
        static std::string lastBytes;
        static std::shared_ptr<const Entries> last;
        std::lock_guard<std::mutex> lock(mutex);
        if (last && bytes == lastBytes) return last;
        auto entries = std::make_shared<Entries>();
        for (auto& [key, value] : GetProfileSectionFromText("LANGUE", bytes))
            entries->emplace(LowerAscii(key), value.substr(0, kValueLimit));
        lastBytes = std::move(bytes);
        last = std::move(entries);
        return last;
    }
    std::shared_ptr<const Entries> entries_;
};

// The form library's class name of a control ("TLabel"), without our namespace.
QByteArray VclClassName(const QObject* object) {
    QByteArray name = object->metaObject()->className();
    const int colons = name.lastIndexOf("::");
    return colons < 0 ? name : name.mid(colons + 2);
}

// Gives one component its text by its exact class; other classes keep theirs.
void SetComponentText(QObject* c, const QString& text) {
    const QByteArray cls = VclClassName(c);
    if (cls == "TMenuItem") static_cast<TMenuItem*>(c)->SetCaption(text);
    else if (cls == "TLabel") static_cast<TLabel*>(c)->SetCaption(text);
    else if (cls == "TTabSheet") static_cast<TTabSheet*>(c)->SetCaption(text);
    else if (cls == "TRadioButton") static_cast<TRadioButton*>(c)->SetCaption(text);
    else if (cls == "TCheckBox") static_cast<TCheckBox*>(c)->SetCaption(text);
    else if (cls == "TGroupBox") static_cast<TGroupBox*>(c)->SetCaption(text);
    else if (cls == "TRadioGroup") static_cast<TRadioGroup*>(c)->SetCaption(text);
    else if (cls == "TToolBar") static_cast<TToolBar*>(c)->SetCaption(text);
    else if (cls == "TButton" || cls == "TBitBtn") static_cast<TButton*>(c)->SetCaption(text);
    else if (cls == "TAction") static_cast<TAction*>(c)->SetCaption(text);
    else if (cls == "TToolButton") static_cast<TToolButton*>(c)->SetHint(text);
    else if (cls == "TTrackBar") static_cast<TTrackBar*>(c)->SetHint(text);
    else if (cls == "TSpeedButton") {
        auto* b = static_cast<TSpeedButton*>(c);
        b->SetHint(text);
        // The background-colour button shows a square of its symbol font, whatever the language.
        b->SetCaption(b->objectName() == QLatin1String("SpeedButton3D_Couleur") ? QStringLiteral("n") : text);
    }
}

void Translate(const LanguageTable& table, QWidget* form) {
    if (!form) return;
    QString text;
    if (Tag(form) > 0 && table.Find(Tag(form), text)) form->setWindowTitle(text);
    // Every component the form owns, in ownership order.
    for (QObject* c : form->findChildren<QObject*>()) {
        const int tag = Tag(c);
        if (tag > 0 && table.Find(tag, text)) SetComponentText(c, text);
    }
}

QString g_helpFile;

}  // namespace

bool ExtractLanguageFiles(const std::string& base) {
    std::string texts[2];
    const char* const suffixes[2] = {"_eng", "_fra"};
    for (int i = 0; i < 2; ++i)
        if (!ReadResource(base + suffixes[i], texts[i]))
            throw Exception("Resource " + base + suffixes[i] + " not found");

    std::string folder = TempFolder();
    // An untrusted folder is not written: the compiled-in texts serve instead.
    if (!TempFolderAccessible()) return false;
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    const char* const extensions[2] = {".eng", ".fra"};
    bool written = true;
    for (int i = 0; i < 2; ++i) {
        const std::string path = folder + "/" + base + extensions[i];
        std::string error;
        // A file left short by a crash differs from the texts, so the next
        // start writes it again: no flush to the disk is needed.
        if (!WriteFileUnlessSame(path, texts[i], &error, Durability::Replaceable)) {
            ReportSettingsWriteFailure(path, error);
            written = false;
        }
    }
    return written;
}

QString BuiltInLanguageFile(int language) {
    const std::string name = UpperAscii(std::string(kBase) + (language != 0 ? "_fra" : "_eng"));
    return QStringLiteral(":/") + QString::fromStdString(name);
}

QString MessageText(const QString& languageFile, int n) {
    QString text;
    if (LanguageTable(languageFile).Find(n, text)) return text;
    return QStringLiteral("Message N° %1").arg(n);
}

QString FillMessage(const QString& text, const QStringList& arguments) {
    QString out;
    qsizetype from = 0;
    for (const QString& a : arguments) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0) break;
        out += text.mid(from, at - from) + a;
        from = at + 2;
    }
    return out + text.mid(from);
}

void TranslateForm(const QString& languageFile, QWidget* form) { Translate(LanguageTable(languageFile), form); }

QString ApplicationHelpFile() { return g_helpFile; }

bool UseToolkitLanguage(int language) {
    // One translator for the program's life, installed while the interface is French.
    static QTranslator* french = nullptr;
    if (!QCoreApplication::instance()) return false;
    if (language == 0) {
        if (french) {
            QCoreApplication::removeTranslator(french);
            delete french;
            french = nullptr;
        }
        return true;
    }
    if (french) return true;
    auto* t = new QTranslator;
    if (!t->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Without the toolkit's translations its dialogs stay in English.
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    french = t;
    return true;
}

void TDiagram::ApplyLanguage(int language) {
    if (DlgTableElement) DlgTableElement->BeforeLanguageSwitch();
    LanguageFile = language != 0 ? FrenchLanguageFile : EnglishLanguageFile;
    // No file in the settings folder: the compiled-in texts of that language.
    if (LanguageFile.isEmpty()) LanguageFile = BuiltInLanguageFile(language);
    IniWriteInt("global", "Langue", ToPath(IniPath), language);
    // The toolkit's own texts (file and colour dialogs, their buttons) follow.
    UseToolkitLanguage(language);

    // Every form of the program, from one reading of the file.
    const LanguageTable table(LanguageFile);
    for (QWidget* form : AllForms()) Translate(table, form);

    if (DlgTableElement) {
        DlgTableElement->Language = language;
        DlgTableElement->FillUnitLists();
    }

    if (language == 1) {
        DlgOpenDiag.Filter = QStringLiteral(
            "Tous|*.dia;*.luk;*.gra;*.bin;*.ter;*.pha;*.asb;*.t3d|Base de données (*.dia)|*.dia|Fichier lukas "
            "(*.luk)|*.luk|Fichier sorbex2 (*.gra)|*.gra|Fichier Binaire (*.bin)|*.bin|Fichier Ternaire "
            "(*.ter)|*.ter|Fichier Transition (*.pha)|*.pha|Fichier Ternaire 3D (*.T3D)|*.T3D");
        DlgOpenDiag.Title = QStringLiteral("Ouverture Fichier Morvanel");
    } else {
        DlgOpenDiag.Filter = QStringLiteral(
            "All|*.dia;*.luk;*.gra;*.bin;*.ter;*.pha;*.asb;*.t3d|Database (*.dia)|*.dia|Lukas file "
            "(*.luk)|*.luk|Sorbex2 file (*.gra) |*.gra| Binary File (*.bin)|*.bin|Ternary File "
            "(*.ter)|*.ter|Transition File (*.pha)|*.pha|Ternary 3D File (*.T3D)|*.T3D");
        DlgOpenDiag.Title = QStringLiteral("Open File Morvanel");
    }
    DlgOpenDiag.FilterIndex = 1;
    DlgSave.Title = language == 1 ? QStringLiteral("Enregistrer") : QStringLiteral("Save");
}

void TDiagram::Aide1Click() {
    const QString en = ProgramFolder + QStringLiteral("/Morvanel-en.chm");
    const QString fr = ProgramFolder + QStringLiteral("/Morvanel-fr.chm");
    const bool haveEn = FileExists(ToPath(en));
    const bool haveFr = FileExists(ToPath(fr));
    QString chosen;
    if (Language == 0 && haveEn) chosen = en;
    else if (Language == 1 && haveFr) chosen = fr;
    else if (haveEn) chosen = en;
    else if (haveFr) chosen = fr;
    if (chosen.isEmpty()) {
        MessageDlg(MessageText(LanguageFile, 30005), MsgDlgType::Error, mbOK);
        return;
    }
    g_helpFile = chosen;
    OpenDocument(chosen);
}

void TDiagram::HelpContents1Execute() { Aide1Click(); }

void TDiagram::Voir1Click() { Donnees1->setEnabled(!StatusBar->PanelText(0).isEmpty()); }

void TDiagram::Donnees1Click() {
    // The file goes to the editor as one argument, whatever it holds.
    const QStringList file = {StatusBar->PanelText(0)};
    const QString editor = DlgDiagPref->EditOuvrirTxt->Text();
    if (ShellOpenProgram(editor.trimmed(), file)) return;
    ShowMessage(MessageText(LanguageFile, 31010) + QStringLiteral("\n\"") + editor + QStringLiteral("\"\n") +
                MessageText(LanguageFile, 31011));
    // The default editor's own failure is not reported.
    ShellOpenProgram(QStringLiteral("notepad.exe"), file);
}
