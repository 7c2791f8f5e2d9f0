#pragma once
// The graph-property dialog: periodic table and system list of a database, and
// the property pages of binary diagrams, isothermal sections, phase-transition
// charts and 3D ternaries. One modal dialog whose pages are chosen at each show
// by PropertiesMode, and made when first needed (see TablePart): until then
// the loads' resets and the readers' store are kept and given to them in order.
//
// Code layout: u_table_element.cpp holds the form, the mode switch, OK, Apply,
// Cancel and the pen lists; table_element_layout.cpp builds the six pages;
// table_element_system.cpp the periodic table and system list;
// table_element_binary.cpp and table_element_transition.cpp their pages. The
// isotherm and ternary-3D pages keep their handlers in files of their own.
#include "diagram2d/SUnAuteur.h"
#include "diagram2d/dialog_stores.h"
#include "diagram3d/exp_records.h"
#include "platform/vcl.h"

#include <QImage>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TDlgTableElement;

// The dialog's pages are made the first time anything needs them (a show, or
// any use of one of their controls), not with the form: most sessions never
// open the dialog. A control member reads like the control's pointer and
// makes the pages first.
template <class T>
class TablePart {
public:
    explicit TablePart(TDlgTableElement* owner) : owner_(owner) {}
    // No control, as a null pointer is (`found ? dlg->autoCol : nullptr`).
    TablePart(std::nullptr_t) : owner_(nullptr) {}
    TablePart& operator=(T* control) {
        control_ = control;
        return *this;
    }
    T* get() const;
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    TDlgTableElement* owner_;
    T* control_ = nullptr;
};

// The element buttons (index Z - 1), made with the pages.
class ElementButtonList {
public:
    explicit ElementButtonList(TDlgTableElement* owner) : owner_(owner) {}
    using Buttons = std::vector<platform::TSpeedButton*>;
    const Buttons& all() const;
    Buttons::const_iterator begin() const { return all().begin(); }
    Buttons::const_iterator end() const { return all().end(); }
    size_t size() const { return all().size(); }
    platform::TSpeedButton* operator[](size_t i) const { return all()[i]; }
    // What the pages' builder and the form's end use, without making the pages.
    Buttons& Raw() { return buttons_; }

private:
    TDlgTableElement* owner_;
    Buttons buttons_;
};

class TDlgTableElement : public platform::TForm {
    Q_OBJECT
public:
    template <class T>
    using Part = TablePart<T>;

    TDlgTableElement();
    ~TDlgTableElement() override;

    // Makes the pages and their controls unless they exist, then gives them
    // what the program told the dialog meanwhile (the readers' store, the
    // load resets, the language, the grid check box), in the order it came.
    void EnsurePages();
    bool PagesBuilt() const { return pagesBuilt_; }
    // Before the program's language changes: pages still waiting for the
    // language they were given are made in it now, so that the loads' resets
    // they replay read the texts of that language, as they did when made.
    void BeforeLanguageSwitch();

    // ---- own members ----
    ElementButtonList ElementButtons{this};  // index Z - 1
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
    Part<platform::TSpeedButton> AppliquerSpeedButton{this}, ValiderSpeedButton{this}, AnnulerSpeedButton{this};
    Part<platform::TPageControl> PageControl1{this};
    Part<platform::TTabSheet> TabSheet1{this}, TabSheet2{this}, TabSheet3{this}, TabSheet4{this}, TabSheet5{this},
        TabSheetT3D{this};

    // ---- periodic table and system list ----
    Part<platform::TLabel> LabelSysteme{this};
    Part<platform::TCheckListBox> PhasesCheckListBox{this};
    std::array<QImage, 3> ListeCoche;  // check pictures: unchecked, checked, greyed

    // ---- binary page ----
    Part<platform::TLabel> LabelTitre_B{this}, LabelInfo_B{this};
    Part<platform::TEdit> TitreEdit{this}, EditCommentaire{this};
    Part<platform::TLabel> LbComp1{this}, LbComp2{this};
    Part<platform::TSpeedButton> BtEchangeEl{this};
    Part<platform::TRadioGroup> autoCol_B{this};
    Part<platform::TGroupBox> GroupBoxSettings_B{this};
    Part<platform::TPageControl> PageControl_B{this};
    Part<platform::TTabSheet> TabAxes_B{this}, TabGrid_B{this}, TabPoints_B{this}, TabBackground_B{this},
        TabMono_B{this}, TabBi_B{this}, TabTri_B{this}, TabCurves_B{this};
    Part<platform::TGroupBox> GroupBoxX_B{this}, GroupBoxY_B{this};
    Part<platform::TEdit> TitreXEdit{this}, MinXEdit{this}, MaxXEdit{this}, TitreYEdit{this}, MinYEdit{this},
        MaxYEdit{this};
    Part<platform::TComboBox> UniteXComboBox{this}, UniteYComboBox{this};
    Part<platform::TCheckBox> EchelleXCheckBox{this}, EchelleYCheckBox{this};
    Part<platform::TLabel> LabelTitleArrow_B{this}, LabelUnitArrow_B{this}, LabelScaleArrow_B{this},
        LabelMinArrow_B{this}, LabelMaxArrow_B{this};
    Part<platform::TComboBox> gridVisible_B{this}, gridStyle_B{this}, gridThick_B{this};
    Part<platform::TColorBox> gridColor_B{this};
    Part<platform::TLabel> LabelGridVisible_B{this}, LabelGridStyle_B{this}, LabelGridThick_B{this},
        LabelGridColor_B{this};
    Part<platform::TButton> Button1{this};
    // On the hidden inner tabs.
    Part<platform::TCheckBox> CbShowGrille{this};
    Part<platform::TComboBox> Unit_B{this};
    Part<platform::TLabel> UnitLabel_B{this};
    Part<platform::TComboBox> ptName_B{this}, ptSType_B{this}, ptSSize_B{this};
    Part<platform::TColorBox> ptCEdge_B{this}, ptCFill_B{this};

    // ---- isotherm page ----
    Part<platform::TLabel> LabelTitre_T{this}, LabelInfo_T{this}, unitLabel{this};
    Part<platform::TEdit> Title1{this}, Title2{this};
    Part<platform::TRadioGroup> autoCol{this};
    Part<platform::TComboBox> unit{this};
    Part<platform::TGroupBox> GroupBoxSettings_T{this};
    Part<platform::TPageControl> PageControl_T{this};
    Part<platform::TTabSheet> TabAxes_T{this}, TabBackground_T{this}, TabMono_T{this}, TabBi_T{this}, TabTri_T{this},
        TabLines_T{this}, TabPoints_T{this}, TabCurves_T{this}, TabGrid_T{this};
    Part<platform::TComboBox> axesUnit{this}, axesStyle{this}, axesThick{this};
    Part<platform::TColorBox> axesColor{this}, BackColor{this};
    Part<platform::TComboBox> monoName{this}, monoLStyle{this}, monoLThick{this};
    Part<platform::TColorBox> monoLColor{this}, monoFColor{this};
    Part<platform::TComboBox> biName{this}, biLStyle{this}, biLThick{this}, biTVisible{this}, biTStyle{this},
        biTThick{this};
    Part<platform::TColorBox> biLColor{this}, biTColor{this}, biFColor{this};
    Part<platform::TComboBox> triName{this}, triLStyle{this}, triLThick{this};
    Part<platform::TColorBox> triLColor{this}, triFColor{this};
    Part<platform::TComboBox> lineName{this}, lineVisible{this}, lineStyle{this}, lineThick{this};
    Part<platform::TColorBox> lineColor{this};
    Part<platform::TComboBox> ptName{this}, ptSType{this}, ptSSize{this};
    Part<platform::TGroupBox> GroupBoxSymbol_T{this}, GroupBoxColor_T{this};
    Part<platform::TColorBox> ptCEdge{this}, ptCFill{this};
    Part<platform::TButton> Button_VisualisationPoints{this};
    Part<platform::TComboBox> gridVisible{this}, gridStyle{this}, gridThick{this};
    Part<platform::TColorBox> gridColor{this};

    // ---- transition page ----
    Part<platform::TEdit> EditTitreTransition{this}, EditCommentTransition{this}, EditTitreAxeTempTransition{this};
    Part<platform::TGroupBox> GroupBoxTemp_P{this}, GroupBoxSettings_P{this};
    Part<platform::TComboBox> UniteTempTransitionComboBox{this};
    Part<platform::TPageControl> PageControl3{this};
    Part<platform::TTabSheet> TabGrid_P{this}, TabBackground_P{this}, TabLines_P{this};
    Part<platform::TComboBox> gridVisibleTrans{this}, gridStyleTrans{this}, gridThickTrans{this};
    Part<platform::TColorBox> gridColorTrans{this}, BackColorTrans{this};
    Part<platform::TComboBox> lineNameTrans{this}, lineVisibleTrans{this}, lineStyleTrans{this}, lineThickTrans{this};
    Part<platform::TColorBox> lineColorTrans{this};

    // ---- ternary-3D page ----
    // Its tabs and lists are plain pointers, null until the pages are made:
    // only the page's own handlers use them, once a show or the style group
    // above has made the pages.
    Part<platform::TRadioGroup> RadioGroupStyleT3D{this};
    Part<platform::TGroupBox> GroupBoxManuelT3D{this};
    Part<platform::TPageControl> PageControlT3D{this};
    platform::TTabSheet *TabSheetAxesT3D = nullptr, *TabSheetBackGroungT3D = nullptr, *TabSheetLinesT3D = nullptr,
        *TabSheetPointT3D = nullptr;
    platform::TComboBox *ComboBoxMoleMasseT3D = nullptr, *ComboBoxVisibiliteAxesT3D = nullptr;
    Part<platform::TColorBox> ColorBoxFondT3D{this};
    platform::TComboBox *ComboBoxNameLignesT3D = nullptr, *ComboBoxLignesVisiblesT3D = nullptr,
        *ComboBoxStyleLignesT3D = nullptr, *ComboBoxLignesEpaisseurT3D = nullptr, *ComboBoxLigneLissageT3D = nullptr;
    Part<platform::TColorBox> ColorBoxLignesT3D{this};
    platform::TComboBox *ComboBoxNamePointT3D = nullptr, *ComboBoxPointVisibleT3D = nullptr,
        *ComboBoxFormePointT3D = nullptr, *ComboBoxTaillePointT3D = nullptr;
    Part<platform::TColorBox> ColorBoxPointArretesT3D{this}, ColorBoxPointRemplissageT3D{this};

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
    // The load resets of the pages' controls (the model's and the store's part
    // is the main window's): the isotherm page's texts from `languageFile`, the
    // binary page's grid entries in `language`.
    void ResetIsothermControls(const QString& languageFile);
    void ResetBinaryControls(int language);
    void ResetTransitionControls();
    // The binary page's (hidden) grid check box.
    void SetShowGrid(bool on);
    // The grid visibility entries in the dialog's language ("True", "False").
    QStringList GridPair() const;

    void setVisible(bool visible) override;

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

    // What the program told the dialog before its pages existed: for each kind
    // of call, the number of its last time (0 never) and its values; and what
    // the controls that PullStore reads would hold by now.
    struct Deferred {
        unsigned calls = 0;
        unsigned translateAt = 0, unitListsAt = 0, isoResetAt = 0, binResetAt = 0, transResetAt = 0, showAt = 0,
                 labelAt = 0, gridAt = 0;
        QString translateFile, isoResetFile;
        int binResetLanguage = 0;
        TableElementStore shown;
        QString label;
        bool gridOn = false;
        // Held by LabelSysteme, the three unit lists and the transition page's edits.
        QString heldLabel, heldTitre, heldComment, heldAxeTemp;
        int heldX = 0, heldY = 0, heldTemp = 0;
    };
    Deferred deferred_;
    bool pagesBuilt_ = false;
    void ReplayDeferred();
    void ShowStoreOnPages(const TableElementStore& t);
};

template <class T>
T* TablePart<T>::get() const {
    if (owner_ && !owner_->PagesBuilt()) owner_->EnsurePages();
    return control_;
}

inline const ElementButtonList::Buttons& ElementButtonList::all() const {
    if (!owner_->PagesBuilt()) owner_->EnsurePages();
    return buttons_;
}

extern TDlgTableElement* DlgTableElement;

// Builders shared by the pages: a pen-style list ("0" to "4"), a pen-width
// list ("1" to "7"), both owner-drawn.
platform::TComboBox* MakePenStyleList(TDlgTableElement* dlg, const char* name, QWidget* parent);
platform::TComboBox* MakePenWidthList(TDlgTableElement* dlg, const char* name, QWidget* parent);

// Empties a three-entry style group, fills it with the localised style entries
// and selects `index`: the group's click handler always runs, since emptying
// it left no selection.
void RefillStyleGroup(platform::TRadioGroup* group, int index);
