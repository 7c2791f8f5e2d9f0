#pragma once
// The graph-property dialog: periodic table and system list of a database, and
// the property pages of binary diagrams, isothermal sections, phase-transition
// charts and 3D ternaries. One modal dialog whose pages are chosen at each show
// by PropertiesMode.
//
// Code layout: u_table_element.cpp holds the form, the mode switch, OK, Apply,
// Cancel and the pen lists; table_element_layout.cpp builds the six pages;
// table_element_system.cpp the periodic table and system list;
// table_element_binary.cpp and table_element_transition.cpp their pages. The
// isotherm and ternary-3D pages keep their handlers in files of their own.
#include "diagram2d/SUnAuteur.h"
#include "diagram3d/exp_records.h"
#include "platform/vcl.h"

#include <QImage>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TDlgTableElement : public platform::TForm {
    Q_OBJECT
public:
    TDlgTableElement();
    ~TDlgTableElement() override;

    // ---- own members ----
    std::vector<platform::TSpeedButton*> ElementButtons;  // index Z - 1
    std::vector<std::string> SymbolList;                 // the 118 symbols by atomic number
    std::array<int, 118> ElementState{};                 // 0 unavailable, 1 available, 2 selected, 3 incompatible
    // Working copies of the 3D authors (by key, in the model's order) and lines
    // (in the model's order), which the ternary-3D page edits and its commit
    // hands to the model; the page's flags: the background colour box was
    // changed (never cleared), the frame is drawn, mole fractions are shown.
    std::map<std::string, SUnAuteur> WorkAuthors;
    std::vector<std::unique_ptr<ligne4D>> WorkLines;
    bool BackgroundChanged = false;
    bool AxesShown3D = true;
    bool Mole3D = true;
    // Selects the pages of the next show: 0 binary diagram loaded, 1 binary after
    // an OK, 2 database index opened, 3 database system loaded, 4 ternary section
    // or graph file, 5 phase-transition file, 6 3D ternary.
    int PropertiesMode = 0;
    // The system list's entry last confirmed by OK, -1 for none.
    int SelectedSystem = -1;
    bool SystemChanged = false;
    int PageToOpen = 0;
    int Language = 1;

    // ---- the form ----
    platform::TSpeedButton *AppliquerSpeedButton, *ValiderSpeedButton, *AnnulerSpeedButton;
    platform::TPageControl* PageControl1;
    platform::TTabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheetT3D;

    // ---- periodic table and system list ----
    platform::TLabel* LabelSysteme;
    platform::TCheckListBox* PhasesCheckListBox;
    std::array<QImage, 3> ListeCoche;  // check pictures: unchecked, checked, greyed

    // ---- binary page ----
    platform::TLabel *LabelTitre_B, *LabelInfo_B;
    platform::TEdit *TitreEdit, *EditCommentaire;
    platform::TLabel *LbComp1, *LbComp2;
    platform::TSpeedButton* BtEchangeEl;
    platform::TRadioGroup* autoCol_B;
    platform::TGroupBox* GroupBoxSettings_B;
    platform::TPageControl* PageControl_B;
    platform::TTabSheet *TabAxes_B, *TabGrid_B, *TabPoints_B, *TabBackground_B, *TabMono_B, *TabBi_B, *TabTri_B,
        *TabCurves_B;
    platform::TGroupBox *GroupBoxX_B, *GroupBoxY_B;
    platform::TEdit *TitreXEdit, *MinXEdit, *MaxXEdit, *TitreYEdit, *MinYEdit, *MaxYEdit;
    platform::TComboBox *UniteXComboBox, *UniteYComboBox;
    platform::TCheckBox *EchelleXCheckBox, *EchelleYCheckBox;
    platform::TLabel *LabelTitleArrow_B, *LabelUnitArrow_B, *LabelScaleArrow_B, *LabelMinArrow_B, *LabelMaxArrow_B;
    platform::TComboBox *gridVisible_B, *gridStyle_B, *gridThick_B;
    platform::TColorBox* gridColor_B;
    platform::TLabel *LabelGridVisible_B, *LabelGridStyle_B, *LabelGridThick_B, *LabelGridColor_B;
    platform::TButton* Button1;
    // On the hidden inner tabs.
    platform::TCheckBox* CbShowGrille;
    platform::TComboBox* Unit_B;
    platform::TLabel* UnitLabel_B;
    platform::TComboBox *ptName_B, *ptSType_B, *ptSSize_B;
    platform::TColorBox *ptCEdge_B, *ptCFill_B;

    // ---- isotherm page ----
    platform::TLabel *LabelTitre_T, *LabelInfo_T, *unitLabel;
    platform::TEdit *Title1, *Title2;
    platform::TRadioGroup* autoCol;
    platform::TComboBox* unit;
    platform::TGroupBox* GroupBoxSettings_T;
    platform::TPageControl* PageControl_T;
    platform::TTabSheet *TabAxes_T, *TabBackground_T, *TabMono_T, *TabBi_T, *TabTri_T, *TabLines_T, *TabPoints_T,
        *TabCurves_T, *TabGrid_T;
    platform::TComboBox *axesUnit, *axesStyle, *axesThick;
    platform::TColorBox *axesColor, *BackColor;
    platform::TComboBox *monoName, *monoLStyle, *monoLThick;
    platform::TColorBox *monoLColor, *monoFColor;
    platform::TComboBox *biName, *biLStyle, *biLThick, *biTVisible, *biTStyle, *biTThick;
    platform::TColorBox *biLColor, *biTColor, *biFColor;
    platform::TComboBox *triName, *triLStyle, *triLThick;
    platform::TColorBox *triLColor, *triFColor;
    platform::TComboBox *lineName, *lineVisible, *lineStyle, *lineThick;
    platform::TColorBox* lineColor;
    platform::TComboBox *ptName, *ptSType, *ptSSize;
    platform::TGroupBox *GroupBoxSymbol_T, *GroupBoxColor_T;
    platform::TColorBox *ptCEdge, *ptCFill;
    platform::TButton* Button_VisualisationPoints;
    platform::TComboBox *gridVisible, *gridStyle, *gridThick;
    platform::TColorBox* gridColor;

    // ---- transition page ----
    platform::TEdit *EditTitreTransition, *EditCommentTransition, *EditTitreAxeTempTransition;
    platform::TGroupBox *GroupBoxTemp_P, *GroupBoxSettings_P;
    platform::TComboBox* UniteTempTransitionComboBox;
    platform::TPageControl* PageControl3;
    platform::TTabSheet *TabGrid_P, *TabBackground_P, *TabLines_P;
    platform::TComboBox *gridVisibleTrans, *gridStyleTrans, *gridThickTrans;
    platform::TColorBox *gridColorTrans, *BackColorTrans;
    platform::TComboBox *lineNameTrans, *lineVisibleTrans, *lineStyleTrans, *lineThickTrans;
    platform::TColorBox* lineColorTrans;

    // ---- ternary-3D page ----
    platform::TRadioGroup* RadioGroupStyleT3D;
    platform::TGroupBox* GroupBoxManuelT3D;
    platform::TPageControl* PageControlT3D;
    platform::TTabSheet *TabSheetAxesT3D, *TabSheetBackGroungT3D, *TabSheetLinesT3D, *TabSheetPointT3D;
    platform::TComboBox *ComboBoxMoleMasseT3D, *ComboBoxVisibiliteAxesT3D;
    platform::TColorBox* ColorBoxFondT3D;
    platform::TComboBox *ComboBoxNameLignesT3D, *ComboBoxLignesVisiblesT3D, *ComboBoxStyleLignesT3D,
        *ComboBoxLignesEpaisseurT3D, *ComboBoxLigneLissageT3D;
    platform::TColorBox* ColorBoxLignesT3D;
    platform::TComboBox *ComboBoxNamePointT3D, *ComboBoxPointVisibleT3D, *ComboBoxFormePointT3D,
        *ComboBoxTaillePointT3D;
    platform::TColorBox *ColorBoxPointArretesT3D, *ColorBoxPointRemplissageT3D;

    // The modal show. However it ends (a button, the close box), PageToOpen is
    // 0 afterwards, and a show that did not end with OK is undone as Cancel
    // undoes it.
    int ShowModal();

    // ---- form handlers ----
    void FormCreate();
    void FormDestroy();
    void FormShow();  // the mode switch
    void ValiderSpeedButtonClick();
    void AppliquerSpeedButtonClick();
    void AnnulerSpeedButtonClick();

    // ---- periodic table and system list ----
    void DisableAllElements();
    void EnableElement(const std::string& symbol);
    void UnElementClick(platform::TSpeedButton* button);
    void UnElementMouseMove(platform::TSpeedButton* button);
    void PhasesCheckListBoxClick();
    void PhasesCheckListBoxKeyPress(QChar key);
    void MyCheckListBoxDrawItem(platform::TCanvas& canvas, int index, const platform::TRect& rect, bool selected);
    void RebuildSystemName();
    void FilterCompatibleElements();
    void PaintElementStates();
    // The text of the system list's selected entry ("" when none).
    QString SelectedSystemName() const;

    // ---- binary page ----
    void BtEchangeElClick();
    void EchelleXCheckBoxClick();
    void EchelleYCheckBoxClick();
    void UniteXComboBoxChange();
    void UniteYComboBoxChange();
    void autoCol_BClick();
    void UpdateComponentLabels();
    void SetBinaryPageDefaults(bool keepUnits);
    void FillUnitLists();

    // ---- transition page ----
    void UniteTempTransitionComboBoxChange();
    void lineNameTransChange();
    void ApplyTransitionPage();

    // ---- shared ----
    void Button_VisualisationPointsClick();
    void CbPenStyleDrawItem(platform::TCanvas& canvas, int index, const platform::TRect& rect, bool selected);
    void CbPenWidthDrawItem(platform::TCanvas& canvas, int index, const platform::TRect& rect, bool selected);

    // ---- isotherm page ----
    void autoColClick();
    // The picked name's current style into its tab (run when the user picks an
    // entry, not at each key typed into the list's edit).
    void monoNameChange();
    void biNameChange();
    void triNameChange();
    void lineNameChange();
    // The six symbol shapes of ptSType and of the ternary-3D page's shape list.
    void ptSTypeDrawItem(platform::TCanvas& canvas, int index, const platform::TRect& rect, bool selected);
    // The whole page into the 2D model, then a redraw: the preset, axes, grid,
    // background and, unless a sub-triangle is shown, the curve styles, filled
    // domains and symbols. Each step can run on its own.
    void ApplyIsothermPage();
    void ApplyStylePreset();  // sets controls only, for the other steps to read
    void ApplyIsothermAxes();
    void ApplyIsothermGrid();
    void ApplyIsothermBackground();
    void ApplyMonophasicStyle();
    void ApplyBiphasicStyle();
    void ApplyTriphasicStyle();
    void ApplyLineStyle();
    void ApplyPointStyle();

    // ---- ternary-3D page ----
    // The style group: rebuilds the working copies from the model in the chosen
    // style; the manual style shows the settings and fills the name lists.
    void RadioGroupStyleT3DClick();
    // The user's choices: each edits the selected line or author of the working
    // copies (nothing when none is selected) or one of the page's flags.
    void ComboBoxNameLignesT3DChange();
    void ComboBoxLignesVisiblesT3DChange();
    void ComboBoxStyleLignesT3DChange();
    void ComboBoxLignesEpaisseurT3DChange();
    void ColorBoxLignesT3DChange();
    void ComboBoxLigneLissageT3DChange();
    void ComboBoxNamePointT3DChange();
    void ComboBoxFormePointT3DChange();
    void ComboBoxTaillePointT3DChange();
    void ColorBoxPointArretesT3DChange();
    void ColorBoxPointRemplissageT3DChange();
    void ComboBoxPointVisibleT3DChange();
    void PageControlT3DChange();
    void ColorBoxFondT3DChange();
    void ComboBoxVisibiliteAxesT3DChange();
    void ComboBoxMoleMasseT3DChange();
    // OK and Apply in mode 6: the style into the model and the main window,
    // then the working copies into the model.
    void CommitTernary3DPage();

    // Before a load: the store takes what the controls hold, so that what a
    // reader does not write stays as the user left it. After the load: the
    // controls show what the readers and the resets wrote (no handler runs).
    void PullStore();
    void ShowStore();
    // Writes the system name into LabelSysteme and the store.
    void SetLabelSysteme(const QString& name);
    // The grid visibility entries in the dialog's language ("True", "False").
    QStringList GridPair() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    void BuildSystemPages();
    void BuildBinaryPage();
    void BuildIsothermPage();
    void BuildTransitionPage();
    void BuildTernary3DPage();
    void ConnectTernary3DPage();
    // The selected line and author of the working copies, null when none.
    ligne4D* SelectedWorkLine() const;
    SUnAuteur* SelectedWorkAuthor();
    // The three recurring groups of steps of the mode switch.
    void BinarySetUp();
    void IsothermSetUp();
    void SystemSetUp();
    // The pages whose tab shows; every other page's tab hidden and the page disabled.
    void ShowOnlyPages(std::initializer_list<platform::TTabSheet*> shown);
    // Steps 1, 3, 4 and 5 of OK (Apply runs them all; OK also sets the modal result).
    void Confirm(bool closes);
    // Puts back what the show changed of the system choice (see Cancel).
    void UndoShow();
    // The system-list index that OK confirms, with a system picked in the list
    // during a show kept so that Cancel can put it back.
    struct ChoiceAtShow {
        int selected = -1;  // SelectedSystem
        int entry = -1;     // the system list's selected entry
        std::array<int, 118> states{};
        QString label, comp1, comp2;
    } atShow_;
    bool showing_ = false;
};

extern TDlgTableElement* DlgTableElement;

// Builders shared by the pages: a pen-style list ("0" to "4"), a pen-width
// list ("1" to "7"), both owner-drawn.
platform::TComboBox* MakePenStyleList(TDlgTableElement* dlg, const char* name, QWidget* parent);
platform::TComboBox* MakePenWidthList(TDlgTableElement* dlg, const char* name, QWidget* parent);

// Empties a three-entry style group, fills it with the localised style entries
// and selects `index`: the group's click handler always runs, since emptying
// it left no selection.
void RefillStyleGroup(platform::TRadioGroup* group, int index);
