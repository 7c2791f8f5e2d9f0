/*
 * Turns the entries of a three-page window into the cutting plane held by the shared model.
 * Sliders, radio buttons, check boxes and the two applying buttons lead to ApplyCutPlane, which
 * hands over to one method for the active page. That method writes the points, the side and a Kind
 * letter: T, P or Q for an assisted cut, K for an isopleth, L for a free plane, X with Active
 * false for refused input. The cancel button later reads Kind to decide whether the plane stays
 * active.
 */
#include "diagram3d/UnitPlanCoupe3D.h"

#include "diagram3d/cut3d.h"
#include "diagram3d/ternaire3D.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "platform/seam.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

using namespace platform;

namespace {

const double kPi = 3.14159265358979323846;
const double kRoot3 = 1.7320508075688772;
const char* const kOnASide = "Coupe impossible : plan de coupe sur un binaire";
// The accented letter is written as its two UTF-8 bytes, so these texts must be read with
// fromUtf8.
const char* const kAligned = "Coupe impossible : points align\xC3\xA9s";

// An empty text is 0; any other goes through the platform's conversion, which
// reports a text that is no number.
double Number(const TEdit* e) {
    const QString text = e->Text();
    return text.isEmpty() ? 0.0 : StrToFloat(ToCp1252(text));
}

// Amounts of A, B, C divided by their sum (unless it is 0), as x, y, z.
point3D Composition(const TEdit* a, const TEdit* b, const TEdit* c) {
    point3D p(Number(a), Number(b), Number(c));
    const double sum = p.x + p.y + p.z;
    // Any unit works, as only the ratios count: 1, 1, 2 and 25, 25, 50 both give 0.25, 0.25, 0.5.
    // Three blank edits stay at 0, 0, 0. The z of the result is the share of C, not a height.
    if (sum != 0) p.x /= sum, p.y /= sum, p.z /= sum;
    return p;
}

TEdit* NewEdit(const char* name, QWidget* parent) { return new TEdit(QString::fromLatin1(name), QString(), parent); }
TLabel* NewLabel(const char* name, const QString& caption, QWidget* parent) {
    return new TLabel(QString::fromLatin1(name), caption, parent);
}

// A group "Point n" of three amount edits (and a temperature edit) under
// their column labels.
TGroupBox* PointGroup(int n, const std::vector<TEdit*>& edits, QWidget* parent) {
    auto* g = new TGroupBox(QStringLiteral("GroupBoxPoint%1").arg(n), QStringLiteral("Point %1").arg(n), parent);
    auto* row = new QHBoxLayout(g);
    for (TEdit* e : edits) {
        // The edits arrive as children of the window; from here on the group holds and owns them.
        e->setParent(g);
        row->addWidget(e);
    }
    return g;
}

}  // namespace

// The order matters. Pages are added in the order whose index ApplyCutPlane switches on. Handlers
// are bound after all controls exist and the slider ranges are set, so nothing during construction
// can start a cut on a half-built window. PointEdits and the filter also need every edit to be
// created first.
TFormPlanCoupe3D::TFormPlanCoupe3D() : TForm(QStringLiteral("FormPlanCoupe3D")) {
    SetTag(this, 2645);
    SetCaption(QStringLiteral("Coupes"));
    auto* layout = new QVBoxLayout(this);
    PageControl_planCoupe = new TPageControl(QStringLiteral("PageControl_planCoupe"), this);
    layout->addWidget(PageControl_planCoupe);

    // ---- assisted page ----
    TabSheet_isotherme = new TTabSheet(QStringLiteral("TabSheet_isotherme"), QString::fromUtf8("Coupe Assistée"),
                                       PageControl_planCoupe);
    {
        auto* grid = new QGridLayout(TabSheet_isotherme);
        auto* options = new TGroupBox(QStringLiteral("GroupBoxOptions"), QStringLiteral("Options"), TabSheet_isotherme);
        auto* ov = new QVBoxLayout(options);
        CheckBox_PlanSecant = new TCheckBox(QStringLiteral("CheckBox_PlanSecant"), QString::fromUtf8("Plan sécant"), options);
        CheckBox_Inverser = new TCheckBox(QStringLiteral("CheckBox_Inverser"), QStringLiteral("Inverser"), options);
        ov->addWidget(CheckBox_PlanSecant);
        ov->addWidget(CheckBox_Inverser);
        auto* align = new TGroupBox(QStringLiteral("GroupBoxAlignement"), QStringLiteral("Alignement"), TabSheet_isotherme);
        auto* av = new QHBoxLayout(align);
        RadioButton_AlignA = new TRadioButton(QStringLiteral("RadioButton_AlignA"), QStringLiteral("A"), align);
        RadioButton_AlignB = new TRadioButton(QStringLiteral("RadioButton_AlignB"), QStringLiteral("B"), align);
        RadioButton_AlignC = new TRadioButton(QStringLiteral("RadioButton_AlignC"), QStringLiteral("C"), align);
        RadioButton_AlignZ = new TRadioButton(QStringLiteral("RadioButton_AlignZ"), QStringLiteral("T"), align);
        for (TRadioButton* r : {RadioButton_AlignA, RadioButton_AlignB, RadioButton_AlignC, RadioButton_AlignZ})
            av->addWidget(r);
        TrackBar_Decalage = new TTrackBar(QStringLiteral("TrackBar_Decalage"), TabSheet_isotherme);
        TrackBar_Decalage->setRange(0, 50);
        TrackBar_Rotation = new TTrackBar(QStringLiteral("TrackBar_Rotation"), TabSheet_isotherme);
        TrackBar_Rotation2 = new TTrackBar(QStringLiteral("TrackBar_Rotation2"), TabSheet_isotherme);
        // The 40 steps span 180 degrees, so one step is 4.5 degrees and the ends are -90 and 90.
        for (TTrackBar* t : {TrackBar_Rotation, TrackBar_Rotation2}) t->setRange(-20, 20);
        EditDecalage = NewEdit("EditDecalage", TabSheet_isotherme);
        EditRot1 = NewEdit("EditRot1", TabSheet_isotherme);
        EditRot2 = NewEdit("EditRot2", TabSheet_isotherme);
        grid->addWidget(align, 0, 0, 1, 3);
        grid->addWidget(options, 1, 0, 1, 3);
        // The literal is split after the accented letter because a hex escape takes every hex
        // digit that follows, and the "ca" of the next word would be read as part of it.
        const char* labels[3] = {"D\xC3\xA9" "calage :", "Rotation 1 :", "Rotation 2 :"};
        TTrackBar* bars[3] = {TrackBar_Decalage, TrackBar_Rotation, TrackBar_Rotation2};
        TEdit* edits[3] = {EditDecalage, EditRot1, EditRot2};
        for (int i = 0; i < 3; ++i) {
            grid->addWidget(NewLabel(i == 0 ? "LabelDecalage" : i == 1 ? "LabelRotation1" : "LabelRotation2",
                                     QString::fromUtf8(labels[i]), TabSheet_isotherme),
                            2 + i, 0);
            grid->addWidget(bars[i], 2 + i, 1);
            grid->addWidget(edits[i], 2 + i, 2);
        }
    }
    PageControl_planCoupe->AddPage(TabSheet_isotherme);

    // ---- isopleth page ----
    TabSheet_isoplethe = new TTabSheet(QStringLiteral("TabSheet_isoplethe"), QString::fromUtf8("Isoplèthe"),
                                       PageControl_planCoupe);
    {
        auto* grid = new QGridLayout(TabSheet_isoplethe);
        Label3D_CompoAisop = NewLabel("Label3D_CompoAisop", QStringLiteral("A:"), TabSheet_isoplethe);
        Label3D_CompoBisop = NewLabel("Label3D_CompoBisop", QStringLiteral("B:"), TabSheet_isoplethe);
        Label3D_CompoCisop = NewLabel("Label3D_CompoCisop", QStringLiteral("C:"), TabSheet_isoplethe);
        auto* heads = new QHBoxLayout;
        for (TLabel* l : {Label3D_CompoAisop, Label3D_CompoBisop, Label3D_CompoCisop}) heads->addWidget(l);
        grid->addLayout(heads, 0, 0);
        Edit3D_P1B1isop = NewEdit("Edit3D_P1B1isop", this);
        Edit3D_P1B2isop = NewEdit("Edit3D_P1B2isop", this);
        Edit3D_P1B3isop = NewEdit("Edit3D_P1B3isop", this);
        Edit3D_P2B1isop = NewEdit("Edit3D_P2B1isop", this);
        Edit3D_P2B2isop = NewEdit("Edit3D_P2B2isop", this);
        Edit3D_P2B3isop = NewEdit("Edit3D_P2B3isop", this);
        grid->addWidget(PointGroup(1, {Edit3D_P1B1isop, Edit3D_P1B2isop, Edit3D_P1B3isop}, TabSheet_isoplethe), 1, 0);
        grid->addWidget(PointGroup(2, {Edit3D_P2B1isop, Edit3D_P2B2isop, Edit3D_P2B3isop}, TabSheet_isoplethe), 2, 0);
        auto* options = new TGroupBox(QStringLiteral("GroupBoxOptionsIsoplethe"), QStringLiteral("Options"),
                                      TabSheet_isoplethe);
        auto* ov = new QVBoxLayout(options);
        CheckBox_PlanSecantIsoPlethe =
            new TCheckBox(QStringLiteral("CheckBox_PlanSecantIsoPlethe"), QString::fromUtf8("Plan Sécant"), options);
        CheckBox_InverserIsoPlethe = new TCheckBox(QStringLiteral("CheckBox_InverserIsoPlethe"), QStringLiteral("Inverser"), options);
        ov->addWidget(CheckBox_PlanSecantIsoPlethe);
        ov->addWidget(CheckBox_InverserIsoPlethe);
        grid->addWidget(options, 3, 0);
    }
    PageControl_planCoupe->AddPage(TabSheet_isoplethe);

    // ---- free page ----
    TabSheet_libre = new TTabSheet(QStringLiteral("TabSheet_libre"), QStringLiteral("Libre"), PageControl_planCoupe);
    {
        auto* grid = new QGridLayout(TabSheet_libre);
        Label3D_CompoAlib = NewLabel("Label3D_CompoAlib", QStringLiteral("A:"), TabSheet_libre);
        Label3D_CompoBlib = NewLabel("Label3D_CompoBlib", QStringLiteral("B:"), TabSheet_libre);
        Label3D_CompoClib = NewLabel("Label3D_CompoClib", QStringLiteral("C:"), TabSheet_libre);
        Label3D_Tlib = NewLabel("Label3D_Tlib", QStringLiteral("T:"), TabSheet_libre);
        auto* heads = new QHBoxLayout;
        for (TLabel* l : {Label3D_CompoAlib, Label3D_CompoBlib, Label3D_CompoClib, Label3D_Tlib}) heads->addWidget(l);
        grid->addLayout(heads, 0, 0);
        // Addresses of the members, so that the loop can create each edit and store it in its own
        // field; i = 1, j = 2 creates Edit3D_P2B3lib. The fourth column is the temperature.
        TEdit** rows[3][4] = {{&Edit3D_P1B1lib, &Edit3D_P1B2lib, &Edit3D_P1B3lib, &Edit3D_Z1lib},
                              {&Edit3D_P2B1lib, &Edit3D_P2B2lib, &Edit3D_P2B3lib, &Edit3D_Z2lib},
                              {&Edit3D_P3B1lib, &Edit3D_P3B2lib, &Edit3D_P3B3lib, &Edit3D_Z3lib}};
        for (int i = 0; i < 3; ++i) {
            std::vector<TEdit*> edits;
            for (int j = 0; j < 4; ++j) {
                const QString name = j < 3 ? QStringLiteral("Edit3D_P%1B%2lib").arg(i + 1).arg(j + 1)
                                           : QStringLiteral("Edit3D_Z%1lib").arg(i + 1);
                *rows[i][j] = new TEdit(name, QString(), this);
                edits.push_back(*rows[i][j]);
            }
            grid->addWidget(PointGroup(i + 1, edits, TabSheet_libre), 1 + i, 0);
        }
        auto* options =
            new TGroupBox(QStringLiteral("GroupBoxOptionsLibre"), QStringLiteral("Options"), TabSheet_libre);
        auto* ov = new QVBoxLayout(options);
        CheckBox_PlanSecantLibre =
            new TCheckBox(QStringLiteral("CheckBox_PlanSecantLibre"), QString::fromUtf8("Plan Sécant"), options);
        CheckBox_InverserLibre = new TCheckBox(QStringLiteral("CheckBox_InverserLibre"), QStringLiteral("Inverser"), options);
        ov->addWidget(CheckBox_PlanSecantLibre);
        ov->addWidget(CheckBox_InverserLibre);
        grid->addWidget(options, 4, 0);
    }
    PageControl_planCoupe->AddPage(TabSheet_libre);

    // ---- buttons ----
    auto* buttons = new QHBoxLayout;
    BitBtnValider = new TBitBtn(QStringLiteral("BitBtnValider"), QStringLiteral("&Valider"), this);
    BitBtnAppliquer = new TBitBtn(QStringLiteral("BitBtnAppliquer"), QStringLiteral("&Appliquer"), this);
    BitBtnAnnuler = new TBitBtn(QStringLiteral("BitBtnAnnuler"), QStringLiteral("&Annuler"), this);
    SetTag(BitBtnValider, 1200);
    SetTag(BitBtnAppliquer, 1202);
    SetTag(BitBtnAnnuler, 1201);
    BitBtnValider->SetKind(platform::TButtonKind::OK);
    BitBtnAnnuler->SetKind(platform::TButtonKind::Cancel);
    for (TBitBtn* b : {BitBtnValider, BitBtnAppliquer, BitBtnAnnuler}) {
        // Having the focus must not turn a button into the one that Enter presses.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    BitBtnValider->OnClick = [this] { BitBtnValiderClick(); };
    BitBtnAppliquer->OnClick = [this] { BitBtnAppliquerClick(); };
    BitBtnAnnuler->OnClick = [this] { BitBtnAnnulerClick(); };
    TrackBar_Decalage->OnChange = [this] { TrackBar_DecalageChange(); };
    TrackBar_Rotation->OnChange = [this] { TrackBar_RotationChange(); };
    TrackBar_Rotation2->OnChange = [this] { TrackBar_Rotation2Change(); };
    RadioButton_AlignA->OnClick = [this] { RadioButton_AlignAClick(); };
    RadioButton_AlignB->OnClick = [this] { RadioButton_AlignBClick(); };
    RadioButton_AlignC->OnClick = [this] { RadioButton_AlignCClick(); };
    RadioButton_AlignZ->OnClick = [this] { RadioButton_AlignZClick(); };
    CheckBox_PlanSecant->OnClick = [this] { CheckBox_PlanSecantClick(); };
    CheckBox_Inverser->OnClick = [this] { CheckBox_InverserClick(); };
    CheckBox_PlanSecantIsoPlethe->OnClick = [this] { CheckBox_PlanSecantIsoPletheClick(); };
    CheckBox_InverserIsoPlethe->OnClick = [this] { CheckBox_InverserIsoPletheClick(); };
    CheckBox_PlanSecantLibre->OnClick = [this] { CheckBox_PlanSecantLibreClick(); };
    CheckBox_InverserLibre->OnClick = [this] { CheckBox_InverserLibreClick(); };
    // The offset and rotation edits are left out: the filter drops a minus sign, which a negative
    // rotation needs.
    for (TEdit* e : PointEdits()) e->installEventFilter(this);
    OnShow = [this] { FormShow(); };
    FormCreate();
}

// The character filter and the clearing in FormShow both go through this list, so a point edit
// missing from it would be neither filtered nor emptied.
std::vector<TEdit*> TFormPlanCoupe3D::PointEdits() const {
    return {Edit3D_P1B1isop, Edit3D_P1B2isop, Edit3D_P1B3isop, Edit3D_P2B1isop, Edit3D_P2B2isop, Edit3D_P2B3isop,
            Edit3D_P1B1lib,  Edit3D_P1B2lib,  Edit3D_P1B3lib,  Edit3D_Z1lib,    Edit3D_P2B1lib,  Edit3D_P2B2lib,
            Edit3D_P2B3lib,  Edit3D_Z2lib,    Edit3D_P3B1lib,  Edit3D_P3B2lib,  Edit3D_P3B3lib,  Edit3D_Z3lib};
}

void TFormPlanCoupe3D::FormCreate() {
    // Above the other windows; no system menu and no close box, so that
    // Valider or Annuler close it.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// Runs at each showing and again after a refused Valider. The assisted page keeps its values, as
// its defaults are set only where nothing is chosen or typed, while the point edits are emptied
// each time and their captions follow the component names of the current model.
void TFormPlanCoupe3D::FormShow() {
    const ternaire3D& m = TheModel;
    if (!RadioButton_AlignA->Checked() && !RadioButton_AlignB->Checked() && !RadioButton_AlignC->Checked() &&
        !RadioButton_AlignZ->Checked())
        RadioButton_AlignZ->SetChecked(true);
    if (EditDecalage->Text().isEmpty()) {
        EditDecalage->SetText(QString::fromStdString(FloatToStr(m.Tmax)));
        // The alignment is already chosen at this point, and the rotation edits may still be blank
        // because Number reads blank as 0. The first showing thus applies an untilted plane at the
        // highest temperature.
        ApplyCutPlane();
    }
    if (EditRot1->Text().isEmpty()) EditRot1->SetText(QStringLiteral("0"));
    if (EditRot2->Text().isEmpty()) EditRot2->SetText(QStringLiteral("0"));
    const QString a = FromCp1252(m.NameA), b = FromCp1252(m.NameB), c = FromCp1252(m.NameC);
    RadioButton_AlignA->SetCaption(a);
    RadioButton_AlignB->SetCaption(b);
    RadioButton_AlignC->SetCaption(c);
    for (TEdit* e : PointEdits()) e->SetText(QString());
    Label3D_CompoAisop->SetCaption(a + ":");
    Label3D_CompoBisop->SetCaption(b + ":");
    Label3D_CompoCisop->SetCaption(c + ":");
    Label3D_CompoAlib->SetCaption(a + ":");
    Label3D_CompoBlib->SetCaption(b + ":");
    Label3D_CompoClib->SetCaption(c + ":");
}

void TFormPlanCoupe3D::FormKeyPress(QChar& key) {
    // isDigit also accepts the digits of other scripts; the bound of 128 leaves just 0 to 9.
    if (key.isDigit() && key.unicode() < 128) return;
    switch (key.unicode()) {
    case '.':
    case '\b':
    case '\t':
    case '%':
    case '\'': return;
    case ',': key = QLatin1Char('.'); return;
    default: key = QChar(); return;
    }
}

bool TFormPlanCoupe3D::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return TForm::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* edit = qobject_cast<TEdit*>(watched);
    // Keys that type nothing (arrows, Delete, shortcuts) are not filtered.
    if (!edit || e->text().size() != 1 || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Tab ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return TForm::eventFilter(watched, event);
    // Three outcomes: a dropped character is swallowed by returning true, an unchanged one goes on
    // to the edit by returning false, and a replaced one is inserted here with the original
    // swallowed. Typing 12,5 therefore shows 12.5.
    QChar key = e->text().at(0);
    const QChar typed = key;
    FormKeyPress(key);
    if (key.isNull()) return true;
    if (key == typed) return false;
    edit->insert(QString(key));
    return true;
}

void TFormPlanCoupe3D::TrackBar_DecalageChange() {
    const ternaire3D& m = TheModel;
    const double max = TrackBar_Decalage->maximum();
    // The scale is reversed: position 0 is Tmax and the far end is Tmin. With a range of 0 to
    // 1000, position 10 of 50 gives 1000 * 40 / 50 = 800. The text has to be written before the
    // plane is applied, since ApplyAssistedCut takes the temperature from the edit.
    const double t = m.Tmin + (m.Tmax - m.Tmin) * (max - TrackBar_Decalage->Position()) / max;
    EditDecalage->SetText(QString::fromStdString(FloatToStr(t)));
    ApplyCutPlane();
}

void TFormPlanCoupe3D::TrackBar_RotationChange() {
    const double span = TrackBar_Rotation->maximum() - TrackBar_Rotation->minimum();
    // The result is in degrees: position 10 of a span of 40 gives 45. ApplyAssistedCut reads this
    // text back and converts it to radians, so the edit is the value that counts, not the slider.
    EditRot1->SetText(QString::fromStdString(FloatToStr(TrackBar_Rotation->Position() * kPi / span * 180 / kPi)));
    ApplyCutPlane();
}

void TFormPlanCoupe3D::TrackBar_Rotation2Change() {
    const double span = TrackBar_Rotation2->maximum() - TrackBar_Rotation2->minimum();
    EditRot2->SetText(QString::fromStdString(FloatToStr(TrackBar_Rotation2->Position() * kPi / span * 180 / kPi)));
    ApplyCutPlane();
}

void TFormPlanCoupe3D::CheckBox_PlanSecantClick() {
    // Disabling the box does not clear it: its state is still read into Side while the secant
    // option is on, and it is unchanged when the box is enabled again.
    CheckBox_Inverser->setEnabled(!CheckBox_PlanSecant->Checked());
    ApplyCutPlane();
}

void TFormPlanCoupe3D::CheckBox_PlanSecantIsoPletheClick() {
    CheckBox_InverserIsoPlethe->setEnabled(!CheckBox_PlanSecantIsoPlethe->Checked());
    ApplyCutPlane();
}

void TFormPlanCoupe3D::CheckBox_PlanSecantLibreClick() {
    CheckBox_InverserLibre->setEnabled(!CheckBox_PlanSecantLibre->Checked());
    ApplyCutPlane();
}

bool TFormPlanCoupe3D::ApplyCutPlane() {
    // A file opened while the window stayed open has a cut part without its
    // range yet: a horizontal cut would read its temperature from zeros.
    if (!TheModel.CutComputed) RebuildCut(TheModel, false);
    // The numbers are the order in which the constructor added the pages; the assisted page is 0
    // and also serves any other index.
    switch (PageControl_planCoupe->ActivePageIndex()) {
    case 1: return ApplyIsoplethCut();
    case 2: return ApplyFreeCut();
    default: return ApplyAssistedCut();
    }
}

// Needs two compositions and no temperature. Here P1 and P2 hold shares of A, B and C, whereas the
// assisted page stores scene coordinates in the same fields, so a reader of the plane must look at
// Kind first.
bool TFormPlanCoupe3D::ApplyIsoplethCut() {
    PlanCoupe3D& plane = *TheModel.Plane;
    plane.P1 = Composition(Edit3D_P1B1isop, Edit3D_P1B2isop, Edit3D_P1B3isop);
    plane.P2 = Composition(Edit3D_P2B1isop, Edit3D_P2B2isop, Edit3D_P2B3isop);
    const point3D &p1 = plane.P1, &p2 = plane.P2;
    plane.Side = !CheckBox_InverserIsoPlethe->Checked();
    // When both points lack the same component, the line between them runs along a side of the
    // triangle: (0, 0.3, 0.7) and (0, 0.6, 0.4) both lie on the side without A. The test against
    // exactly 0 holds because a zero amount divided by the sum stays 0. Two blank points are
    // refused here as well.
    if ((p1.x == 0 && p2.x == 0) || (p1.y == 0 && p2.y == 0) || (p1.z == 0 && p2.z == 0)) {
        ShowMessage(QString::fromUtf8(kOnASide));
        // The points and Side have already been overwritten, so a refusal does not bring back the
        // former plane; it marks the new one as unusable and inactive.
        plane.Kind = 'X';
        plane.Active = false;
        return false;
    }
    plane.Kind = 'K';
    plane.Active = true;
    plane.Secant = CheckBox_PlanSecantIsoPlethe->Checked();
    return true;
}

// Keeps two forms of each point. The plane receives the composition and, separately, the scene
// height of the temperature; the local array s holds the full scene position, which the alignment
// test needs because compositions alone say nothing about height.
bool TFormPlanCoupe3D::ApplyFreeCut() {
    const ternaire3D& m = TheModel;
    PlanCoupe3D& plane = *m.Plane;
    TEdit* edits[3][4] = {{Edit3D_P1B1lib, Edit3D_P1B2lib, Edit3D_P1B3lib, Edit3D_Z1lib},
                          {Edit3D_P2B1lib, Edit3D_P2B2lib, Edit3D_P2B3lib, Edit3D_Z2lib},
                          {Edit3D_P3B1lib, Edit3D_P3B2lib, Edit3D_P3B3lib, Edit3D_Z3lib}};
    point3D* points[3] = {&plane.P1, &plane.P2, &plane.P3};
    double* heights[3] = {&plane.z1, &plane.z2, &plane.z3};
    point3D s[3];
    for (int i = 0; i < 3; ++i) {
        *points[i] = Composition(edits[i][0], edits[i][1], edits[i][2]);
        *heights[i] = m.SceneZ(Number(edits[i][3]));
        s[i] = *points[i];
        ProjectComposition(s[i]);
        // Must follow the projection: until then z is the share of C, and only afterwards can it
        // be replaced by the height.
        s[i].z = *heights[i];
    }
    const point3D &p1 = plane.P1, &p2 = plane.P2, &p3 = plane.P3;
    const bool onSide = (p1.x == 0 && p2.x == 0 && p3.x == 0) || (p1.y == 0 && p2.y == 0 && p3.y == 0) ||
                        (p1.z == 0 && p2.z == 0 && p3.z == 0);
    // Both vectors start at point 1. The points are aligned when the second vector is a multiple
    // of the first.
    const point3D d1(s[1].x - s[0].x, s[1].y - s[0].y, s[1].z - s[0].z);
    const point3D d2(s[2].x - s[0].x, s[2].y - s[0].y, s[2].z - s[0].z);
    const bool same12 = d1.x == 0 && d1.y == 0 && d1.z == 0;
    const bool same13 = d2.x == 0 && d2.y == 0 && d2.z == 0;
    bool collinear = false;
    // The ratio comes from a component of d1 that is not 0 and must then fit the other two, hence
    // one attempt per axis. For d1 = (2, 4, 0) and d2 = (1, 2, 0), r is 0.5 and both checks hold.
    // Points 2 and 3 being equal needs no test of its own: r is then 1 and everything matches.
    if (d1.x != 0) {
        const double r = d2.x / d1.x;
        collinear = collinear || (r * d1.y == d2.y && r * d1.z == d2.z);
    }
    if (d1.y != 0) {
        const double r = d2.y / d1.y;
        collinear = collinear || (r * d1.x == d2.x && r * d1.z == d2.z);
    }
    if (d1.z != 0) {
        const double r = d2.z / d1.z;
        collinear = collinear || (r * d1.x == d2.x && r * d1.y == d2.y);
    }
    plane.Side = !CheckBox_InverserLibre->Checked();
    if (onSide || same12 || same13 || collinear) {
        // The alignment message wins when both reasons apply, as with three wholly blank points,
        // which coincide and also lie on every side.
        ShowMessage(QString::fromUtf8(same12 || same13 || collinear ? kAligned : kOnASide));
        plane.Kind = 'X';
        plane.Active = false;
        return false;
    }
    plane.Kind = 'L';
    plane.Active = true;
    plane.Secant = CheckBox_PlanSecantLibre->Checked();
    return true;
}

// Builds four scene points around a centre q. P1 and P2 lie 25 to either side of q on one line, P3
// gives the plane its second direction, and P4 leaves the plane when there is no tilt. The heights
// of the four then decide the Kind. No entry is refused, so the result is true. Reading the
// temperature needs the range of the cut part, which ApplyCutPlane makes sure of before calling.
bool TFormPlanCoupe3D::ApplyAssistedCut() {
    const ternaire3D& m = TheModel;
    const double D = Number(EditDecalage);
    const double r1 = Number(EditRot1) * kPi / 180, r2 = Number(EditRot2) * kPi / 180;
    double p = TrackBar_Decalage->Position();
    const double M = TrackBar_Decalage->maximum();
    // At position 0 without tilt the plane would pass through the midpoint of the side itself.
    // Using -1 moves it one slider step the other way: -1 * 37.5 / 50 = -0.75.
    if (p == 0 && r1 == 0 && r2 == 0) p = -1;
    const double zD = m.SceneZ(D);
    const double h = 37.5;
    const point3D A = ScenePoint(1, 0, 0), B = ScenePoint(0, 1, 0), C = ScenePoint(0, 0, 1);
    auto mid = [](const point3D& u, const point3D& v) { return point3D((u.x + v.x) / 2, (u.y + v.y) / 2, 0); };
    auto add = [](const point3D& q, double x, double y, double z) { return point3D(q.x + x, q.y + y, q.z + z); };
    // A horizontal direction at angle t, 25 long.
    auto flat = [&](const point3D& q, double t) { return add(q, 25 * std::cos(t), 25 * std::sin(t), 0); };
    // Across the line at angle t, tilted by r2.
    auto across = [&](const point3D& q, double t) {
        return add(q, 25 * std::cos(t) * std::cos(r2), 25 * std::sin(t) * std::cos(r2), -25 * std::sin(r2));
    };
    // Straight up from q when r2 is 0; otherwise it leans by r2 towards the horizontal direction
    // r1, still 25 long.
    auto above = [&](const point3D& q) {
        return add(q, 25 * std::cos(r1) * std::sin(r2), 25 * std::sin(r1) * std::sin(r2), 25 * std::cos(r2));
    };
    // The full slider travel corresponds to 37.5 scene units, so position 20 of 50 shifts the
    // plane by 15. Alignment T does not use it and takes its height from the temperature edit
    // instead.
    const double shift = p * h / M;
    point3D pts[4];
    // In the three component alignments q starts at the midpoint of the side between the other two
    // corners, at height 0, and moves at right angles to the line of P1 and P2. For B that line is
    // at 120 degrees and the shift points to 210; for C they are 60 and 330.
    if (RadioButton_AlignA->Checked()) {
        const point3D mbc = mid(B, C);
        const point3D q(mbc.x, mbc.y + shift, 0);
        pts[0] = flat(q, r1), pts[1] = flat(q, r1 + kPi), pts[2] = above(q), pts[3] = across(q, r1 - kPi / 2);
    } else if (RadioButton_AlignB->Checked()) {
        const point3D mac = mid(A, C);
        const point3D q(mac.x - shift * kRoot3 / 2, mac.y - shift / 2, 0);
        pts[0] = flat(q, r1 + 2 * kPi / 3), pts[1] = flat(q, r1 - kPi / 3), pts[2] = above(q),
        pts[3] = across(q, r1 + kPi / 6);
    } else if (RadioButton_AlignC->Checked()) {
        const point3D mab = mid(A, B);
        const point3D q(mab.x + shift * kRoot3 / 2, mab.y - shift / 2, 0);
        pts[0] = flat(q, r1 + kPi / 3), pts[1] = flat(q, r1 - 2 * kPi / 3), pts[2] = above(q),
        pts[3] = across(q, r1 + 5 * kPi / 6);
    } else {
        // Without tilt P1, P2 and P3 lie flat at height zD and P4 stands 25 above q. r1 tilts the
        // line of P1 and P2, which runs along y, and r2 tilts the direction of P3, which runs
        // along x.
        const point3D q(0, 0, zD);
        pts[0] = add(q, 0, 25 * std::cos(r1), 25 * std::sin(r1));
        pts[1] = add(q, 0, -25 * std::cos(r1), -25 * std::sin(r1));
        pts[2] = add(q, 25 * std::cos(r2), 0, -25 * std::sin(r2));
        pts[3] = add(q, 25 * std::sin(r2), -25 * std::sin(r1) * std::cos(r2), 25 * std::cos(r1) * std::cos(r2));
    }
    PlanCoupe3D& plane = *m.Plane;
    plane.P1 = pts[0], plane.P2 = pts[1], plane.P3 = pts[2], plane.P4 = pts[3];
    const double e1 = pts[0].z, e2 = pts[1].z, e3 = pts[2].z, e4 = pts[3].z;
    // Three equal heights mean a horizontal plane. Tolerances are needed because the cosine of 90
    // degrees does not come out as exactly 0. A component alignment also gets here when rotation 2
    // is 90 or -90, which is why the temperature edit is enabled only for alignment T.
    if (std::fabs(e1 - e2) < 1e-6 && std::fabs(e1 - e3) < 1e-7) {
        if (RadioButton_AlignZ->Checked()) EditDecalage->setEnabled(true);
        const PartieCoupe3D& cut = m.Cut;
        // Maps heights from -H to H linearly onto Tmin to Tmax. With H = 25 and a range of 0 to
        // 1000, height 5 gives 30 * 1000 / 50 = 600.
        plane.Temperature = cut.Tmin + (e3 + cut.H) * (cut.Tmax - cut.Tmin) / (2 * cut.H);
        plane.Kind = 'T';
    } else {
        EditDecalage->setEnabled(false);
        // The mean of e1 and e2 is the height of q, as P1 and P2 lie opposite each other. P4 level
        // with q gives P, as in a component alignment with rotation 2 at 0. A rotation 2 of 4.5
        // degrees puts P4 about 1.96 lower, which gives Q.
        plane.Kind = std::fabs(e4 - (e1 + e2) / 2) >= 1e-4 ? 'Q' : 'P';
    }
    plane.Active = true;
    plane.Side = !CheckBox_Inverser->Checked();
    plane.Secant = CheckBox_PlanSecant->Checked();
    return true;
}

void TFormPlanCoupe3D::BitBtnValiderClick() {
    // The window closes only on accepted input. After a refusal it stays open, and FormShow
    // empties the point edits for a new entry.
    if (ApplyCutPlane()) close();
    else FormShow();
}

// The result is ignored on purpose of staying open: accepted or refused, the entries remain as
// typed.
void TFormPlanCoupe3D::BitBtnAppliquerClick() { ApplyCutPlane(); }

void TFormPlanCoupe3D::BitBtnAnnulerClick() {
    close();
    PlanCoupe3D& plane = *TheModel.Plane;
    // Annuler does not restore an earlier plane. An assisted cut already applied (T, P or Q) keeps
    // its state, while an isopleth or free plane is switched off. The points and Kind stay in the
    // model either way.
    if (plane.Kind != 'T' && plane.Kind != 'P' && plane.Kind != 'Q') plane.Active = false;
}
