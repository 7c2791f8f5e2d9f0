// System selection: the periodic table of the database's elements and the list
// of its systems. Pushing elements names a system; picking a system pushes its
// elements; every element that no listed system shares with the selection is
// marked incompatible.
#include "dialogs/element_table.h"
#include "dialogs/u_table_element.h"

#include "platform/canvas.h"
#include "platform/encoding.h"
#include "platform/types.h"
#include "platform/utiles.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cctype>

using namespace platform;

namespace {

// Each byte goes through unsigned char because toupper is undefined for negative values, which
// accented cp1252 characters would give where char is signed. "CO" and "Co" compare equal here, so
// neither sorts before the other.
bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
    });
}

bool SameNoCase(const std::string& a, const std::string& b) { return UpperText(a) == UpperText(b); }

// The fields of a system name separated by "-", up to the first missing one.
std::vector<std::string> Fields(const std::string& name) {
    std::vector<std::string> out;
    // Field numbers start at 1 and the loop has no upper bound: only a field containing "RIEN"
    // ends it. "C-Fe" gives "C" and "Fe", then the third lookup stops the loop.
    for (int k = 1;; ++k) {
        std::string f = FieldAt(name, k, "-");
        if (f.find("RIEN") != std::string::npos) break;
        out.push_back(std::move(f));
    }
    return out;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string s;
    // The dash goes before every part but the first, so {"C", "Fe"} becomes "C-Fe" and an empty
    // list gives an empty string.
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? "-" : "") + parts[i];
    return s;
}

void SetCaptionLook(TSpeedButton* b, int color, bool bold) {
    b->SetFontColor(color);
    // The font is changed on a copy and set back, so its family and size survive the switch of
    // weight.
    QFont f = b->font();
    f.setBold(bold);
    b->setFont(f);
}

}  // namespace

// Builds one button for each element row, in row order. Index i in ElementButtons, index i in
// ElementState and tag i + 1 must keep meaning the same element, since the click handler and the
// filter go from one to the other by position alone.
void TDlgTableElement::FormCreate() {
    SymbolList.clear();
    const std::vector<ElementRow>& rows = ElementRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ElementRow& r = rows[i];
        const int z = static_cast<int>(i) + 1;
        SymbolList.push_back(r.Symbol);
        auto* b = new TSpeedButton(QString::fromStdString(r.Symbol), QString::fromStdString(r.Symbol), TabSheet1);
        SetTag(b, z);
        b->SetHint(QString::fromStdString(r.Name) + QStringLiteral(" [") + QString::number(z) + QStringLiteral("]"));
        // A group of its own, with all-up allowed, lets each button be pushed and released without
        // releasing the others.
        b->AllowAllUp = true;
        b->GroupIndex = z;
        b->setCheckable(true);
        // Cells are 30 pixels wide and a 540-pixel table is centred on the sheet. On a sheet 600
        // wide, column 2 lands at 60 + 30 = 90.
        b->setGeometry(r.Column * 30 + (TabSheet1->width() - 540) / 2, r.Row * 30 + 16, 30, 30);
        b->setCursor(Qt::ForbiddenCursor);
        // Without tracking, Qt sends move events only while a mouse button is held.
        b->setMouseTracking(true);
        b->OnClick = [this, b] { UnElementClick(b); };
        b->installEventFilter(this);
        b->setEnabled(false);
        ElementButtons.Raw().push_back(b);
        ElementState[i] = 1;
    }
}

void TDlgTableElement::FormDestroy() {
    SymbolList.clear();
    // Deleting a button also detaches it from its parent sheet, so Qt does not delete it a second
    // time. The list is then cleared so that no dangling pointer stays in it.
    for (TSpeedButton* b : ElementButtons.Raw()) delete b;
    ElementButtons.Raw().clear();
}

// Only watches: the event is handed on to the base class in every case. The parent test keeps out
// speed buttons that sit elsewhere than on the element sheet.
bool TDlgTableElement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (auto* b = qobject_cast<TSpeedButton*>(watched); b && b->parentWidget() == TabSheet1)
            UnElementMouseMove(b);
    }
    return TForm::eventFilter(watched, event);
}

// Puts every element in state 0, unknown to the database. The filter and the list click both skip
// that state, so EnableElement has to be called afterwards for each element that should become
// usable.
void TDlgTableElement::DisableAllElements() {
    for (size_t i = 0; i < ElementButtons.size(); ++i) {
        ElementButtons[i]->setEnabled(false);
        ElementButtons[i]->setCursor(Qt::ForbiddenCursor);
        ElementState[i] = 0;
    }
}

void TDlgTableElement::EnableElement(const std::string& symbol) {
    for (size_t i = 0; i < ElementButtons.size(); ++i) {
        // This match is case-sensitive, unlike the system name comparisons. A symbol without a
        // button changes nothing.
        if (ToCp1252(ElementButtons[i]->Caption()) != symbol) continue;
        ElementButtons[i]->setEnabled(true);
        ElementButtons[i]->setCursor(Qt::PointingHandCursor);
        ElementState[i] = 1;
        return;
    }
}

void TDlgTableElement::UnElementMouseMove(TSpeedButton* button) {
    if (!button->isEnabled()) button->setCursor(Qt::ForbiddenCursor);
}

// Handles a click after the button has taken its new position, so Down() tells whether it was just
// pushed or released. States are 1 for available, 2 for selected and 3 for incompatible.
void TDlgTableElement::UnElementClick(TSpeedButton* button) {
    // A tag of 0 would wrap to a huge index, which the range test below rejects.
    const size_t i = static_cast<size_t>(Tag(button) - 1);
    if (i >= ElementButtons.size()) return;
    if (!button->Down()) {
        SetCaptionLook(button, clBlack, false);
        ElementState[i] = 1;
    } else if (ElementState[i] == 3) {
        button->SetDown(false);  // an incompatible element springs back
    } else {
        SetCaptionLook(button, clBlue, true);
        ElementState[i] = 2;
    }
    // The name is built from the buttons' down positions and the filter works from ElementState,
    // so both must be up to date before these two calls.
    RebuildSystemName();
    FilterCompatibleElements();
}

void TDlgTableElement::RebuildSystemName() {
    SetLabelSysteme(QString());
    std::vector<std::string> pushed;
    for (TSpeedButton* b : ElementButtons)
        if (b->Down()) pushed.push_back(ToCp1252(b->Caption()));
    // Captions are collected in table order, then sorted, so pushing Fe and C in either order
    // gives "C-Fe". A listed system is found only if its own name follows the same alphabetical
    // order.
    std::stable_sort(pushed.begin(), pushed.end(), LessNoCase);
    const size_t n = pushed.size();
    for (int k = 0; k < PhasesCheckListBox->count(); ++k) PhasesCheckListBox->SetChecked(k, false);
    const std::string name = Joined(pushed);
    if (n >= 1) LbComp1->SetCaption(FromCp1252(pushed[0]));
    if (n >= 2) LbComp2->SetCaption(FromCp1252(pushed[1]));
    int match = -1;
    // A single element is never looked up as a system. With two or more, the first entry equal to
    // the whole name wins, so "C-Fe" does not match "C-Cr-Fe".
    if (n >= 2) {
        for (int k = 0; k < PhasesCheckListBox->count() && match < 0; ++k)
            if (SameNoCase(ToCp1252(PhasesCheckListBox->item(k)->text()), name)) match = k;
    }
    if (match < 0) {
        ValiderSpeedButton->setEnabled(false);
        TabSheet3->SetTabVisible(false);
    } else {
        ValiderSpeedButton->setEnabled(true);
        PhasesCheckListBox->SetChecked(match, true);
        PhasesCheckListBox->SetItemIndex(match);
    }
    // The label shows the joined name even when no listed system matches it.
    SetLabelSysteme(FromCp1252(name));
    UpdateComponentLabels();
    if (match >= 0) SetBinaryPageDefaults(false);
}

// Recomputes which elements can still be added. With C and Fe selected and the systems "C-Cr-Fe"
// and "C-Ni" listed, Cr becomes available because its system holds both, while Ni stays
// incompatible.
void TDlgTableElement::FilterCompatibleElements() {
    std::vector<std::string> selected;
    for (size_t i = 0; i < ElementButtons.size(); ++i)
        if (ElementState[i] == 2) selected.push_back(ToCp1252(ElementButtons[i]->Caption()));
    if (selected.empty()) {
        for (int& s : ElementState)
            if (s != 0) s = 1;
        PaintElementStates();
        return;
    }
    // Everything known and unselected is first presumed incompatible; the loop over the systems
    // then lifts that mark where it finds a shared system.
    for (int& s : ElementState)
        if (s != 0 && s != 2) s = 3;
    for (int k = 0; k < PhasesCheckListBox->count(); ++k) {
        const std::vector<std::string> fields = Fields(ToCp1252(PhasesCheckListBox->item(k)->text()));
        size_t found = 0;
        for (const std::string& s : selected)
            if (std::any_of(fields.begin(), fields.end(), [&](const std::string& f) { return SameNoCase(f, s); }))
                ++found;
        // A system counts only if it contains the whole selection, not just part of it.
        if (found != selected.size()) continue;
        for (const std::string& f : fields) {
            for (size_t i = 0; i < ElementButtons.size(); ++i) {
                if (!SameNoCase(ToCp1252(ElementButtons[i]->Caption()), f)) continue;
                // Only state 3 is lifted, so selected elements keep 2 and unknown ones keep 0.
                if (ElementState[i] == 3) ElementState[i] = 1;
                break;
            }
        }
    }
    PaintElementStates();
}

void TDlgTableElement::PaintElementStates() {
    for (size_t i = 0; i < ElementButtons.size(); ++i) {
        TSpeedButton* b = ElementButtons[i];
        switch (ElementState[i]) {
        // The cursor is left alone here, as DisableAllElements set it together with this state.
        case 0:
            b->SetDown(false);
            SetCaptionLook(b, clBlack, false);
            break;
        case 1:
            b->SetDown(false);
            SetCaptionLook(b, clBlack, false);
            b->setCursor(Qt::PointingHandCursor);
            break;
        case 2:
            b->SetDown(true);
            SetCaptionLook(b, clBlue, true);
            b->setCursor(Qt::PointingHandCursor);
            break;
        default:
            b->SetDown(false);
            SetCaptionLook(b, clRed, false);
            b->setCursor(Qt::ForbiddenCursor);
            break;
        }
    }
}

// Returns an empty string when no entry is selected or the index is past the end of the list.
QString TDlgTableElement::SelectedSystemName() const {
    const int i = PhasesCheckListBox->ItemIndex();
    return i >= 0 && i < PhasesCheckListBox->count() ? PhasesCheckListBox->item(i)->text() : QString();
}

// The reverse of RebuildSystemName: the chosen entry is split into fields and the matching buttons
// are pushed. Earlier selections and incompatible marks are wiped first, so nothing of the
// previous system remains.
void TDlgTableElement::PhasesCheckListBoxClick() {
    SetLabelSysteme(QString());
    const int selected = PhasesCheckListBox->ItemIndex();
    for (int k = 0; k < PhasesCheckListBox->count(); ++k) PhasesCheckListBox->SetChecked(k, k == selected);
    for (size_t i = 0; i < ElementButtons.size(); ++i) {
        ElementButtons[i]->SetDown(false);
        SetCaptionLook(ElementButtons[i], clBlack, false);
        if (ElementState[i] != 0) ElementState[i] = 1;
    }
    // With no entry selected the method ends here, leaving the label empty and no element pushed.
    if (selected < 0) return;
    const QString entry = SelectedSystemName();
    const std::vector<std::string> fields = Fields(ToCp1252(entry));
    if (fields.size() >= 1) LbComp1->SetCaption(FromCp1252(fields[0]));
    if (fields.size() >= 2) LbComp2->SetCaption(FromCp1252(fields[1]));
    for (const std::string& f : fields) {
        for (size_t i = 0; i < ElementButtons.size(); ++i) {
            if (!SameNoCase(ToCp1252(ElementButtons[i]->Caption()), f)) continue;
            // An element the database does not know stays as it is: only the
            // index reader changes state 0.
            if (ElementState[i] != 0) {
                ElementButtons[i]->SetDown(true);
                SetCaptionLook(ElementButtons[i], clBlue, true);
                ElementState[i] = 2;
            }
            break;
        }
    }
    BtEchangeEl->SetDown(false);
    SetLabelSysteme(entry);
    UpdateComponentLabels();
    SetBinaryPageDefaults(false);
    ValiderSpeedButton->setEnabled(true);
    // Has to follow the loop above, because the filter takes its selection from the elements now
    // in state 2.
    FilterCompatibleElements();
    PaintElementStates();
}

void TDlgTableElement::PhasesCheckListBoxKeyPress(QChar) { PhasesCheckListBoxClick(); }

void TDlgTableElement::MyCheckListBoxDrawItem(TCanvas& canvas, int index, const TRect& rect, bool) {
    canvas.FillRect(rect);
    // The brush colour is saved and restored around the white strip left of the text, which keeps
    // the row's own fill colour from showing behind the check picture.
    const int brush = canvas.Brush.Color;
    canvas.Brush.Color = clWhite;
    canvas.FillRect(TRect(0, rect.Top, rect.Left, rect.Bottom));
    canvas.Brush.Color = brush;
    const int state = PhasesCheckListBox->State(index);
    // The check state is itself the index of the picture in ListeCoche.
    canvas.Painter().drawImage(QPoint(0, rect.Top), ListeCoche[static_cast<size_t>(state)]);
    if (index >= 0 && index < PhasesCheckListBox->count())
        canvas.TextOut(rect.Left, rect.Top, ToCp1252(PhasesCheckListBox->item(index)->text()));
}
