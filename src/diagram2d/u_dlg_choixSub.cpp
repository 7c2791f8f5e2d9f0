/*
 * Lets the user define a sub-triangle of a ternary section by three named points, each given by
 * three amounts. The constructor builds the controls in loops and hooks a key filter to the number
 * edits; name edits write straight to the shared sub-triangle store. Validate and Apply both go
 * through the same check, which fills that store with the typed texts and the scaled fractions
 * before the graph's flags are changed and the diagram redrawn. Apply leaves the window open with
 * the outline shown, while the other two buttons hide it and clear the outline.
 */
#include "diagram2d/u_dlg_choixSub.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "platform/seam.h"
#include "platform/utiles.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"
#include "shell/language.h"

#include <QKeyEvent>
#include <cmath>

using namespace platform;

namespace {

void Refuse(int message) { MessageDlg(MessageText(Diagram->LanguageFile, message), MsgDlgType::Error, mbOK); }

TSpeedButton* Button(const char* name, const QString& caption, int tag, const QRect& r, QWidget* parent) {
    auto* b = new TSpeedButton(QString::fromLatin1(name), caption, parent);
    SetTag(b, tag);
    b->setGeometry(r);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

TChoixSubTernaire::TChoixSubTernaire() : TForm(QStringLiteral("ChoixSubTernaire")) {
    SetTag(this, 3000);
    SetCaption(QString::fromUtf8("Définition du domaine"));
    setFixedSize(313, 228);
    // The grid is placed by pixels for this small font, which the window and
    // its controls take at its first polish (see event).
    smallFont_ = font();
    smallFont_.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    smallFont_.setPixelSize(11);
    GroupBoxChoixSub = new TGroupBox(QStringLiteral("GroupBoxChoixSub"), QStringLiteral("Choix : "), this);
    SetTag(GroupBoxChoixSub, 3001);
    GroupBoxChoixSub->setGeometry(8, 8, 289, 145);
    QWidget* g = GroupBoxChoixSub;
    Label1 = new TLabel(QStringLiteral("Label1"), QStringLiteral("Nom des Points"), g);
    Label1->move(8, 24);
    // The tables hold the addresses of the member pointers, so the loops below fill the members
    // themselves.
    TLabel** heads[3] = {&LabelX, &LabelY, &LabelZ};
    const char* headNames[3] = {"LabelX", "LabelY", "LabelZ"};
    for (int j = 0; j < 3; ++j) {
        *heads[j] = new TLabel(QString::fromLatin1(headNames[j]), QString(), g);
        QFont f = (*heads[j])->font();
        f.setBold(true);
        f.setPixelSize(13);
        (*heads[j])->setFont(f);
        (*heads[j])->setGeometry(128 + 64 * j, 20, 60, 18);
    }
    TEdit** names[3] = {&EditNomPt1, &EditNomPt2, &EditNomPt3};
    TEdit** xs[3] = {&EditX1, &EditX2, &EditX3};
    TEdit** ys[3] = {&EditY1, &EditY2, &EditY3};
    TEdit** zs[3] = {&EditZ1, &EditZ2, &EditZ3};
    const char* defaults[3] = {"P", "Q", "R"};
    const int rows[3] = {40, 72, 104};
    // Each pass makes one row: a point's name and its three amounts. The columns stand 64 pixels
    // apart, under the headings.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        *names[i] = new TEdit(QStringLiteral("EditNomPt") + n, QString::fromLatin1(defaults[i]), g);
        *xs[i] = new TEdit(QStringLiteral("EditX") + n, QString(), g);
        *ys[i] = new TEdit(QStringLiteral("EditY") + n, QString(), g);
        *zs[i] = new TEdit(QStringLiteral("EditZ") + n, QString(), g);
        (*names[i])->setGeometry(8, rows[i], 81, 21);
        (*xs[i])->setGeometry(112, rows[i], 41, 21);
        (*ys[i])->setGeometry(176, rows[i], 41, 21);
        (*zs[i])->setGeometry(240, i == 2 ? 106 : rows[i], 41, 21);
    }
    SpeedButtonValiderDomaine = Button("SpeedButtonValiderDomaine", QStringLiteral("&Valider"), 1200, {8, 160, 89, 33}, this);
    SpeedButtonAnnulerDomaine = Button("SpeedButtonAnnulerDomaine", QStringLiteral("&Annuler"), 1201, {104, 160, 97, 33}, this);
    SpeedButtonAppliquer = Button("SpeedButtonAppliquer", QStringLiteral("&Appliquer"), 1202, {208, 160, 89, 33}, this);
    SpeedButtonValiderDomaine->OnClick = [this] { SpeedButtonValiderDomaineClick(); };
    SpeedButtonAnnulerDomaine->OnClick = [this] { SpeedButtonAnnulerDomaineClick(); };
    SpeedButtonAppliquer->OnClick = [this] { SpeedButtonAppliquerClick(); };
    // The edits must exist by now, as NumberEdits copies their pointers. The name edits get no
    // filter and take any character.
    for (TEdit* e : NumberEdits()) e->installEventFilter(this);
    // The outline shows the names as they stand in their edits, whenever it
    // is drawn.
    for (int i = 0; i < 3; ++i) {
        // The handler captures the edit itself, because the names table is local and gone once the
        // constructor returns.
        TEdit* e = *names[i];
        e->OnChange = [e, i] { Stores().subTriangle.PointNames[i] = ToCp1252(e->Text()); };
    }
    OnShow = [this] { FormShow(); };
    // Above the main window; no system menu and no close box, so that OK or
    // Cancel close it.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

bool TChoixSubTernaire::event(QEvent* event) {
    // The polish comes before the controls' own and before any show; the
    // headings keep their bold 13 pixels, the family comes from the window.
    if (event->type() == QEvent::Polish && !smallFontGiven_) {
        smallFontGiven_ = true;
        setFont(smallFont_);
    }
    return TForm::event(event);
}

// The order is a contract: TestValiditeDomaine works out the point and the component from the
// index in this list.
std::vector<TEdit*> TChoixSubTernaire::NumberEdits() const {
    return {EditX1, EditX2, EditX3, EditY1, EditY2, EditY3, EditZ1, EditZ2, EditZ3};
}

// The headings are read from the graph at each show, since its three component names can have
// changed since the last one.
void TChoixSubTernaire::FormShow() {
    const TDiagramGraph& g = *Diagram->Graph;
    LabelX->SetCaption(FromCp1252(g.Names[0]));
    LabelY->SetCaption(FromCp1252(g.Names[1]));
    LabelZ->SetCaption(FromCp1252(g.Names[2]));
    move(30, 90);
}

void TChoixSubTernaire::SelectionCaractere(QChar& key, const QString& text) {
    // A sign, a comma or an exponent is turned into the null character too, which eventFilter
    // reads as a refusal.
    const bool keep = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8) ||
                      (key == QLatin1Char('.') && !text.contains(QLatin1Char('.')));
    if (!keep) key = QChar();
}

bool TChoixSubTernaire::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are examined; every other event goes on to the base class.
    if (event->type() != QEvent::KeyPress) return TForm::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    auto* edit = qobject_cast<TEdit*>(watched);
    // Keys that type nothing (arrows, Delete, Tab, shortcuts) are not filtered.
    if (!edit || e->text().size() != 1 || e->key() == Qt::Key_Tab ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return TForm::eventFilter(watched, event);
    QChar key = e->text().at(0);
    SelectionCaractere(key, edit->Text());
    // True swallows the key before the edit sees it; false lets the edit handle it as usual.
    return key.isNull();
}

// Runs in stages: all texts present, all converted, all sums usable, then the store is written and
// the shape tested. A refusal for points on a line therefore comes after the store has taken the
// new points.
bool TChoixSubTernaire::TestValiditeDomaine() {
    const std::vector<TEdit*> edits = NumberEdits();
    std::string texts[9];
    for (int k = 0; k < 9; ++k) {
        texts[k] = TrimText(ToCp1252(edits[k]->Text()));
        if (texts[k].empty()) {
            Refuse(30027);
            return false;
        }
    }
    // Every text converted before anything is stored: a text that is no
    // number (reported by the conversion) leaves the stored points as they were.
    double v[3][3];
    // The list runs by component, the array by point: k = 5 is EditY3, so it goes to v[2][1].
    for (int k = 0; k < 9; ++k) v[k % 3][k / 3] = StrToFloat(texts[k]);
    // All three sums are checked before the first write, since each is a divisor below. The finite
    // test also catches amounts whose sum overflows.
    for (auto& p : v) {
        const double sum = p[0] + p[1] + p[2];
        // A point of no amount at all has no composition.
        if (sum == 0 || !std::isfinite(sum)) {
            Refuse(30027);
            return false;
        }
    }
    SubTriangleStore& store = Stores().subTriangle;
    TEdit* names[3] = {EditNomPt1, EditNomPt2, EditNomPt3};
    for (int i = 0; i < 3; ++i) {
        const double sum = v[i][0] + v[i][1] + v[i][2];
        for (int j = 0; j < 3; ++j) {
            // This is the index above turned round: point 2, component 1 reads texts[5]. The typed
            // text is kept beside the fraction, so amounts 1, 1 and 2 are stored as typed and as
            // 0.25, 0.25 and 0.5.
            store.Values[i][j] = texts[3 * j + i];
            store.Checked[i][j] = v[i][j] / sum;
        }
        store.PointNames[i] = ToCp1252(names[i]->Text());
    }
    double px[3], py[3];
    // The first and third fractions are enough to place a point, as the three sum to 1.
    for (int i = 0; i < 3; ++i) Diagram->Graph->CompositionToPixel(store.Checked[i][0], store.Checked[i][2], px[i], py[i]);
    // The cross product of two sides is twice the triangle's area in pixels, its sign depending on
    // the order of the points. Truncation to 0 refuses anything under half a square pixel, so
    // points nearly on a line are refused as well as exact ones.
    const double cross = (px[1] - px[0]) * (py[2] - py[1]) - (py[1] - py[0]) * (px[2] - px[1]);
    if (std::trunc(cross) == 0) {
        Refuse(30024);
        return false;
    }
    return true;
}

bool TChoixSubTernaire::CloseUnlessSection() {
    // A file of another kind opened while the window showed: there is no
    // section to outline or restrict any more.
    if (!Diagram->Graph->IsBinary) return false;
    hide();
    Diagram->Graph->SubOutline = false;
    return true;
}

void TChoixSubTernaire::SpeedButtonValiderDomaineClick() {
    // The kind of diagram is tested first, so that no message appears and nothing is stored when
    // there is no section.
    if (CloseUnlessSection() || !TestValiditeDomaine()) return;
    TDiagramGraph& g = *Diagram->Graph;
    // Comes after the check, which has just put the three points in the store.
    g.ApplySubTriangle();
    g.SubTriangleOn = true;
    g.FileOrientation = false;
    hide();
    // The outline is cleared before the redraw, so the restricted section is drawn without it.
    g.SubOutline = false;
    Diagram->Redraw2D();
}

void TChoixSubTernaire::SpeedButtonAppliquerClick() {
    if (CloseUnlessSection() || !TestValiditeDomaine()) return;
    // Only the outline flag changes: the section stays whole and the window stays open for further
    // tries.
    Diagram->Graph->SubOutline = true;
    Diagram->Redraw2D();
}

// The edits and the stored points stay as they are; only the outline goes.
void TChoixSubTernaire::SpeedButtonAnnulerDomaineClick() {
    hide();
    Diagram->Graph->SubOutline = false;
    Diagram->Redraw2D();
}
