/*
 * Reads a temperature step from a text field and writes it, with an on/off flag, into the cut part
 * of the shared model. The constructor builds the controls, then binds their handlers. The check
 * box and the apply button lead to the same method, so ticking the box also takes up a step typed
 * just before.
 */
#include "diagram3d/UnitCourbeIso.h"

#include "diagram3d/cut3d.h"
#include "diagram3d/ternaire3D.h"
#include "platform/encoding.h"
#include "platform/numbers.h"

#include <QGridLayout>

using namespace platform;

TFormCourbeNiveau::TFormCourbeNiveau() : TForm(QStringLiteral("FormCourbeNiveau")) {
    SetCaption(QStringLiteral("Courbes de niveau"));
    CheckBoxActiver = new TCheckBox(QStringLiteral("CheckBoxActiver"), QStringLiteral("Activer"), this);
    Label1 = new TLabel(QStringLiteral("Label1"), QStringLiteral("Pas :"), this);
    EditPas = new TEdit(QStringLiteral("EditPas"), QString(), this);
    ButtonAppliquer = new TButton(QStringLiteral("ButtonAppliquer"), QStringLiteral("Appliquer"), this);
    ButtonFermer = new TButton(QStringLiteral("ButtonFermer"), QStringLiteral("Fermer"), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(CheckBoxActiver, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(EditPas, 1, 1);
    grid->addWidget(ButtonAppliquer, 2, 0);
    grid->addWidget(ButtonFermer, 2, 1);
    CheckBoxActiver->OnClick = [this] { CheckBoxActiverClick(); };
    ButtonAppliquer->OnClick = [this] { ButtonAppliquerClick(); };
    ButtonFermer->OnClick = [this] { ButtonFermerClick(); };
    OnShow = [this] { FormShow(); };
    FormCreate();
}

void TFormCourbeNiveau::FormCreate() {
    // Above the other windows, a tool window of the main one.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
}

void TFormCourbeNiveau::FormShow() {
    // An empty field gets 50 at show time; a step already typed survives closing and showing the
    // window again.
    if (EditPas->Text().isEmpty()) EditPas->SetText(QStringLiteral("50"));
}

void TFormCourbeNiveau::ApplyIsoLines() {
    const double step = StrToFloat(ToCp1252(EditPas->Text()));
    // A file opened while the window stayed open has a cut part without its
    // range yet.
    if (!TheModel.CutComputed) RebuildCut(TheModel, false);
    PartieCoupe3D& cut = TheModel.Cut;
    // The step is stored even when the lines are off. Switching off changes just the flag and
    // leaves the lines built earlier in the cut part.
    cut.IsoLineStep = step;
    if (CheckBoxActiver->Checked()) {
        BuildIsoLines(cut, step);
        cut.IsoLinesOn = true;
    } else {
        cut.IsoLinesOn = false;
    }
}
