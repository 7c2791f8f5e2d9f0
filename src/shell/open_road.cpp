// The open road: every file reaches the program through OpenDataFile, which
// calls the load dispatcher LoadDataFile; recent files, drag and drop and the
// database road end there too.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dia_reader.h"
#include "diagram2d/dialog_stores.h"
#include "diagram3d/u_delg_select_lignesT3D.h"
#include "dialogs/u_select_pt_exp.h"
#include "dialogs/u_table_element.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/refusal.h"
#include "shell/interf_diagram.h"
#include "shell/interf_liste.h"
#include "shell/language.h"
#include "shell/u_diag_pref.h"
#include "platform/utiles.h"

using namespace platform;

namespace {

std::string RecentKey(int i) { return Format("F_%02d", i); }

}  // namespace

void TDiagram::Ouvrir1Click() {
    if (ExecuteOpenDialog(DlgOpenDiag, this)) OpenDataFile(DlgOpenDiag.FileName);
}

void TDiagram::OpenDataFile(const QString& path) {
    ExportPath.clear();
    Graph->Reset();
    DatabaseLoaded = false;
    TB_Element->setEnabled(false);
    Systeme1->setEnabled(false);
    TB_Liste->setEnabled(false);
    Pointsexprimentaux1->setEnabled(false);
    MenuLigneT3D->setEnabled(false);

    LoadDataFile(path);

    Dragging = false;
    for (int i = 0; i < 3; ++i) Graph->Mass[i] = MolarMass[i];
    Graph->ComputeTicks();
    Redraw2D();

    if (IsHandOffName(path)) {
        DlgOpenDiag.InitialDir.clear();
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        DlgOpenDiag.FileName = path;
    }

    if (!IsPictureName(path) && !IsHandOffName(path)) AddRecentFile(path);

    ClearRecentMenu();
    BuildRecentMenu();

    if (DatabaseLoaded) TB_ElementClick();
}

void TDiagram::LoadDataFile(const QString& path) {
    // 1. Everything kind-specific off.
    for (QWidget* b : Buttons3D()) b->setEnabled(false);
    DlgDiagPref->RadioGroupMaillage3D_H->setEnabled(false);
    DlgDiagPref->RadioGroupMaillage3D_V->setEnabled(false);
    Trac1->setEnabled(true);
    Voir1->setEnabled(true);
    Affichage->setEnabled(true);
    Timer_Animation->SetEnabled(false);
    for (TToolButton* b : {TB_TER_Equi, TB_TER_Droite, TB_TER_Gauche, TB_TER_Base, TB_TER_Ortho, TB_TER_Sub, TB_TER_XW,
                           TB_TER_NB})
        b->setEnabled(false);
    PopupMenu_FicheTerAutoPopup = false;
    TB_BIN_Base->setEnabled(false);
    TB_BIN_NB->setEnabled(false);
    TB_BIN_XW->setEnabled(false);
    Graph->Percent = false;
    Pointsexprimentaux1->setEnabled(false);
    MenuLigneT3D->setEnabled(false);

    // 2. The property pages back to their defaults, before the reader fills them.
    // Whatever happens below, the dialog then shows what the reader wrote.
    if (DlgTableElement) DlgTableElement->PullStore();
    struct ShowStoreAtEnd {
        ~ShowStoreAtEnd() {
            if (DlgTableElement) DlgTableElement->ShowStore();
        }
    } showStore;
    ResetIsothermPage();
    ResetBinaryPage();
    ResetTransitionPage();

    // 3.
    StatusBar->SetPanelText(0, IsPictureName(path) || IsHandOffName(path) ? QString() : path);

    // 4.
    LastReadResult = false;
    Stability.reset();
    const int kind = FileKindFromName(path);
    // The first 3D file makes the OpenGL view; when OpenGL cannot start (it
    // has said so) the file is refused and 2D files still open.
    if (kind == fkT3d && !CreateView3D()) return;
    Show3DView(kind == fkT3d);
    if (kind == fkUnknown) return;

    // 5. A file that cannot be read raises here; the open is abandoned.
    CurrentKind = kind;
    LineList lines = LoadLines(ToPath(path));
    FileLines->swap(lines);
    TakeFileRefusal();
    if (FileLines->empty()) {
        RefuseFile(kMsgEmptyFile);
        ReportRefusedFile(path);
        return;
    }

    // 6.
    SetSaveFilter(0);
    // Authors belong to the file that listed them: only the 3D reader, whose
    // model holds its own, leaves the points dialog's records of the last 2D
    // file in place; every other kind starts from none, so its curves are not
    // restyled by a previous file's authors.
    if (kind != fkT3d) {
        ClearAuthorRecords(Stores().points);
        FillAuthorList(Stores().points);
    }

    // 7. The reader of the kind, then what its success enables.
    auto copyMasses = [this] {
        for (int i = 0; i < 3; ++i) Graph->Mass[i] = MolarMass[i];
    };
    switch (kind) {
    case fkLuk:
        if (!(LastReadResult = ReadLukFile())) return ReportRefusedFile(path);
        DlgTableElement->PropertiesMode = 0;
        break;
    case fkDia:
        if (!(LastReadResult = ReadDiaFile(path))) return ReportRefusedFile(path);
        DlgTableElement->PropertiesMode = 2;
        TB_Element->setEnabled(true);
        Systeme1->setEnabled(true);
        TB_Liste->setEnabled(true);
        break;
    case fkGra:
        if (!(LastReadResult = ReadGraFile())) return ReportRefusedFile(path);
        copyMasses();
        DlgTableElement->PropertiesMode = 4;
        break;
    case fkBin:
        if (!(LastReadResult = ReadBinFile())) return ReportRefusedFile(path);
        if (StableMarked) RunStabilityRewrite();
        copyMasses();
        DlgTableElement->PropertiesMode = 0;
        SetSaveFilter(1);
        ToolBar4->setVisible(true);
        TB_BIN_Base->setEnabled(true);
        TB_BIN_XW->setEnabled(true);
        break;
    case fkTer:
        if (!(LastReadResult = ReadTerFile())) return ReportRefusedFile(path);
        copyMasses();
        DlgTableElement->PropertiesMode = 4;
        SetSaveFilter(2);
        // The page applies what its controls show: the reader's titles, unit
        // and names first.
        DlgTableElement->ShowStore();
        DlgTableElement->ApplyIsothermPage();
        ToolBar5->setVisible(true);
        PopupMenu_FicheTerAutoPopup = true;
        MaskOff1->setChecked(true);
        break;
    case fkPha:
        if (!(LastReadResult = ReadPhaFile())) return ReportRefusedFile(path);
        DlgTableElement->PropertiesMode = 5;
        SetSaveFilter(3);
        break;
    case fkAsb:
        if (!(LastReadResult = ConvertAsbFile(path))) ReportRefusedFile(path);
        break;
    case fkT3d:
        DlgTableElement->PropertiesMode = 6;
        SetSaveFilter(4);
        OpenT3D();  // sets LastReadResult from its read
        ToolBar5->setVisible(true);
        for (QWidget* b : Buttons3D()) b->setEnabled(true);
        DlgDiagPref->RadioGroupMaillage3D_H->setEnabled(true);
        DlgDiagPref->RadioGroupMaillage3D_V->setEnabled(true);
        Affichage->setEnabled(false);
        Trac1->setEnabled(true);
        break;
    default:
        break;
    }

    // The readers have taken what they need: the bytes a large file keeps
    // for Save as are packed.
    if (LastReadResult && FileLines->WorthPacking()) FileLines->Compact();

    // 9. Tail.
    if (kind == fkDia) {
        Trac1->setEnabled(true);
        Voir1->setEnabled(true);
        for (TMenuItem* m : {Pointsexprimentaux1, MenuLigneT3D, Enregistrer1, Enregistrersous1, Imprimer1, Edition1,
                             Copier, Affichage})
            m->setEnabled(false);
        TB_Enregistrer->setEnabled(false);
        TB_Imprimer->setEnabled(false);
        return;
    }
    for (TMenuItem* m : {Enregistrer1, Enregistrersous1, Imprimer1, Edition1}) m->setEnabled(true);
    TB_Enregistrer->setEnabled(true);
    TB_Imprimer->setEnabled(true);
    if (kind == fkGra && !Graph->IsBinary) Graph->MakeDisplayCopy();
    Trac1->setEnabled(true);
    Copier->setEnabled(true);
    if (Graph->IsBinary) {
        Affichage->setEnabled(true);
        Normal1->SetChecked(true);
        Special1->SetChecked(false);
    } else {
        Affichage->setEnabled(false);
    }
    const int k = FileKindFromName(DlgOpenDiag.FileName);
    if (k != fkUnknown) {
        if (k == fkT3d) {
            Affichage->setEnabled(false);
            Trac1->setEnabled(true);
        }
        DlgSelectPtExp->CheckBoxPointFilaire->setVisible(k == fkT3d);
        FormSelectionLigneT3D->CheckBoxLigneFilaire->setVisible(k == fkT3d);
        if (Graph->IsBinary) {
            Graph->SetAxis(0, false, 0, k == fkPha ? Graph->LastPhaseIndex : 1, 0);
            Graph->SetAxis(1, true, 0, 0, 0);
        }
        DlgTableElement->SetShowGrid(Graph->GridOn);
    }
}

void TDiagram::ReportRefusedFile(const QString& path) {
    FileRefusal why = TakeFileRefusal();
    // Bytes no text file holds (a binary file, or text in UTF-16) say more
    // than whatever the reader missed in them.
    for (const std::string_view line : *FileLines)
        if (line.find('\0') != std::string::npos) {
            why = FileRefusal{kMsgNotText, std::string()};
            break;
        }
    const QString file = QuoteText(path);
    QString text;
    if (why.Message == 0) {
        text = FillMessage(MessageText(LanguageFile, 30200), {file});
    } else {
        const QString reason = FillMessage(MessageText(LanguageFile, why.Message), {FromCp1252(QuoteText(why.Detail))});
        text = FillMessage(MessageText(LanguageFile, 30201), {file, reason});
    }
    platform::MessageBox(text, MessageText(LanguageFile, 30000), MB_ICONERROR);
}

void TDiagram::RecentFileClick(TMenuItem* item) {
    std::string value;
    if (!IniReadString("Historique", RecentKey(Tag(item)), ToPath(IniPath), value)) return;
    const QString path = FromPath(value);
    DlgOpenDiag.FileName = path;
    OpenDataFile(path);
}

void TDiagram::AddRecentFile(const QString& path) {
    // A settings entry is one line: a path holding a line break cannot be one,
    // and the list stays as it was rather than shift around a failed write.
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'))) return;
    const std::string ini = ToPath(IniPath);
    QStringList list;
    for (int i = 0; i < 10; ++i) {
        std::string value;
        if (IniReadString("Historique", RecentKey(i), ini, value)) list << FromPath(value);
    }
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].compare(path, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            break;
        }
    }
    list.prepend(path);
    for (int i = 0; i < list.size() && i < 10; ++i) IniWriteString("Historique", RecentKey(i), ini, ToPath(list[i]));
}

void TDiagram::ClearRecentMenu() {
    for (int i = F_Recents->Count() - 1; i >= 0; --i) F_Recents->Delete(i);
}

void TDiagram::BuildRecentMenu() {
    const std::string ini = ToPath(IniPath);
    for (int i = 0; i < 10; ++i) {
        std::string value;
        if (!IniReadString("Historique", RecentKey(i), ini, value)) continue;
        auto* item = new TMenuItem(QStringLiteral("F_Recents_%1").arg(i), FromPath(value), this);
        SetTag(item, i);
        item->OnClick = [this, item] { RecentFileClick(item); };
        F_Recents->Add(item);
    }
    F_Recents->setEnabled(F_Recents->Count() > 0);
    if (F_Recents->Count() > 0) DlgOpenDiag.InitialDir = F_Recents->Items(0)->Caption();
}

void TDiagram::HandleDropFiles(const QStringList& files) {
    if (files.size() == 1) {
        const QString& path = files.first();
        const QString ext = FromPath(ExtractFileExt(ToPath(path))).toLower();
        static const QString kKnown = QStringLiteral("*.dia;*.luk;*.gra;*.bin;*.ter;*.pha;*.asb;*.t3d");
        if (!ext.isEmpty() && kKnown.contains(ext)) {
            DlgOpenDiag.FileName = path;
            OpenDataFile(path);
        } else {
            MessageDlg(QStringLiteral("L'extension ") + ext + QStringLiteral(" n'est pas supportée."),
                       MsgDlgType::Information, mbOK);
        }
    } else if (files.size() > 1) {
        MessageDlg(QStringLiteral("On ne peut pas ouvrir plusieurs fichiers à la fois."), MsgDlgType::Information,
                   mbOK);
    }
}

bool TDiagram::LoadDatabaseSystem() {
    // The system's folder, each level matched without regard to case; a
    // system name that would leave the database's tree finds no folder.
    const std::string system = ToCp1252(DlgTableElement->SelectedSystemName());
    const std::string database = DatabaseFolder(ToPath(DlgOpenDiag.FileName));
    const std::string folder = database.empty() ? std::string() : SystemFolder(database, system);
    std::vector<std::string> names;
    if (!folder.empty()) {
        for (const char* pattern : {"*.luk", "*.gra", "*.ter"})
            for (const std::string& n : FindFiles(folder, pattern))
                if (FileExists(folder + "/" + n)) names.push_back(n);
    }
    if (names.empty()) {
        platform::MessageBox(MessageText(LanguageFile, 30001), MessageText(LanguageFile, 30000), MB_ICONERROR);
        return false;
    }
    size_t chosen = 0;
    if (names.size() > 1) {
        QStringList items;
        for (const std::string& n : names) items << FromPath(n);
        DlgListe->ListeFichier->SetItems(items);
        DlgListe->ListeFichier->SetItemIndex(0);
        if (DlgListe->ShowModal() != mrOk) return false;
        const int i = DlgListe->ListeFichier->ItemIndex();
        if (i < 0 || i >= static_cast<int>(names.size())) return false;
        chosen = static_cast<size_t>(i);
    }
    LoadDataFile(FromPath(folder + "/" + names[chosen]));
    // A load that stopped (a reader refused the file, an empty file) is no success.
    if (!LastReadResult) return false;

    for (int i = 0; i < 3; ++i) Graph->Mass[i] = MolarMass[i];
    TDlgTableElement* d = DlgTableElement;
    auto number = [](TEdit* e) { return StrToFloat(ToCp1252(e->Text())); };
    // Min before max: the first edit that holds no number is the one reported
    // (the order of a call's arguments is the compiler's).
    if (d->EchelleXCheckBox->Checked()) {
        const double min = number(d->MinXEdit);
        const double max = number(d->MaxXEdit);
        Graph->SetAxis(0, false, min, max, 0);
    } else {
        Graph->SetAxis(0, false, 0, 1, 0);
    }
    if (d->EchelleYCheckBox->Checked()) {
        const double min = number(d->MinYEdit);
        const double max = number(d->MaxYEdit);
        Graph->SetAxis(1, false, min, max, 0);
    } else if (Graph->IsBinary) {
        Graph->SetAxis(1, true, 0, 0, 0);
    } else {
        Graph->SetAxis(1, false, 0, 1, 0);
    }
    // The load's reset emptied these edits: an empty edit leaves what the
    // reader put into the model.
    auto text = [this](int slot, TEdit* e) {
        if (!e->Text().isEmpty()) Graph->SetText(slot, ToCp1252(e->Text()), false);
    };
    text(0, d->TitreEdit);
    text(1, d->EditCommentaire);
    if (Graph->IsBinary) {
        text(2, d->TitreXEdit);
        text(3, d->TitreYEdit);
        Graph->GridOn = d->CbShowGrille->Checked();
        Graph->BaseInverted = d->BtEchangeEl->Down();
        Graph->MoleDisplay = d->UniteXComboBox->ItemIndex() == 0;
        Graph->TemperatureUnit = d->UniteYComboBox->ItemIndex();
    }
    Graph->ComputeTicks();
    Redraw2D();
    return true;
}
