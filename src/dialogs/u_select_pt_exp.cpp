// The experimental-points dialog. For a 3D diagram entry i stands for the
// model's i-th author in key order and the model is edited; for a 2D diagram
// entry i stands for the dialog store's record i.
#include "dialogs/u_select_pt_exp.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram3d/ternaire3D.h"
#include "dialogs/u_table_element.h"
#include "platform/canvas.h"
#include "platform/encoding.h"
#include "platform/file_kinds.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"

using namespace platform;

namespace {
// Sets the geometry in the parent's coordinates and hands back the same pointer with its own type,
// so that a control can be created, placed and stored in its member in one expression.
template <class W>
W* Place(W* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, width, height);
    return w;
}

// Gives null both for the -1 that Selected() returns without a current row and for a row past the
// records, so callers test the pointer and not the range. The store keeps ownership of the record.
SUnAuteur* Record(int i) {
    auto& records = Stores().points.AuthorRecords;
    return i >= 0 && i < static_cast<int>(records.size()) ? records[i].get() : nullptr;
}
}  // namespace

TDlgSelectPtExp::TDlgSelectPtExp() : TForm(QStringLiteral("DlgSelectPtExp")) {
    SetTag(this, 1650);
    SetCaption(QStringLiteral("Visualisation points expérimentaux"));
    // A dialog border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(384, 334);

    Bevel1 = Place(new QFrame(this), 8, 8, 368, 282);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    CheckBox_All = Place(new TCheckBox(QStringLiteral("CheckBox_All"), QStringLiteral("Tout Cocher"), this), 16, 14, 200, 17);
    SetTag(CheckBox_All, 1660);
    CbListAuteur = Place(new TCheckListBox(QStringLiteral("CbListAuteur"), this), 16, 34, 200, 160);
    CbListAuteur->setUniformItemSizes(true);
    CbListAuteur->setStyleSheet(QStringLiteral("QListWidget::item { height: 13px; }"));
    ColorBox = Place(new TColorBox(QStringLiteral("ColorBox"), this), 224, 34, 144, 22);
    CbSymbol = Place(new TComboBox(QStringLiteral("CbSymbol"), this), 224, 64, 60, 22);
    // The six entries carry no text: only their number matters, as the indices 0 to 5 are the
    // symbol values, and the owner draw set next paints each one.
    CbSymbol->SetItems({QString(), QString(), QString(), QString(), QString(), QString()});
    CbSymbol->SetOwnerDraw(16, [this](TCanvas& c, int i, const TRect& r, bool s) { CbSymbolDrawItem(c, i, r, s); });
    LbJournal = Place(new TLabel(QStringLiteral("LbJournal"), QString(), this), 16, 200, 352, 60);
    LbJournal->setWordWrap(true);
    LbJournal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CheckBoxPointFilaire = Place(new TCheckBox(QStringLiteral("CheckBoxPointFilaire"), QStringLiteral("Passer au mode filaire"), this), 16, 266, 300, 17);
    SetTag(CheckBoxPointFilaire, 1610);
    CheckBoxPointFilaire->setChecked(true);

    auto button = [this](const char* name, const QString& caption, int tag, int x) {
        auto* b = Place(new TSpeedButton(QString::fromLatin1(name), caption, this), x, 298, 100, 26);
        SetTag(b, tag);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoRaise(true);
        return b;
    };
    BtValider = button("BtValider", QStringLiteral("Valider"), 1200, 168);
    BtAnnuler = button("BtAnnuler", QStringLiteral("Annuler"), 1201, 276);

    OnShow = [this] { FormShow(); };
    CbListAuteur->OnClick = [this] { CbListAuteurClick(); };
    CbListAuteur->OnClickCheck = [this] { CbListAuteurClickCheck(); };
    // Only the user's clicks: setting the box from code runs nothing.
    connect(CheckBox_All, &QAbstractButton::clicked, this, [this] { CheckBox_AllClick(); });
    ColorBox->OnChange = [this] { ColorBoxSelect(); };
    CbSymbol->OnChange = [this] { CbSymbolSelect(); };
    BtValider->OnClick = [this] { BtValiderClick(); };
    BtAnnuler->OnClick = [this] { BtAnnulerClick(); };
}

// Goes through FormDestroy, so the author records in the shared store are cleared together with
// the dialog.
TDlgSelectPtExp::~TDlgSelectPtExp() { FormDestroy(); }

// Worked out afresh at each call, so the handlers follow the kind of the file now loaded. Without
// a diagram it is false and they work on the store's records.
bool TDlgSelectPtExp::Is3D() const { return Diagram && Diagram->CurrentKind == fkT3d; }

// This is the highlighted row, which is independent of the check marks; -1 means that no author is
// highlighted.
int TDlgSelectPtExp::Selected() const { return CbListAuteur->currentItem() ? CbListAuteur->currentRow() : -1; }

// Each entry comes back unchecked; in the 3D case FormShow then sets the marks from the model.
void TDlgSelectPtExp::ShowStoreList() {
    const PointsStore& store = Stores().points;
    // Noted so that FormShow can tell whether the store's list has changed since this fill.
    shownRevision_ = store.Revision;
    // Clearing and refilling moves the current row; the blocker keeps the list from signalling
    // rows that are about to vanish.
    const QSignalBlocker block(CbListAuteur);
    CbListAuteur->clear();
    for (const std::string& label : store.AuthorList) {
        CbListAuteur->AddItem(FromCp1252(label));
        CbListAuteur->SetChecked(CbListAuteur->count() - 1, false);
    }
    // Qt keeps the current row and the selection apart, so both are cleared before the store's
    // choice is put back.
    CbListAuteur->setCurrentRow(-1);
    CbListAuteur->clearSelection();
    LbJournal->SetCaption(QString());
    // A remembered author may lie outside the new list: with SelectedAuthor 5 and three entries
    // nothing is highlighted and the journal text stays empty.
    if (store.SelectedAuthor >= 0 && store.SelectedAuthor < CbListAuteur->count()) {
        CbListAuteur->setCurrentRow(store.SelectedAuthor);
        LbJournal->SetCaption(FromCp1252(store.Journal));
        ColorBox->SetSelected(store.ColorValue);
        CbSymbol->SetItemIndex(store.SymbolValue);
    }
}

void TDlgSelectPtExp::FormShow() {
    // A load refused before its reader ran changes the file kind but leaves the
    // list of the file before, whose entries would then stand for the other
    // side's authors: the list is refilled from the side the dialog edits.
    if (Stores().points.ListFrom3D != Is3D()) {
        if (Is3D())
            FillAuthorList(TheModel);
        else
            FillAuthorList(Stores().points);
    }
    // With an unchanged revision the list is left alone, so the row and, for a 2D diagram, the
    // marks of the last show are still there.
    if (shownRevision_ != Stores().points.Revision) ShowStoreList();
    // A ternary section's symbols are chosen on the isotherm page only.
    const bool binary = Diagram && Diagram->Graph && Diagram->Graph->IsBinary;
    ColorBox->setVisible(binary);
    CbSymbol->setVisible(binary);
    if (Is3D())
        for (int i = 0; i < CbListAuteur->count(); ++i) {
            // The model is read at each show, so marks that were ticked and then cancelled do not
            // come back. An entry without an author in the model is left unchecked.
            const SUnAuteur* a = TheModel.GetAuthor(i);
            CbListAuteur->SetChecked(i, a && a->Shown);
        }
}

void TDlgSelectPtExp::FormDestroy() { ClearAuthorRecords(Stores().points); }

void TDlgSelectPtExp::CbListAuteurClick() {
    const int i = Selected();
    if (i < 0) return;
    PointsStore& store = Stores().points;
    // Kept in the store and not only in the list, so that ShowStoreList can highlight the same
    // author after a refill.
    store.SelectedAuthor = i;
    if (Is3D()) {
        store.Journal = TheModel.GetAuthorJournal(i);
        // The single colour box stands for the fill colour of a model author but for the edge
        // colour of a store record; ColorBoxSelect writes back to the same field on each side.
        store.ColorValue = TheModel.GetAuthorFillColor(i);
        store.SymbolValue = TheModel.GetAuthorSymbol(i);
    } else {
        const SUnAuteur* r = Record(i);
        if (!r) return;
        store.Journal = r->Reference;
        store.ColorValue = r->EdgeColor;
        store.SymbolValue = r->Symbol;
    }
    LbJournal->SetCaption(FromCp1252(store.Journal));
    ColorBox->SetSelected(store.ColorValue);
    CbSymbol->SetItemIndex(store.SymbolValue);
}

void TDlgSelectPtExp::CbListAuteurClickCheck() {
    if (Is3D()) return;  // the model takes the marks at OK
    // The mark is read from the current row, since the event brings no index with it.
    const int i = Selected();
    if (SUnAuteur* r = Record(i)) r->Shown = CbListAuteur->Checked(i);
}

void TDlgSelectPtExp::CheckBox_AllClick() {
    const bool on = CheckBox_All->Checked();
    for (int i = 0; i < CbListAuteur->count(); ++i) {
        CbListAuteur->SetChecked(i, on);
        // For a 3D diagram only the list changes here, and BtValiderClick hands the marks to the
        // model later.
        if (!Is3D())
            if (SUnAuteur* r = Record(i)) r->Shown = on;
    }
}

void TDlgSelectPtExp::ColorBoxSelect() {
    const int i = Selected();
    // Without a highlighted author the choice goes nowhere: store, model and records stay as they
    // are.
    if (i < 0) return;
    const int color = ColorBox->Selected();
    Stores().points.ColorValue = color;
    // Unlike the 3D check marks, a colour reaches the model or the record at once, without waiting
    // for OK.
    if (Is3D())
        TheModel.SetAuthorFillColor(i, color);
    else if (SUnAuteur* r = Record(i))
        r->EdgeColor = color;
}

void TDlgSelectPtExp::CbSymbolSelect() {
    const int i = Selected();
    const int symbol = CbSymbol->ItemIndex();
    // A negative symbol means that the combo box holds no entry; it must not be written as a
    // symbol value.
    if (i < 0 || symbol < 0) return;
    Stores().points.SymbolValue = symbol;
    if (Is3D())
        TheModel.SetAuthorSymbol(i, symbol);
    else if (SUnAuteur* r = Record(i))
        r->Symbol = symbol;
}

void TDlgSelectPtExp::CbSymbolDrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected) {
    // The drawing is borrowed from the graph-property dialog, so both lists show the same picture
    // for the same index. That dialog must exist whenever this list paints.
    DlgTableElement->ptSTypeDrawItem(canvas, index, rect, selected);
}

void TDlgSelectPtExp::BtValiderClick() {
    SetModalResult(mrOk);
    // A missing diagram or graph counts as binary here, whereas FormShow counts it as not binary.
    // The list rebuild below thus needs a graph that says it is not binary.
    const bool binary = !Diagram || !Diagram->Graph || Diagram->Graph->IsBinary;
    if (!binary) {
        // A ternary section: the isotherm page's point list becomes "All" and
        // the shown authors, each record knowing its place there.
        std::vector<std::string>& names = Stores().table.PtNames;
        names.clear();
        QStringList items{QStringLiteral("All")};
        for (int i = 0; i < CbListAuteur->count(); ++i) {
            SUnAuteur* r = Record(i);
            if (!r) continue;
            r->Shown = CbListAuteur->Checked(i);
            if (r->Shown) {
                names.push_back(r->Label);
                items << FromCp1252(r->Label);
                // Taken after the push, so it counts from 1 and equals the row in the combo box,
                // where "All" holds row 0. With A and C checked and B not, A gets 1, C gets 2 and
                // B gets -1.
                r->ListPosition = static_cast<int>(names.size());
            } else {
                r->ListPosition = -1;
            }
        }
        if (DlgTableElement) {
            // Replacing the entries and going back to "All" would otherwise signal a change of
            // point to the other dialog.
            const QSignalBlocker block(DlgTableElement->ptName);
            DlgTableElement->ptName->SetItems(items);
            DlgTableElement->ptName->SetItemIndex(0);
        }
    } else if (Is3D()) {
        // The 3D marks are passed on in one sweep, the unchecked ones too, so authors hidden by
        // the user are switched off in the model.
        for (int i = 0; i < CbListAuteur->count(); ++i) TheModel.SetAuthorVisible(i, CbListAuteur->Checked(i));
    }
}

void TDlgSelectPtExp::BtAnnulerClick() { SetModalResult(mrCancel); }
