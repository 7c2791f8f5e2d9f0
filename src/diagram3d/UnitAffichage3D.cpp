#include "diagram3d/UnitAffichage3D.h"

#include "diagram3d/cut3d.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"
#include "platform/application.h"
#include "platform/encoding.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace platform;

TFormAffichage3D::TFormAffichage3D() : TForm(QStringLiteral("FormAffichage3D")) {
    // No tags: the design texts show in both languages.
    SetCaption(QStringLiteral("FormAffichage3D"));
    auto* v = new QVBoxLayout(this);
    CheckBox_All = new TCheckBox(QStringLiteral("CheckBox_All"), QStringLiteral("Tous"), this);
    CheckBox_All->setChecked(true);
    CheckBox_Toggle = new TCheckBox(QStringLiteral("CheckBox_Toggle"), QString::fromUtf8("Inverser la sélection"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(CheckBox_All);
    top->addWidget(CheckBox_Toggle);
    v->addLayout(top);
    CheckListBox1 = new TCheckListBox(QStringLiteral("CheckListBox1"), this);
    v->addWidget(CheckListBox1);

    GroupBox1 = new TGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("GroupBox1"), this);
    auto* grid = new QGridLayout(GroupBox1);
    ColorBox1 = new TColorBox(QStringLiteral("ColorBox1"), GroupBox1);
    CheckBoxTransparence = new TCheckBox(QStringLiteral("CheckBoxTransparence"), QStringLiteral("Transparent"), GroupBox1);
    TrackBarNivTransp = new TTrackBar(QStringLiteral("TrackBarNivTransp"), GroupBox1);
    TrackBarNivTransp->setRange(0, 10);
    TrackBarNivTransp->SetPosition(5);
    EditNivTransp = new TEdit(QStringLiteral("EditNivTransp"), QString(), GroupBox1);
    grid->addWidget(ColorBox1, 0, 0, 1, 2);
    grid->addWidget(CheckBoxTransparence, 1, 0, 1, 2);
    grid->addWidget(TrackBarNivTransp, 2, 0);
    grid->addWidget(EditNivTransp, 2, 1);
    GroupBox1->hide();
    v->addWidget(GroupBox1);

    auto* buttons = new QHBoxLayout;
    BitBtnValider = new TBitBtn(QStringLiteral("BitBtnValider"), QStringLiteral("Valider"), this);
    BitBtnAppliquer = new TBitBtn(QStringLiteral("BitBtnAppliquer"), QStringLiteral("Appliquer"), this);
    BitBtnAnnuler = new TBitBtn(QStringLiteral("BitBtnAnnuler"), QStringLiteral("Annuler"), this);
    for (TBitBtn* b : {BitBtnValider, BitBtnAppliquer, BitBtnAnnuler}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    CheckBox_All->OnClick = [this] { CheckBox_AllClick(); };
    CheckBox_Toggle->OnClick = [this] { CheckBox_ToggleClick(); };
    CheckListBox1->OnClick = [this] { CheckListBox1DblClick(); };
    ColorBox1->OnChange = [this] { ColorBox1Change(); };
    CheckBoxTransparence->OnClick = [this] { CheckBoxTransparenceClick(); };
    TrackBarNivTransp->OnChange = [this] { TrackBarNivTranspChange(); };
    EditNivTransp->OnChange = [this] { EditNivTranspChange(); };
    BitBtnValider->OnClick = [this] { BitBtnValiderClick(); };
    BitBtnAppliquer->OnClick = [this] { BitBtnAppliquerClick(); };
    BitBtnAnnuler->OnClick = [this] { BitBtnAnnulerClick(); };
    OnShow = [this] { FormShow(); };
    // The list is emptied before a file's domains are read again (another file,
    // the same one reopened, the base inverted): the slots read before then are
    // that model's, even where the labels come back the same.
    listEmptied_[0] = connect(CheckListBox1->model(), &QAbstractItemModel::modelReset, this, [this] { slotsStale_ = true; });
    listEmptied_[1] = connect(CheckListBox1->model(), &QAbstractItemModel::rowsRemoved, this, [this] { slotsStale_ = true; });
    FormCreate();
}

TFormAffichage3D::~TFormAffichage3D() {
    // The list empties itself as it goes, after this form's own members.
    for (const QMetaObject::Connection& c : listEmptied_) disconnect(c);
}

void TFormAffichage3D::AddDomainLabel(const std::string& label) {
    const QString text = FromCp1252(label);
    if (CheckListBox1->Items().contains(text)) return;
    CheckListBox1->AddItem(text);
    CheckListBox1->SetChecked(CheckListBox1->count() - 1, true);
}

void TFormAffichage3D::FormCreate() {
    // Above the other windows; no system menu and no close box, so that
    // Valider or Annuler close it.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TFormAffichage3D::FormShow() {
    GroupBox1->hide();
    ReadSlots();
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->SetChecked(i, slots_.visible[static_cast<size_t>(i)]);
}

void TFormAffichage3D::ReadSlots() {
    const int n = CheckListBox1->count();
    slots_ = Slots();
    slotLabels_ = CheckListBox1->Items();
    slotsStale_ = false;
    const domaine3D unset;
    for (int i = 0; i < n; ++i) {
        // An entry no domain carries keeps its mark and the defaults of a domain.
        bool visible = CheckListBox1->Checked(i), transparent = unset.Transparent;
        double alpha = unset.Alpha;
        int color = unset.Color;
        const std::string label = ToCp1252(slotLabels_[i]);
        for (const domaine3D& d : TheModel.Domains) {
            if (DomainLabel(d) != label) continue;
            color = d.Color;
            visible = d.Visible;
            transparent = d.Transparent;
            alpha = d.Alpha;
        }
        slots_.visible.push_back(visible);
        slots_.transparent.push_back(transparent);
        slots_.alpha.push_back(alpha);
        slots_.color.push_back(color);
    }
}

void TFormAffichage3D::CheckSlots() {
    if (!slotsStale_ && CheckListBox1->Items() == slotLabels_) return;
    const int edited = slots_.edited;
    ReadSlots();
    if (edited >= 0) GroupBox1->hide();
}

bool TFormAffichage3D::Edited() const {
    return slots_.edited >= 0 && static_cast<size_t>(slots_.edited) < slots_.visible.size();
}

void TFormAffichage3D::CheckListBox1DblClick() {
    CheckSlots();
    const int i = CheckListBox1->ItemIndex();
    if (i < 0 || i >= CheckListBox1->count()) return;
    GroupBox1->show();
    slots_.edited = i;
    const size_t k = static_cast<size_t>(i);
    GroupBox1->setTitle(CheckListBox1->item(i)->text());
    ColorBox1->SetSelected(slots_.color[k]);
    // Both run their handlers, which store the same values again.
    CheckBoxTransparence->SetChecked(slots_.transparent[k]);
    EditNivTransp->SetText(QString::fromStdString(FloatToStr(slots_.alpha[k])));
}

void TFormAffichage3D::ColorBox1Change() {
    CheckSlots();
    if (Edited()) slots_.color[static_cast<size_t>(slots_.edited)] = ColorBox1->Selected();
}

void TFormAffichage3D::CheckBox_AllClick() {
    CheckSlots();
    const bool on = CheckBox_All->Checked();
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        CheckListBox1->SetChecked(i, on);
        slots_.visible[static_cast<size_t>(i)] = on;
    }
}

void TFormAffichage3D::CheckBox_ToggleClick() {
    CheckSlots();
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const bool on = !CheckListBox1->Checked(i);
        CheckListBox1->SetChecked(i, on);
        slots_.visible[static_cast<size_t>(i)] = on;
    }
}

void TFormAffichage3D::CheckBoxTransparenceClick() {
    CheckSlots();
    if (Edited()) slots_.transparent[static_cast<size_t>(slots_.edited)] = CheckBoxTransparence->Checked();
}

void TFormAffichage3D::TrackBarNivTranspChange() {
    EditNivTransp->SetText(QString::fromStdString(FloatToStr(TrackBarNivTransp->Position() / 10.0)));
}

void TFormAffichage3D::EditNivTranspChange() {
    // A text that is no number (an empty one too, while typing) gets the
    // conversion error's report at each change, and the slot keeps its value.
    // Reported here rather than thrown through the edit's change signal.
    double alpha = 0;
    try {
        alpha = StrToFloat(ToCp1252(EditNivTransp->Text()));
    } catch (const EConvertError& e) {
        TApplication::ShowException(e);
        return;
    }
    CheckSlots();
    if (Edited()) slots_.alpha[static_cast<size_t>(slots_.edited)] = alpha;
}

void TFormAffichage3D::WriteBack() {
    CheckSlots();
    TTimer* animation = Diagram ? Diagram->Timer_Animation : nullptr;
    const bool running = animation && animation->Enabled();
    if (running) animation->SetEnabled(false);
    ternaire3D& m = TheModel;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const size_t k = static_cast<size_t>(i);
        slots_.visible[k] = CheckListBox1->Checked(i);
        const std::string label = ToCp1252(CheckListBox1->item(i)->text());
        for (domaine3D& d : m.Domains) {
            if (DomainLabel(d) != label) continue;
            d.Color = slots_.color[k];
            d.Visible = slots_.visible[k];
            d.Transparent = slots_.transparent[k];
            d.Alpha = slots_.alpha[k];
        }
    }
    CompileDomainLists(m);
    m.CutComputed = false;
    // No frame rebuilds the cut: while it shows (a plane or the iso-lines), it
    // is rebuilt now from the domains left visible, else it would keep the
    // lines of the domains just hidden.
    if (m.Plane->Active || m.Cut.IsoLinesOn) RebuildCut(m, false);
    if (running) animation->SetEnabled(true);
}

void TFormAffichage3D::BitBtnValiderClick() {
    WriteBack();
    hide();
}

void TFormAffichage3D::BitBtnAppliquerClick() { WriteBack(); }

void TFormAffichage3D::BitBtnAnnulerClick() { hide(); }
