/*
 * Holds the global pointers to the program's forms and controls their lifetime. CreateForms builds
 * the main form, then the others, recording each in g_forms; DestroyForms walks that list
 * backwards and resets the globals. A new form needs its global, a Make call and a reset to null.
 */
#include "shell/forms.h"

#include "Ecran/u_wait.h"
#include "diagram2d/u_dlg_choixSub.h"
#include "diagram2d/u_equilibre.h"
#include "diagram3d/UnitAffichage3D.h"
#include "diagram3d/UnitCourbeIso.h"
#include "diagram3d/UnitEclairage3D.h"
#include "diagram3d/UnitPlanCoupe3D.h"
#include "diagram3d/u_delg_select_lignesT3D.h"
#include "dialogs/u_select_pt_exp.h"
#include "dialogs/u_table_element.h"
#include "shell/interf_about.h"
#include "shell/interf_diagram.h"
#include "shell/interf_liste.h"
#include "shell/u_diag_pref.h"
#include "platform/utiles.h"
#include "platform/seam.h"

TDiagram* Diagram = nullptr;
TDlgTableElement* DlgTableElement = nullptr;
TSplash_dlg* Splash_dlg = nullptr;
TDlgListe* DlgListe = nullptr;
TDlg_wait* Dlg_wait = nullptr;
TDlgSelectPtExp* DlgSelectPtExp = nullptr;
TFormSelectionLigneT3D* FormSelectionLigneT3D = nullptr;
TChoixSubTernaire* ChoixSubTernaire = nullptr;
TDlgDiagPref* DlgDiagPref = nullptr;
TFormAffichage3D* FormAffichage3D = nullptr;
TFormEclairage3D* FormEclairage3D = nullptr;
TFormPlanCoupe3D* FormPlanCoupe3D = nullptr;
TFormCourbeNiveau* FormCourbeNiveau = nullptr;
TForm1* Form1 = nullptr;

namespace {
// Owns the forms, in creation order.
std::vector<QWidget*> g_forms;

template <class T>
void Make(T*& global) {
    // The global is assigned only once the constructor has returned, so a form under construction
    // cannot reach itself through it.
    global = new T();
    g_forms.push_back(global);
}
}  // namespace

void CreateForms(const QStringList& arguments) {
    // Problems of the settings folder and file are shown as plain messages.
    SetSettingsReporter([](const QString& message) { platform::ShowMessage(message); });
    // The main form's creation (FormCreate) reads and writes nothing of the other
    // forms; its FormShow, which does, runs once they all exist.
    Diagram = new TDiagram(arguments);
    // Recorded by hand, as Make only calls constructors without arguments.
    g_forms.push_back(Diagram);
    Make(DlgTableElement);
    Make(Splash_dlg);
    Make(DlgListe);
    Make(Dlg_wait);
    Make(DlgSelectPtExp);
    Make(FormSelectionLigneT3D);
    Make(ChoixSubTernaire);
    Make(DlgDiagPref);
    Make(FormAffichage3D);
    Make(FormEclairage3D);
    Make(FormPlanCoupe3D);
    Make(FormCourbeNiveau);
    Make(Form1);
}

void DestroyForms() {
    // The main form goes last, as the program ends with it.
    for (auto it = g_forms.rbegin(); it != g_forms.rend(); ++it)
        if (*it != Diagram) delete *it;
    // The loop skipped this one, which is first in the list. Deleting a null pointer does nothing,
    // so a call before any CreateForms is harmless.
    delete Diagram;
    // Emptying the list and the globals lets CreateForms build a new set afterwards.
    g_forms.clear();
    Diagram = nullptr;
    DlgTableElement = nullptr;
    Splash_dlg = nullptr;
    DlgListe = nullptr;
    Dlg_wait = nullptr;
    DlgSelectPtExp = nullptr;
    FormSelectionLigneT3D = nullptr;
    ChoixSubTernaire = nullptr;
    DlgDiagPref = nullptr;
    FormAffichage3D = nullptr;
    FormEclairage3D = nullptr;
    FormPlanCoupe3D = nullptr;
    FormCourbeNiveau = nullptr;
    Form1 = nullptr;
}

// Returns a copy of the list, but the pointers in it are valid only until DestroyForms.
std::vector<QWidget*> AllForms() { return g_forms; }
