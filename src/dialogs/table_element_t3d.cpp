// The ternary-3D page of the graph-property dialog: a 3D diagram's style,
// automatic in colour or in black and white, or by hand (each author's and
// line's style, the background, the frame and the composition unit). The page
// edits working copies only; OK and Apply commit them. The copies themselves
// are made by diagram3d/t3d_page_styles.
#include "dialogs/u_table_element.h"

#include "diagram3d/cut3d.h"
#include "diagram3d/gl_view.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/t3d_page_styles.h"
#include "diagram3d/ternaire3D.h"
#include "diagram3d/view3d.h"
#include "platform/encoding.h"
#include "platform/types.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"

using namespace platform;

namespace {

// Index 0 of the "Visible"/"Invisible", "Yes"/"No" and unit lists is the true one.
int FirstIf(bool on) { return on ? 0 : 1; }

// The reverse of FirstIf: true is stored as index 0 and read back as true. A list with nothing
// selected has index -1 and reads as false.
bool FirstChosen(const TComboBox* box) { return box->ItemIndex() == 0; }

// The 3D view's clear colour, which every frame and picture of the view uses.
void SetClearColour(TDiagram& d, float r, float g, float b) {
    // Without a device context the call does nothing.
    if (d.DeviceContext) d.DeviceContext->SetClearColor(r, g, b, 1.0f);
}

void SetClearColour(TDiagram& d, int colour) {
    // Red is in the low byte and blue in the high one. 0xB28759 splits into 0x59, 0x87 and 0xB2,
    // that is 89, 135 and 178, or about 0.35, 0.53 and 0.70 after division by 255.
    SetClearColour(d, (colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f);
}

// The display unit, and the unit tool button as the composition-unit switch
// leaves it: its hint and down state, its image moved only when the unit changes.
void CommitDisplayUnit(TDiagram& d, bool mole) {
    ternaire3D& m = TheModel;
    // Read before SetDisplayUnit overwrites it, since the image step at the end depends on whether
    // the unit really changed.
    const char before = m.DisplayUnit;
    const char after = mole ? 'X' : 'W';
    m.SetDisplayUnit(after);
    TToolButton* b = d.ToolButton3D_MoleMassFraction;
    const bool french = d.Language == 1;
    if (mole)
        b->SetHint(french ? QStringLiteral("Unité : Fraction Molaire") : QStringLiteral("Unit: Mole Fraction"));
    else
        b->SetHint(french ? QStringLiteral("Unité : Fraction Massique") : QStringLiteral("Unit: Mass Fraction"));
    // The button is down for mass fraction and up for mole fraction.
    b->SetDown(!mole);
    // The two unit images are neighbours, mass right after mole. Going from mole to mass moves
    // index 4 to 5; committing mass again must leave it at 5, hence the test.
    if (before != after) SetButtonImage(d, b, b->ImageIndex() + (mole ? -1 : 1));
}

}  // namespace

void TDlgTableElement::ConnectTernary3DPage() {
    RadioGroupStyleT3D->OnClick = [this] { RadioGroupStyleT3DClick(); };
    // Pairs each list with its member handler, so that one loop can connect them all. A new list
    // on this page needs a row here to have its changes noticed.
    const std::pair<TComboBox*, void (TDlgTableElement::*)()> lists[] = {
        {ComboBoxNameLignesT3D, &TDlgTableElement::ComboBoxNameLignesT3DChange},
        {ComboBoxLignesVisiblesT3D, &TDlgTableElement::ComboBoxLignesVisiblesT3DChange},
        {ComboBoxStyleLignesT3D, &TDlgTableElement::ComboBoxStyleLignesT3DChange},
        {ComboBoxLignesEpaisseurT3D, &TDlgTableElement::ComboBoxLignesEpaisseurT3DChange},
        {ComboBoxLigneLissageT3D, &TDlgTableElement::ComboBoxLigneLissageT3DChange},
        {ComboBoxNamePointT3D, &TDlgTableElement::ComboBoxNamePointT3DChange},
        {ComboBoxFormePointT3D, &TDlgTableElement::ComboBoxFormePointT3DChange},
        {ComboBoxTaillePointT3D, &TDlgTableElement::ComboBoxTaillePointT3DChange},
        {ComboBoxPointVisibleT3D, &TDlgTableElement::ComboBoxPointVisibleT3DChange},
        {ComboBoxVisibiliteAxesT3D, &TDlgTableElement::ComboBoxVisibiliteAxesT3DChange},
        {ComboBoxMoleMasseT3D, &TDlgTableElement::ComboBoxMoleMasseT3DChange},
    };
    // The handler is copied into the lambda because the table is local and gone by the time the
    // event fires. The init-capture is also needed because C++17 does not allow a structured
    // binding to be captured directly.
    for (const auto& [list, handler] : lists) list->OnChange = [this, h = handler] { (this->*h)(); };
    const std::pair<TColorBox*, void (TDlgTableElement::*)()> colours[] = {
        {ColorBoxLignesT3D, &TDlgTableElement::ColorBoxLignesT3DChange},
        {ColorBoxPointArretesT3D, &TDlgTableElement::ColorBoxPointArretesT3DChange},
        {ColorBoxPointRemplissageT3D, &TDlgTableElement::ColorBoxPointRemplissageT3DChange},
        {ColorBoxFondT3D, &TDlgTableElement::ColorBoxFondT3DChange},
    };
    for (const auto& [box, handler] : colours) box->OnChange = [this, h = handler] { (this->*h)(); };
    PageControlT3D->OnChange = [this] { PageControlT3DChange(); };
}

// ---- the style group ----

void TDlgTableElement::RadioGroupStyleT3DClick() {
    // Prepares the working copies for the chosen style: 0 is colour, 1 black and white, 2 manual.
    // The model is only read here, through a const reference, so changing style has no effect on
    // it until the commit.
    const int style = RadioGroupStyleT3D->ItemIndex();
    const bool manual = style == 2;
    GroupBoxManuelT3D->setVisible(manual);
    PageControlT3D->setVisible(manual);
    PageControlT3D->setEnabled(manual);
    const ternaire3D& m = TheModel;
    if (style == 0) {
        t3dpage::ColourStyle(m, WorkAuthors, WorkLines);
    } else if (style == 1) {
        t3dpage::BlackAndWhiteStyle(m, WorkAuthors, WorkLines);
    } else if (manual) {
        PageControlT3D->SetActivePage(TabSheetAxesT3D);
        // Without a diagram the axes are taken as hidden. The flag and the list are set together
        // so that a commit with no further change writes back the current setting.
        AxesShown3D = Diagram && Diagram->GetAxesVisible();
        ComboBoxVisibiliteAxesT3D->SetItemIndex(FirstIf(AxesShown3D));
        Mole3D = m.DisplayUnit == 'X';
        ComboBoxMoleMasseT3D->SetItemIndex(FirstIf(Mole3D));
        // The copies must be made before the lists below are filled, because the author labels and
        // the enabled state of both tabs are taken from them. Choosing the manual style again
        // starts over from the model.
        t3dpage::ExactCopies(m, WorkAuthors, WorkLines);
        QStringList labels;
        // Labels are added in the container's iteration order, which SelectedWorkAuthor relies on
        // to turn a list index back into an author.
        for (const auto& entry : WorkAuthors) labels << FromCp1252(entry.second.Label);
        ComboBoxNamePointT3D->SetItems(labels);
        std::vector<std::string> names;
        // Names come from the model while edits go to WorkLines, so both must be in the same
        // order: entry i is taken to be WorkLines[i].
        m.GetLineNames(names);
        QStringList lineNames;
        for (const std::string& n : names) lineNames << FromCp1252(n);
        ComboBoxNameLignesT3D->SetItems(lineNames);
        // A tab with nothing to edit is disabled.
        TabSheetPointT3D->SetEnabled(!WorkAuthors.empty());
        TabSheetLinesT3D->SetEnabled(!WorkLines.empty());
    }
}

// ---- lines ----

ligne4D* TDlgTableElement::SelectedWorkLine() const {
    // The returned pointer is owned by WorkLines and must not be kept once the copies are remade.
    // It is null when no entry is chosen or the index is out of range, and each caller tests for
    // that.
    const int i = ComboBoxNameLignesT3D->ItemIndex();
    return i >= 0 && i < static_cast<int>(WorkLines.size()) ? WorkLines[static_cast<size_t>(i)].get() : nullptr;
}

// Loads the chosen line's style into the controls. With no line chosen, the controls keep what
// they show.
void TDlgTableElement::ComboBoxNameLignesT3DChange() {
    const ligne4D* l = SelectedWorkLine();
    if (!l) return;
    ColorBoxLignesT3D->SetSelected(l->GetColor());
    ComboBoxLignesVisiblesT3D->SetItemIndex(FirstIf(l->IsVisible()));
    // The line's style value needs converting to a list index here, whereas the change handler
    // passes the list index straight to SetStyle.
    ComboBoxStyleLignesT3D->SetItemIndex(t3dpage::StyleIndexOf(l->GetStyle()));
    // Thickness starts at 1 and the list at 0, so a thickness of 3 selects index 2; the change
    // handler adds the 1 back.
    ComboBoxLignesEpaisseurT3D->SetItemIndex(l->GetEpaisseur() - 1);
    ComboBoxLigneLissageT3D->SetItemIndex(FirstIf(l->GetLissage()));
}

void TDlgTableElement::ComboBoxLignesVisiblesT3DChange() {
    if (ligne4D* l = SelectedWorkLine()) l->SetVisible(FirstChosen(ComboBoxLignesVisiblesT3D));
}

void TDlgTableElement::ComboBoxStyleLignesT3DChange() {
    if (ligne4D* l = SelectedWorkLine()) l->SetStyle(ComboBoxStyleLignesT3D->ItemIndex());
}

void TDlgTableElement::ComboBoxLignesEpaisseurT3DChange() {
    if (ligne4D* l = SelectedWorkLine()) l->SetEpaisseur(ComboBoxLignesEpaisseurT3D->ItemIndex() + 1);
}

void TDlgTableElement::ColorBoxLignesT3DChange() {
    if (ligne4D* l = SelectedWorkLine()) l->SetColor(ColorBoxLignesT3D->Selected());
}

void TDlgTableElement::ComboBoxLigneLissageT3DChange() {
    if (ligne4D* l = SelectedWorkLine()) l->SetLissage(FirstChosen(ComboBoxLigneLissageT3D));
}

// ---- authors ----

SUnAuteur* TDlgTableElement::SelectedWorkAuthor() {
    // The position is checked first, since stepping past the end of the container would be
    // undefined. The result points into WorkAuthors, so edits through it change the working copy
    // directly.
    const int i = ComboBoxNamePointT3D->ItemIndex();
    if (i < 0 || i >= static_cast<int>(WorkAuthors.size())) return nullptr;
    return &std::next(WorkAuthors.begin(), i)->second;
}

void TDlgTableElement::ComboBoxNamePointT3DChange() {
    const SUnAuteur* a = SelectedWorkAuthor();
    if (!a) return;
    ComboBoxFormePointT3D->SetItemIndex(a->Symbol);
    // Sizes start at 1: size 4 selects index 3, and the size handler turns index 3 back into 4.
    ComboBoxTaillePointT3D->SetItemIndex(a->Size - 1);
    ColorBoxPointArretesT3D->SetSelected(a->EdgeColor);
    ColorBoxPointRemplissageT3D->SetSelected(a->FillColor);
    ComboBoxPointVisibleT3D->SetItemIndex(FirstIf(a->Shown));
}

void TDlgTableElement::ComboBoxFormePointT3DChange() {
    if (SUnAuteur* a = SelectedWorkAuthor()) a->Symbol = ComboBoxFormePointT3D->ItemIndex();
}

void TDlgTableElement::ComboBoxTaillePointT3DChange() {
    if (SUnAuteur* a = SelectedWorkAuthor()) a->Size = ComboBoxTaillePointT3D->ItemIndex() + 1;
}

void TDlgTableElement::ColorBoxPointArretesT3DChange() {
    if (SUnAuteur* a = SelectedWorkAuthor()) a->EdgeColor = ColorBoxPointArretesT3D->Selected();
}

void TDlgTableElement::ColorBoxPointRemplissageT3DChange() {
    if (SUnAuteur* a = SelectedWorkAuthor()) a->FillColor = ColorBoxPointRemplissageT3D->Selected();
}

void TDlgTableElement::ComboBoxPointVisibleT3DChange() {
    if (SUnAuteur* a = SelectedWorkAuthor()) a->Shown = FirstChosen(ComboBoxPointVisibleT3D);
}

// ---- background, frame, unit ----

void TDlgTableElement::PageControlT3DChange() {
    // The background tab shows the view's current background.
    if (PageControlT3D->ActivePageIndex() == 1 && Diagram)
        ColorBoxFondT3D->SetSelected(Diagram->SpeedButton3D_Couleur->FontColor());
}

// Only notes that a colour was picked; the commit reads the colour itself from the box. Without
// this flag the manual style would overwrite the view's background with whatever the box happens
// to hold.
void TDlgTableElement::ColorBoxFondT3DChange() { BackgroundChanged = true; }

void TDlgTableElement::ComboBoxVisibiliteAxesT3DChange() { AxesShown3D = FirstChosen(ComboBoxVisibiliteAxesT3D); }

void TDlgTableElement::ComboBoxMoleMasseT3DChange() { Mole3D = FirstChosen(ComboBoxMoleMasseT3D); }

// ---- the commit ----

void TDlgTableElement::CommitTernary3DPage() {
    // Writes the page's settings to the view and the model: first what belongs to the chosen
    // style, then the rebuild and the replacement of lines and authors common to all styles.
    if (!Diagram) return;
    TDiagram& d = *Diagram;
    ternaire3D& m = TheModel;
    // The lists are compiled with the animation stopped.
    const bool running = d.Timer_Animation->Enabled();
    d.Timer_Animation->SetEnabled(false);
    switch (RadioGroupStyleT3D->ItemIndex()) {
    case 0:
        m.SetColorMode('U');
        d.MenuItemColMonochr->SetChecked(true);
        // The lists are compiled after the colour mode is set and before the scene is drawn, so
        // that the drawing uses the new mode.
        CompileDomainLists(m);
        SetClearColour(d, 0.35f, 0.53f, 0.7f);
        d.DrawScene();
        // The same colour as the clear colour above, in packed form. The background tab reads the
        // current background from this button, so the two must change together.
        d.SpeedButton3D_Couleur->SetFontColor(0xB28759);
        break;
    case 1:
        m.SetColorMode('G');
        CompileDomainLists(m);
        d.MenuItemColDegradeGris->SetChecked(true);
        SetClearColour(d, 1.0f, 1.0f, 1.0f);
        d.DrawScene();
        d.SpeedButton3D_Couleur->SetFontColor(clWhite);
        break;
    case 2:
        // An untouched background is left as it is, and no redraw is made for it.
        if (BackgroundChanged) {
            const int colour = ColorBoxFondT3D->Selected();
            SetClearColour(d, colour);
            d.DrawScene();
            d.SpeedButton3D_Couleur->SetFontColor(colour);
        }
        d.SetAxesVisible(AxesShown3D);
        CommitDisplayUnit(d, Mole3D);
        break;
    // With no style chosen, the view settings stay as they are, but the steps after the switch
    // still run.
    default:
        break;
    }
    // Runs for every style, after the switch, so the surfaces, lists and cut are rebuilt with the
    // colour mode and display unit just set.
    InvalidateSurfaces(m);
    CompileDomainLists(m);
    RebuildCut(m, true);
    // Styles 0 and 1 also rely on these two calls: the line and author styles prepared when the
    // radio button was clicked reach the model only here.
    m.ReplaceLines(WorkLines);
    m.ReplaceAuthors(WorkAuthors);
    // Restarted only if it was running on entry, so applying the page does not start an animation
    // that was stopped.
    if (running) d.Timer_Animation->SetEnabled(true);
}
