// The main form's construction, life, settings file, tool bars and timers.
#include "shell/interf_diagram.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram3d/gl_view.h"
#include "dialogs/u_table_element.h"
#include "platform/application.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/client_area.h"
#include "shell/forms.h"
#include "shell/image_lists.h"
#include "shell/interf_about.h"
#include "shell/language.h"
#include "shell/u_diag_pref.h"
#include "platform/utiles.h"

#include <algorithm>

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QTime>
#include <QUrl>

using namespace platform;

namespace {

// Stored window bounds kept only where they fit: a size larger than every
// screen's available area (or not positive) gives way to the design size, a
// position that leaves the window off every screen to the design position.
// Sums are taken wide: stored values may be anything an int holds.
QRect OnScreenBounds(int left, int top, int width, int height, const QRect& design) {
    // Example with one 1920 by 1040 screen at 0,0: a stored 800 by 600 at 2500,100 keeps its size,
    // but 2500 lies right of 1920, so the result is 800 by 600 at the design's 100,100. Size and
    // position are judged separately, in that order.
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    // Without a screen there is nothing to measure against, so the design rectangle is returned
    // whole.
    if (areas.isEmpty()) return QRect(design.topLeft(), design.size());
    // The two maxima are taken independently and may come from different screens: 1920 by 1040
    // beside 1080 by 1880 lets a window of up to 1920 by 1880 through.
    int widest = 0, tallest = 0;
    for (const QRect& a : areas) {
        widest = std::max(widest, a.width());
        tallest = std::max(tallest, a.height());
    }
    // One bad dimension discards both, so a stored width is not combined with a design height, nor
    // the reverse.
    if (width <= 0 || height <= 0 || width > widest || height > tallest) {
        width = design.width();
        height = design.height();
    }
    // The lambda captures by reference, so it tests the width and height as corrected above.
    // Touching edges do not count, one shared pixel does: at left -699 and width 700 the right
    // edge is 1, just past a screen starting at 0, and the position is kept.
    auto overlaps = [&](const QRect& a) {
        const long long l = left, t = top;
        return l < a.x() + static_cast<long long>(a.width()) && l + width > a.x() &&
               t < a.y() + static_cast<long long>(a.height()) && t + height > a.y();
    };
    if (!std::any_of(areas.begin(), areas.end(), overlaps)) {
        // Both coordinates are replaced together. The size settled above stays, whether it was the
        // stored or the design one.
        left = design.x();
        top = design.y();
    }
    return QRect(left, top, width, height);
}

// The sixteen custom colours of the colour dialog, ColorA to ColorP.
const char* const kDefaultColors[16] = {"DDEBFF", "C8FFFF", "C8FFCC", "FFF8B7", "FFC8CC", "FEC1FF",
                                        "AEA6FF", "C0D8D6", "C8DDFF", "64FFFB", "64FF6B", "FFF864",
                                        "FF919E", "FD99FF", "7C5BFF", "87B4B0"};

// Valid for i from 0 to 15. Each key is six characters long ("ColorA"), and FormClose counts on
// that when it cuts the value out of a "ColorA=DDEBFF" entry at position 7.
std::string ColorKey(int i) { return std::string("Color") + static_cast<char>('A' + i); }

// Menu item with a tag and a shortcut.
TMenuItem* Item(QObject* owner, const char* name, int tag, const QString& caption,
                const QKeySequence& shortcut = QKeySequence()) {
    auto* m = new TMenuItem(QString::fromLatin1(name), caption, owner);
    // A tag of 0 means that the item gets no tag, as for N4. Callers pass 0 on purpose, so it is
    // not usable as a real tag here.
    if (tag) SetTag(m, tag);
    if (!shortcut.isEmpty()) m->setShortcut(shortcut);
    return m;
}

}  // namespace

// Builds the whole form in an order in which each step finds what it needs: Client before its
// children, the images before the tool buttons, the menus before the tool bars that fill one of
// them, and the tool buttons before the popup menus attached to them. FormCreate then sets up the
// data and files.
TDiagram::TDiagram(const QStringList& arguments) : QMainWindow(nullptr), Arguments(arguments) {
    setObjectName(QStringLiteral("Diagram"));
    setWindowTitle(QStringLiteral("Morvanel"));

    Client = new TClientArea(this);
    setCentralWidget(Client);
    // Under the cool bar, below every other child of the area.
    PaintBox1 = new TPaintBox(QStringLiteral("PaintBox1"), Client);
    PaintBox1->setGeometry(0, 0, 105, 105);
    PaintBox1->lower();
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };

    // Must precede BuildToolBars, whose buttons take their icons from this list as they are made.
    // The 32-pixel images are left to LargeToolImages, on first use.
    ImageList16x16 = MakeToolImages(16);

    // BuildToolBars puts its actions in the submenu of Barresdoutils1, which BuildMenus makes.
    // BuildPopupMenus attaches menus to buttons which BuildToolBars makes. Swapping these calls
    // would use pointers that are not set yet.
    BuildTimers();
    BuildMenus();
    BuildToolBars();
    BuildPopupMenus();

    StatusBar = new TStatusBar(QStringLiteral("StatusBar"), Client);
    // Panel 0 takes the free width and panel 1 stays 80 wide for the clock. StatusBarResize
    // subtracts the same 80, so the two numbers must change together.
    StatusBar->AddPanel(400);
    StatusBar->AddPanel(80);
    StatusBar->OnResize = [this] { StatusBarResize(); };

    // The OpenGL view is made by CreateView3D, when the first 3D diagram
    // needs it: a start that shows only 2D diagrams never loads the GL driver.

    // Designed size; the form opens maximised.
    resize(700, 410);
    Client->Relayout();

    // Comes last because it creates Graph from the drawing rectangle, which should be measured
    // once the form's parts exist and are laid out.
    FormCreate();
}

TDiagram::~TDiagram() {
    // FormDestroy sets destroyed_ itself, so its work is done once even if it ran before the
    // destructor.
    if (!destroyed_) FormDestroy();
    // The children outlive this part of the form while QWidget destroys them:
    // nothing of theirs may call back into it from now on.
    if (DeviceContext) DeviceContext->removeEventFilter(Client);
    CoolBar1->Release();
    // A late resize of the bar would otherwise run StatusBarResize through the captured pointer,
    // on a form whose own members are already gone.
    StatusBar->OnResize = nullptr;
    Client->form_ = nullptr;
}

// The first light is on and the other three are off.
void TDiagram::ResetLightSwitches() {
    Lumiere3D[0] = true;
    Lumiere3D[1] = Lumiere3D[2] = Lumiere3D[3] = false;
}

// Makes good the size that FitCanvas noted, then returns the image. Callers must draw through this
// method, since canvas_ itself may still have an old size or be null. A reference kept from
// earlier shows the new image too, because the member is assigned in place.
QImage& TDiagram::Canvas() {
    // The first use before any FitCanvas has neither an image nor a wanted size. It gets 640 by
    // 480, so the returned image is not null.
    if (canvas_.isNull() && !canvasWanted_.isValid()) canvasWanted_ = QSize(640, 480);
    if (canvasWanted_.isValid()) {
        // The sizes the area went through since the canvas was last used: what
        // lies within all of them is kept, the rest is white, as when the
        // canvas had followed every one of them.
        QImage fitted(canvasWanted_, QImage::Format_RGB32);
        // A QImage made from a size holds uninitialised pixels, so the fill must come before the
        // old part is copied in.
        fitted.fill(Qt::white);
        // Example: an 800 by 600 canvas is fitted to 400 by 300 and then to 1000 by 700 before it
        // is used. canvasKept_ is then 400 by 300, and only that top left corner is copied into
        // the new white image.
        if (!canvas_.isNull() && !canvasKept_.isEmpty()) {
            QPainter p(&fitted);
            p.drawImage(QPoint(0, 0), canvas_, QRect(QPoint(0, 0), canvasKept_));
        }
        // The painter's block has closed by now: a QPainter must have ended on an image before
        // that image is moved away.
        canvas_ = std::move(fitted);
        // An invalid size means that nothing is pending. Until the next FitCanvas that changes the
        // size, Canvas returns the same image without copying.
        canvasWanted_ = QSize();
    }
    return canvas_;
}

// Notes a wanted size and touches no pixels; Canvas does the work. An empty size is ignored, so an
// area squeezed to nothing does not cost the drawing.
void TDiagram::FitCanvas(const QSize& size) {
    if (size.isEmpty()) return;
    // A pending size counts as the current one. Comparing with canvas_ alone would miss a return
    // to the old size: 800 by 600, then 400 by 300, then 800 by 600 again must still whiten what
    // the middle step cut off.
    const QSize current = canvasWanted_.isValid() ? canvasWanted_ : canvas_.size();
    if (current == size) return;
    // The canvas is made at its new size when it is next drawn or shown: a
    // window that settles through several sizes (a start, a tool that fits its
    // window to a picture's size) makes and fills it once.
    if (!canvasWanted_.isValid()) canvasKept_ = canvas_.size();
    // canvasKept_ can only shrink while a size is pending, because boundedTo takes the smaller
    // width and the smaller height. For a null canvas it starts at 0 by 0, so nothing will be
    // copied.
    canvasKept_ = canvasKept_.boundedTo(size);
    canvasWanted_ = size;
}

int TDiagram::ClientWidth() const { return Client->width(); }
int TDiagram::ClientHeight() const { return Client->height(); }

// This only schedules a repaint. Qt merges several update calls into one paint event, so calling
// it after each small change is cheap.
void TDiagram::CanvasChanged() { Client->update(); }

// The 3D controls that FormShow disables as a group. The rotation-speed track bar is not among
// them. A new 3D button has to be added here to follow the others.
std::vector<QWidget*> TDiagram::Buttons3D() const {
    return {ToolButton3D_Rotation,   ToolButton3D_Translation,       ToolButton3D_Zoom,      ToolButton3D_Traveling,
            ToolButton3D_Arborescence, ToolButton3D_VueDefaut,       ToolButton3D_Animation, ToolButton3D_Projection,
            ToolButton3D_MoleMassFraction, ToolButton3D_Rendu,       ToolButton3D_Coloration, ToolButton3D_PlanCoupe,
            ToolButtonInvBase,       ToolButton3D_CourbeNiveau,      ToolButton3D_Eclairage, SpeedButton3D_Couleur};
}

// ---- design ----

void TDiagram::BuildTimers() {
    // The timers are children of the form, which deletes them, so the handlers below may capture
    // the form's pointer. Timer1 ticks every 1000 ms because Timer1Timer shows a clock with
    // seconds.
    Timer1 = new TTimer(QStringLiteral("Timer1"), 1000, true, this);
    Timer_DrawScene = new TTimer(QStringLiteral("Timer_DrawScene"), 50, true, this);
    Timer_Animation = new TTimer(QStringLiteral("Timer_Animation"), 100, false, this);
    Timer_gauchedroite = new TTimer(QStringLiteral("Timer_gauchedroite"), 100, false, this);
    Timer_Molette = new TTimer(QStringLiteral("Timer_Molette"), 300, false, this);
    Timer_TrackBarCoefRotation = new TTimer(QStringLiteral("Timer_TrackBarCoefRotation"), 3000, false, this);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer_DrawScene->OnTimer = [this] { Timer_DrawSceneTimer(); };
    Timer_Animation->OnTimer = [this] { Timer_AnimationTimer(); };
    Timer_gauchedroite->OnTimer = [this] { Timer_gauchedroiteTimer(); };
    Timer_Molette->OnTimer = [this] { Timer_MoletteTimer(); };
    Timer_TrackBarCoefRotation->OnTimer = [this] { Timer_TrackBarCoefRotationTimer(); };
}

// Makes the items first, then the tree, the shortcuts and the handlers. The items are members
// because other methods enable, check and retitle them. Item makes them with the form as their
// owner.
void TDiagram::BuildMenus() {
    // The menu bar is always the window's own (never a desktop-wide one). Said
    // before the bar exists, this also spares its creation the session-bus
    // query for a global menu service, a wait of several milliseconds at start.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    MainMenuDiag1 = menuBar();
    MainMenuDiag1->setObjectName(QStringLiteral("MainMenuDiag1"));
    // The attribute above is the default for menu bars in general; this says the same for this bar
    // itself.
    MainMenuDiag1->setNativeMenuBar(false);

    Fichier1 = Item(this, "Fichier1", 2500, QStringLiteral("&Fichier"));
    Ouvrir1 = Item(this, "Ouvrir1", 2501, QStringLiteral("&Ouvrir"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Enregistrer1 = Item(this, "Enregistrer1", 2502, QStringLiteral("&Enregistrer"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Enregistrersous1 = Item(this, "Enregistrersous1", 2503, QStringLiteral("E&nregistrer sous..."));
    Imprimer1 = Item(this, "Imprimer1", 2504, QStringLiteral("&Imprimer"), QKeySequence(Qt::CTRL | Qt::Key_I));
    F_Recents = Item(this, "F_Recents", 2520, QStringLiteral("Fichiers récents"));
    Quitter1 = Item(this, "Quitter1", 2506, QStringLiteral("&Quitter"));
    Fichier1->Add(Ouvrir1);
    Fichier1->Add(Enregistrer1);
    Fichier1->Add(Enregistrersous1);
    Fichier1->Add(Imprimer1);
    Fichier1->AddSeparator();
    Fichier1->Add(F_Recents);
    F_Recents->SubMenu();
    Fichier1->AddSeparator();
    Fichier1->Add(Quitter1);

    Edition1 = Item(this, "Edition1", 2507, QStringLiteral("&Edition"));
    Copier = Item(this, "Copier", 2508, QStringLiteral("&Copier"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Edition1->Add(Copier);

    Systeme1 = Item(this, "Systeme1", 2521, QStringLiteral("Systeme"));

    Voir1 = Item(this, "Voir1", 2535, QStringLiteral("&Voir"));
    Pointsexprimentaux1 = Item(this, "Pointsexprimentaux1", 2512, QStringLiteral("&Points"));
    MenuLigneT3D = Item(this, "MenuLigneT3D", 6065, QStringLiteral("&Lignes"));
    Donnees1 = Item(this, "Donnees1", 2536, QStringLiteral("&Fichier de données"));
    Voir1->Add(Pointsexprimentaux1);
    Voir1->Add(MenuLigneT3D);
    Voir1->Add(Donnees1);

    Affichage1 = Item(this, "Affichage1", 2537, QStringLiteral("&Affichage"));
    Affichage = Item(this, "Affichage", 2509, QStringLiteral("&Format"));
    Normal1 = Item(this, "Normal1", 2510, QStringLiteral("&Normal"));
    Special1 = Item(this, "Special1", 2511, QStringLiteral("&Spécial"));
    // Normal1 and Special1 share radio group 1. The rendering menu uses group 2 and the colouring
    // menu group 3, so the choices stay apart.
    Normal1->SetRadioItem(true, 1);
    Special1->SetRadioItem(true, 1);
    Affichage->Add(Normal1);
    Affichage->Add(Special1);
    Normal1->SetChecked(true);
    Barresdoutils1 = Item(this, "Barresdoutils1", 2524, QStringLiteral("&Barres d'outils"));
    Affichage1->Add(Affichage);
    Affichage1->Add(Barresdoutils1);

    Options1 = Item(this, "Options1", 2523, QStringLiteral("&Options"));
    langue2 = Item(this, "langue2", 2528, QStringLiteral("&Préférences"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Trac1 = Item(this, "Trac1", 2531, QStringLiteral("Propriétés ..."));
    Options1->Add(langue2);
    Options1->Add(Trac1);

    N4 = Item(this, "N4", 0, QStringLiteral("?"));
    Aide1 = Item(this, "Aide1", 2516, QStringLiteral("&Aide"), QKeySequence(Qt::Key_F1));
    Apropos1 = Item(this, "Apropos1", 2517, QStringLiteral("A propos de"));
    N4->Add(Aide1);
    N4->Add(Apropos1);

    // This list fixes the order of the menus from left to right, whatever order they were made in.
    for (TMenuItem* top : {Fichier1, Edition1, Systeme1, Voir1, Affichage1, Options1, N4}) MainMenuDiag1->addAction(top);
    // Shortcuts work whether or not a menu is open.
    for (QAction* a : findChildren<QAction*>()) addAction(a);

    // The View menu's own click runs when it opens.
    connect(Voir1->SubMenu(), &QMenu::aboutToShow, this, [this] { Voir1Click(); });

    // Opening, saving and printing call the same methods from here and from the buttons of
    // ToolBar1, so a change in one of those methods affects both. Items left out here, such as
    // Fichier1 or Barresdoutils1, just carry submenus or get their behaviour elsewhere.
    Ouvrir1->OnClick = [this] { Ouvrir1Click(); };
    Enregistrer1->OnClick = [this] { Enregistrer1Click(); };
    Enregistrersous1->OnClick = [this] { Enregistrersous1Click(); };
    Imprimer1->OnClick = [this] { Imprimer1Click(); };
    Quitter1->OnClick = [this] { Quitter1Click(); };
    Copier->OnClick = [this] { CopierClick(); };
    Pointsexprimentaux1->OnClick = [this] { Pointsexprimentaux1Click(); };
    MenuLigneT3D->OnClick = [this] { MenuLigneT3DClick(); };
    Donnees1->OnClick = [this] { Donnees1Click(); };
    Normal1->OnClick = [this] { Normal1Click(); };
    Special1->OnClick = [this] { Special1Click(); };
    langue2->OnClick = [this] { Langue1Click(); };
    Trac1->OnClick = [this] { Trac1Click(); };
    Aide1->OnClick = [this] { Aide1Click(); };
    Apropos1->OnClick = [this] { Apropos1Click(); };
}

// Builds the bars and their buttons, puts the bars in bands, then makes the checkable actions that
// show and hide them. Three local helpers keep the common settings in one place.
void TDiagram::BuildToolBars() {
    CoolBar1 = new TCoolBar(this);

    auto bar = [this](const char* name, int tag, const QString& caption) {
        auto* b = new TToolBar(QString::fromLatin1(name), caption, this);
        SetTag(b, tag);
        b->setIconSize(QSize(16, 16));
        return b;
    };
    // Makes one 16-pixel button and appends it to its bar, so the order of the calls is the order
    // on screen. A tag of 0 is skipped, as in Item.
    auto button = [this](TToolBar* b, const char* name, int tag, int image, const QString& hint, Handler onClick) {
        auto* t = new TToolButton(QString::fromLatin1(name), b);
        if (tag) SetTag(t, tag);
        t->SetHint(hint);
        // The index is kept even when the list has no such image, because ApplyIconSize later uses
        // it to pick an icon from the list of the chosen size.
        t->SetImageIndex(image);
        if (image >= 0 && image < static_cast<int>(ImageList16x16.size())) t->setIcon(ImageList16x16[image]);
        // ApplyIconSize repeats 23 by 22 for small icons. The two places must agree, or a button
        // would change size after switching to large icons and back.
        t->setFixedSize(23, 22);
        t->OnClick = std::move(onClick);
        b->addWidget(t);
        return t;
    };

    ToolBar1 = bar("ToolBar1", 2525, QStringLiteral("Fichier"));
    ToolButton1 = button(ToolBar1, "ToolButton1", 2600, 0, QStringLiteral("Ouvrir"), [this] { Ouvrir1Click(); });
    TB_Enregistrer = button(ToolBar1, "TB_Enregistrer", 2601, 1, QStringLiteral("Enregistrer"),
                            [this] { Enregistrer1Click(); });
    TB_Imprimer = button(ToolBar1, "TB_Imprimer", 2602, 2, QStringLiteral("Imprimer"), [this] { Imprimer1Click(); });

    ToolBar2 = bar("ToolBar2", 2526, QStringLiteral("Système"));
    TB_Element = button(ToolBar2, "TB_Element", 2603, 3, QStringLiteral("Choix du diagramme"),
                        [this] { TB_ElementClick(); });
    TB_Liste = button(ToolBar2, "TB_Liste", 2604, 4, QStringLiteral("Liste des diagrammes"),
                      [this] { TB_ListeClick(); });
    // These start disabled, as do the buttons of the binary and ternary bars below: without a
    // diagram there is nothing for them to act on.
    TB_Element->setEnabled(false);
    TB_Liste->setEnabled(false);

    // The tags 2614, 2616 and 2617 are used again by the matching buttons of ToolBar3, and the
    // bars' own tags by their actions. A tag therefore marks a meaning and does not identify a
    // single object.
    ToolBar4 = bar("ToolBar4", 2533, QStringLiteral("Binaire"));
    TB_BIN_Base = button(ToolBar4, "TB_BIN_Base", 2614, 10, QStringLiteral("Inverser la base"),
                         [this] { TB_BIN_BaseClick(); });
    TB_BIN_XW = button(ToolBar4, "TB_BIN_XW", 2617, 11, QStringLiteral("Fraction massique / molaire"),
                       [this] { TB_BIN_XWClick(); });
    TB_BIN_NB = button(ToolBar4, "TB_BIN_NB", 2616, 15, QStringLiteral("N&B / Couleur"), [this] { TB_BIN_NBClick(); });
    for (auto* t : {TB_BIN_Base, TB_BIN_XW, TB_BIN_NB}) t->setEnabled(false);

    ToolBar3 = bar("ToolBar3", 2527, QStringLiteral("Ternaire"));
    TB_TER_Equi = button(ToolBar3, "TB_TER_Equi", 2610, 5, QStringLiteral("Représentation équilatérale"),
                         [this] { TB_TER_EquiClick(); });
    TB_TER_Ortho = button(ToolBar3, "TB_TER_Ortho", 2611, 6, QStringLiteral("Représentation orthogonale"),
                          [this] { TB_TER_OrthoClick(); });
    TB_TER_Droite = button(ToolBar3, "TB_TER_Droite", 2612, 7, QStringLiteral("Rotation à droite"),
                           [this] { TB_TER_DroiteClick(); });
    TB_TER_Sub = button(ToolBar3, "TB_TER_Sub", 2615, 8, QStringLiteral("Définition d'un sous-système"),
                        [this] { TB_TER_SubClick(); });
    TB_TER_Gauche = button(ToolBar3, "TB_TER_Gauche", 2613, 9, QStringLiteral("Rotation à gauche"),
                           [this] { TB_TER_GaucheClick(); });
    TB_TER_Base = button(ToolBar3, "TB_TER_Base", 2614, 10, QStringLiteral("Inverser la base"),
                         [this] { TB_TER_BaseClick(); });
    TB_TER_XW = button(ToolBar3, "TB_TER_XW", 2617, 11, QStringLiteral("Fraction massique / molaire"),
                       [this] { TB_TER_XWClick(); });
    TB_TER_NB = button(ToolBar3, "TB_TER_NB", 2616, 15, QStringLiteral("N&B / Couleur"), [this] { TB_TER_NBClick(); });
    for (auto* t : {TB_TER_Equi, TB_TER_Ortho, TB_TER_Droite, TB_TER_Sub, TB_TER_Gauche, TB_TER_Base, TB_TER_XW,
                    TB_TER_NB})
        t->setEnabled(false);

    ToolBar5 = bar("ToolBar5", 2534, QStringLiteral("3D"));
    ToolButton3D_Rotation = button(ToolBar5, "ToolButton3D_Rotation", 2620, 17, QStringLiteral("Rotation"),
                                   [this] { ToolButton3D_RotationClick(); });
    ToolButton3D_Translation = button(ToolBar5, "ToolButton3D_Translation", 2621, 18, QStringLiteral("Translation"),
                                      [this] { ToolButton3D_TranslationClick(); });
    ToolButton3D_Zoom = button(ToolBar5, "ToolButton3D_Zoom", 2622, 19, QStringLiteral("Zoom"),
                               [this] { ToolButton3D_ZoomClick(); });
    ToolButton3D_Traveling = button(ToolBar5, "ToolButton3D_Traveling", 2623, 31, QStringLiteral("Traveling"),
                                    [this] { ToolButton3D_TravelingClick(); });
    // The four drag modes are grouped check buttons.
    for (auto* t : {ToolButton3D_Rotation, ToolButton3D_Translation, ToolButton3D_Zoom, ToolButton3D_Traveling}) {
        // Exclusion needs checkable buttons and works among those with the same parent, here
        // ToolBar5. Once a mode is checked, clicking it again does not release it; another of the
        // four has to be chosen. None is checked at this point.
        t->setCheckable(true);
        t->setAutoExclusive(true);
    }
    ToolButton3D_Arborescence = button(ToolBar5, "ToolButton3D_Arborescence", 2624, 21, QStringLiteral("Domaines"),
                                       [this] { ToolButton3D_ArborescenceClick(); });
    ToolButton3D_VueDefaut = button(ToolBar5, "ToolButton3D_VueDefaut", 2625, 22, QStringLiteral("Vue initiale - Vues"),
                                    [this] { ToolButton3D_VueDefautClick(); });
    ToolButton3D_Animation = button(ToolBar5, "ToolButton3D_Animation", 2630, 23,
                                    QStringLiteral("Démarrer l'animation"), [this] { ToolButton3D_AnimationClick(); });
    ToolButton3D_Projection = button(ToolBar5, "ToolButton3D_Projection", 2632, 25, QStringLiteral("Vue orthogonale"),
                                     [this] { ToolButton3D_ProjectionClick(); });
    ToolButton3D_MoleMassFraction = button(ToolBar5, "ToolButton3D_MoleMassFraction", 2634, 32,
                                           QStringLiteral("Unité : Fraction Molaire"),
                                           [this] { ToolButton3D_MoleMassFractionClick(); });
    ToolButton3D_Rendu = button(ToolBar5, "ToolButton3D_Rendu", 2636, 28, QStringLiteral("Rendu du modèle"),
                                [this] { ToolButton3D_RenduClick(); });
    ToolButtonInvBase = button(ToolBar5, "ToolButtonInvBase", 0, 12, QStringLiteral("Inverser la base"),
                               [this] { ToolButtonInvBaseClick(); });
    ToolButton3D_Coloration = button(ToolBar5, "ToolButton3D_Coloration", 2640, 35, QStringLiteral("*Coloration"),
                                     [this] { ToolButton3D_ColorationClick(); });
    ToolButton3D_PlanCoupe = button(ToolBar5, "ToolButton3D_PlanCoupe", 2645, 20, QStringLiteral("*Coupes"),
                                    [this] { ToolButton3D_PlanCoupeClick(); });
    ToolButton3D_CourbeNiveau = button(ToolBar5, "ToolButton3D_CourbeNiveau", 0, 36, QStringLiteral("Courbes de Niveau"),
                                       [this] { ToolButton3D_CourbeNiveauClick(); });
    ToolButton3D_Eclairage = button(ToolBar5, "ToolButton3D_Eclairage", 2646, 29, QStringLiteral("*Eclairage"),
                                    [this] { ToolButton3D_EclairageClick(); });
    // This button shows a character in a symbol font instead of an icon, so it bypasses the
    // helper. Action_GrandesIconesExecute changes its font and size by hand for the same reason.
    SpeedButton3D_Couleur = new TSpeedButton(QStringLiteral("SpeedButton3D_Couleur"), QStringLiteral("n"), ToolBar5);
    SetTag(SpeedButton3D_Couleur, 2647);
    SpeedButton3D_Couleur->SetHint(QStringLiteral("*Arrière-plan"));
    SpeedButton3D_Couleur->SetSymbolFont(true);
    SpeedButton3D_Couleur->SetFontColor(0xB38859);
    SpeedButton3D_Couleur->SetFontSize(16);
    SpeedButton3D_Couleur->setFixedSize(20, 22);
    SpeedButton3D_Couleur->OnClick = [this] { SpeedButton3D_CouleurClick(); };
    ToolBar5->addWidget(SpeedButton3D_Couleur);
    TrackBarCoefRotation = new TTrackBar(QStringLiteral("TrackBarCoefRotation"), ToolBar5);
    // The range goes first, so that the value 20 is checked against 5 to 72 and not against the
    // control's default limits.
    TrackBarCoefRotation->setRange(5, 72);
    TrackBarCoefRotation->setValue(20);
    // Nothing shows the rotation-speed bar: it stays out of the tool bar.
    TrackBarCoefRotation->hide();

    // Bands in their fixed order.
    for (TToolBar* b : {ToolBar1, ToolBar2, ToolBar4, ToolBar3, ToolBar5}) CoolBar1->AddBand(b);

    // Tool-bar actions and the tool-bar menu.
    auto action = [this](const char* name, int tag, const QString& caption, Handler onExecute) {
        // The form owns each action. Since the same object is placed in two menus below, its check
        // mark and enabled state agree in both without further code.
        auto* a = new TAction(QString::fromLatin1(name), caption, this);
        if (tag) SetTag(a, tag);
        a->OnExecute = std::move(onExecute);
        return a;
    };
    Action_FichierTB = action("Action_FichierTB", 2525, QStringLiteral("Fichier"), [this] { Action_FichierTBExecute(); });
    Action_SystemeTB = action("Action_SystemeTB", 2526, QStringLiteral("Système"), [this] { Action_SystemeTBExecute(); });
    Action_TernaireTB = action("Action_TernaireTB", 2527, QStringLiteral("Ternaire"),
                               [this] { Action_TernaireTBExecute(); });
    Action_BinaireTB = action("Action_BinaireTB", 2533, QStringLiteral("Binaire"), [this] { Action_BinaireTBExecute(); });
    Action_3D_TB = action("Action_3D_TB", 2534, QStringLiteral("3D"), [this] { Action_3D_TBExecute(); });
    Action_GestionCocheToolBar = action("Action_GestionCocheToolBar", 0, QString(),
                                        [this] { Action_GestionCocheToolBarExecute(); });
    Action_GrandesIcones = action("Action_GrandesIcones", 2532, QStringLiteral("Grandes icônes"),
                                  [this] { Action_GrandesIconesExecute(); });
    // Only this action flips its own check mark. Those of the bars are set from the bars' real
    // visibility each time a menu opens, so they need no automatic check.
    Action_GrandesIcones->AutoCheck = true;
    HelpContents1 = action("HelpContents1", 0, QStringLiteral("Aide"), [this] { HelpContents1Execute(); });
    HelpContents1->setEnabled(false);
    for (TAction* a : {Action_FichierTB, Action_SystemeTB, Action_TernaireTB, Action_BinaireTB, Action_3D_TB,
                       Action_GrandesIcones})
        a->setCheckable(true);

    Grandesicones1 = Item(this, "Grandesicones1", 0, QStringLiteral("Grandes icônes"));
    QMenu* bars = Barresdoutils1->SubMenu();
    for (TAction* a : {Action_FichierTB, Action_SystemeTB, Action_TernaireTB, Action_BinaireTB, Action_3D_TB})
        bars->addAction(a);
    bars->addSeparator();
    bars->addAction(Action_GrandesIcones);
    // The marks are refreshed just before the menu appears, so a bar shown or hidden by other code
    // is still reported correctly.
    connect(bars, &QMenu::aboutToShow, this, [this] { Action_GestionCocheToolBarExecute(); });

    // The same choices as under Barresdoutils1, opened by contextMenuEvent on a right click.
    PopupMenu_Barredoutils = new QMenu(this);
    PopupMenu_Barredoutils->setObjectName(QStringLiteral("PopupMenu_Barredoutils"));
    for (TAction* a : {Action_FichierTB, Action_SystemeTB, Action_TernaireTB, Action_BinaireTB, Action_3D_TB})
        PopupMenu_Barredoutils->addAction(a);
    PopupMenu_Barredoutils->addSeparator();
    PopupMenu_Barredoutils->addAction(Action_GrandesIcones);
    connect(PopupMenu_Barredoutils, &QMenu::aboutToShow, this, [this] { Action_GestionCocheToolBarExecute(); });
}

// Makes the drop-down menus of the 3D buttons and the menu with mask and zoom. It needs the tool
// buttons, so it runs after BuildToolBars.
void TDiagram::BuildPopupMenus() {
    auto popup = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    PopupMenu_Vues = popup("PopupMenu_Vues");
    MenuItem_3DVueA = Item(this, "MenuItem_3DVueA", 2626, QStringLiteral("Vue Face A"));
    MenuItem_3DVueB = Item(this, "MenuItem_3DVueB", 2627, QStringLiteral("Vue Face B"));
    MenuItem_3DVueC = Item(this, "MenuItem_3DVueC", 2628, QStringLiteral("Vue Face C"));
    MenuItem_3DVueD = Item(this, "MenuItem_3DVueD", 2629, QStringLiteral("Vue de dessus"));
    for (auto* m : {MenuItem_3DVueA, MenuItem_3DVueB, MenuItem_3DVueC, MenuItem_3DVueD}) PopupMenu_Vues->addAction(m);
    MenuItem_3DVueA->OnClick = [this] { MenuItem_3DVueAClick(); };
    MenuItem_3DVueB->OnClick = [this] { MenuItem_3DVueBClick(); };
    MenuItem_3DVueC->OnClick = [this] { MenuItem_3DVueCClick(); };
    MenuItem_3DVueD->OnClick = [this] { MenuItem_3DVueDClick(); };

    PopupMenu_Rendu = popup("PopupMenu_Rendu");
    Plein1 = Item(this, "Plein1", 2637, QStringLiteral("Plein (Surfaces)"));
    Filaire1 = Item(this, "Filaire1", 2638, QStringLiteral("Filaire"));
    Conodes1 = Item(this, "Conodes1", 2639, QStringLiteral("Conodes"));
    Options2 = Item(this, "Options2", 0, QStringLiteral("Options"));
    Courbesdeniveau1 = Item(this, "Courbesdeniveau1", 0, QStringLiteral("Courbes de niveau"));
    for (auto* m : {Plein1, Filaire1, Conodes1}) {
        m->SetRadioItem(true, 2);
        PopupMenu_Rendu->addAction(m);
    }
    // Each radio group starts with a checked item: Plein1 here, MenuItemColMonochr in the
    // colouring menu.
    Plein1->SetChecked(true);
    Options2->Add(Courbesdeniveau1);
    PopupMenu_Rendu->addAction(Options2);
    Plein1->OnClick = [this] { Plein1Click(); };
    Filaire1->OnClick = [this] { Filaire1Click(); };
    Conodes1->OnClick = [this] { Conodes1Click(); };
    Courbesdeniveau1->OnClick = [this] { Courbesdeniveau1Click(); };

    PopupMenu_Coloration = popup("PopupMenu_Coloration");
    MenuItemColMonochr = Item(this, "MenuItemColMonochr", 2641, QStringLiteral("Monochrome"));
    MenuItemColCourbNiv = Item(this, "MenuItemColCourbNiv", 2642, QStringLiteral("Altigraphe"));
    MenuItemColDegradeClr = Item(this, "MenuItemColDegradeClr", 2643, QStringLiteral("Dégradé Couleur"));
    MenuItemColDegradeGris = Item(this, "MenuItemColDegradeGris", 2644, QStringLiteral("Dégradé Gris"));
    for (auto* m : {MenuItemColMonochr, MenuItemColCourbNiv, MenuItemColDegradeClr, MenuItemColDegradeGris}) {
        m->SetRadioItem(true, 3);
        PopupMenu_Coloration->addAction(m);
    }
    MenuItemColMonochr->SetChecked(true);
    MenuItemColMonochr->OnClick = [this] { MenuItemColMonochrClick(); };
    MenuItemColCourbNiv->OnClick = [this] { MenuItemColCourbNivClick(); };
    MenuItemColDegradeClr->OnClick = [this] { MenuItemColDegradeClrClick(); };
    MenuItemColDegradeGris->OnClick = [this] { MenuItemColDegradeGrisClick(); };

    PopupMenu_PlanCoupe = popup("PopupMenu_PlanCoupe");
    MenuItem_PlanCoupe = Item(this, "MenuItem_PlanCoupe", 26451, QStringLiteral("Modifier"));
    PopupMenu_PlanCoupe->addAction(MenuItem_PlanCoupe);
    MenuItem_PlanCoupe->OnClick = [this] { MenuItem_PlanCoupeClick(); };

    // Drop-down buttons of the 3D tool bar.
    auto dropDown = [](TToolButton* b, QMenu* m) {
        b->setMenu(m);
        // In this mode a click on the main part runs the button's OnClick, and only the arrow
        // opens the menu.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        // The arrow takes 12 pixels more than the plain 23. ApplyIconSize recognises these buttons
        // by their menu and adds the same 12 to the large width: 51 against 39.
        b->setFixedSize(35, 22);
    };
    dropDown(ToolButton3D_VueDefaut, PopupMenu_Vues);
    dropDown(ToolButton3D_Rendu, PopupMenu_Rendu);
    dropDown(ToolButton3D_Coloration, PopupMenu_Coloration);
    dropDown(ToolButton3D_PlanCoupe, PopupMenu_PlanCoupe);

    PopupMenu_FicheTer = popup("PopupMenu_FicheTer");
    MaskOff1 = Item(this, "MaskOff1", 0, QStringLiteral("&Mask"));
    ZoomOut1 = Item(this, "ZoomOut1", 0, QStringLiteral("&Zoom Out"));
    // A checkable action has already changed its mark when its handler runs, so the handler need
    // not toggle it.
    MaskOff1->setCheckable(true);
    PopupMenu_FicheTer->addAction(MaskOff1);
    PopupMenu_FicheTer->addSeparator();
    PopupMenu_FicheTer->addAction(ZoomOut1);
    MaskOff1->OnClick = [this] {
        // The item checks itself.
        MaskOff1Click();
    };
    ZoomOut1->OnClick = [this] { ZoomOut1Click(); };
}

// ---- life ----

void TDiagram::FormCreate() {
    // The C numeric locale writes the decimal separator as a point whatever the user's language
    // is, so it is set before the form handles any number.
    ForceCNumericLocale();
    CurrentKind = fkLuk;

    ProgramFolder = FromPath(platform::ProgramFolder());
    // The folder is evaluated once per path, as each is built; it is created if missing.
    auto folder = [] {
        // The trailing slash is dropped because each name below brings its own: "/a/b/" becomes
        // "/a/b", and the settings path "/a/b/morvanel.ini".
        std::string f = TempFolder();
        if (!f.empty() && f.back() == '/') f.pop_back();
        return f;
    };
    IniPath = FromPath(folder() + "/morvanel.ini");
    EnglishLanguageFile = FromPath(folder() + "/morvanel.eng");
    FrenchLanguageFile = FromPath(folder() + "/morvanel.fra");
    if (!TempFolderAccessible()) {
        // A folder we cannot trust is neither read nor written: defaults and the
        // built-in texts serve instead.
        IniPath.clear();
        EnglishLanguageFile.clear();
        FrenchLanguageFile.clear();
    }

    // Failure here clears the language paths alone. IniPath stays as set above, so the settings
    // can still be used when only the texts could not be written.
    if (!ExtractLanguageFiles("morvanel")) {
        // The files could not be written: the compiled-in texts serve instead.
        EnglishLanguageFile.clear();
        FrenchLanguageFile.clear();
    }

    // Owned by the form and freed in FormDestroy, like Graph below.
    FileLines = new LineList;

    // Graph takes its size from DrawRect, so the rectangle has to be computed first.
    UpdateDrawRect();
    Graph = new TDiagramGraph(DrawRect.Width(), DrawRect.Height());
    // Other methods test this flag before they use Graph. It is raised once the object exists, and
    // FormDestroy lowers it before the object goes.
    GraphExists = true;

    ExportPath.clear();
    Dragging = false;
    SkipTriangleMove = 0;
    MolarMass[0] = MolarMass[1] = MolarMass[2] = 1.0;
    DatabasePath.clear();

    SetSaveFilter(0);

    // Qt sends dragEnterEvent and dropEvent only to widgets that accept drops.
    setAcceptDrops(true);

    // The scene's hooks serve the 3D model whether or not a view exists; the
    // view itself, and the test of OpenGL, wait for the first 3D file.
    SetupSceneHooks();
}

// Creates the view at most once: later calls find DeviceContext set and return true at once. On
// false nothing has changed, so the caller may go on in 2D.
bool TDiagram::CreateView3D() {
    if (DeviceContext) return true;
    auto* view = new TGLView(Client);
    // The view stays hidden until Show3DView asks for it; otherwise the new child could appear
    // over the 2D drawing.
    view->hide();
    // A start of OpenGL that fails has said so; the caller refuses what needed
    // the view, and the next 3D file tries again.
    if (!SetupPixelFormat(view)) {
        // DeviceContext has not been set yet, so deleting the view leaves no dangling pointer
        // behind.
        delete view;
        return false;
    }
    // Set only after OpenGL has started. Elsewhere a non-null DeviceContext can thus be taken to
    // mean a usable view.
    DeviceContext = view;
    // The filter passes the view's events through Client first. The destructor removes it again,
    // since Client and the view are destroyed after the form's own part.
    view->installEventFilter(Client);
    Client->Relayout();
    return true;
}

void TDiagram::ShowForm() {
    // An error in FormShow (a command-line file that cannot be read) is reported
    // and the window opens all the same, as for any handler.
    awaitingFirstPaint_ = !isVisible();
    // Runs while the window is still hidden on a first start, so language, bounds and button
    // states are settled before anything appears. awaitingFirstPaint_ is already set, which makes
    // FormResize put its drawing off during the resizes that follow.
    RunReported([this] { FormShow(); });
    // Maximising comes after FormShow has moved and resized the window. Those bounds thereby
    // become the normal geometry, to which the window returns when the user restores it.
    showMaximized();
}

// Brings the form to its state without a file, applies the stored settings and then opens a file
// named on the command line. The file comes last, because loading it may change what the earlier
// steps disable.
void TDiagram::FormShow() {
    // Clearing first keeps a second show from listing the recent files twice.
    ClearRecentMenu();
    BuildRecentMenu();

    for (TMenuItem* m : {Enregistrer1, Enregistrersous1, Imprimer1, Edition1, Systeme1, Pointsexprimentaux1,
                         MenuLigneT3D, Affichage, Trac1, Voir1})
        m->setEnabled(false);
    // The buttons copy the state of their menu items rather than having a value of their own, so
    // the list above remains the one place that decides.
    TB_Enregistrer->setEnabled(Enregistrer1->isEnabled());
    TB_Imprimer->setEnabled(Imprimer1->isEnabled());

    if (GraphExists) {
        UpdateDrawRect();
        Graph->Resize(DrawRect.Width(), DrawRect.Height());
        Redraw2D();
    }

    // LetterHeight is the line height in pixels of 10-point Arial. It depends on the font found
    // and on the screen's resolution, so it is measured and not assumed.
    QFont canvasFont(QStringLiteral("Arial"));
    canvasFont.setPointSize(10);
    LetterHeight = QFontMetrics(canvasFont).height();

    const std::string ini = ToPath(IniPath);
    Language = IniReadInt("global", "langue", ini, 1);
    ApplyLanguage(Language);

    if (DeviceContext) DeviceContext->SetClearColor(0.83f, 0.82f, 0.78f, 1.0f);

    // The defaults 100, 100, 410 and 700 repeat the design rectangle passed below. A first start
    // without a settings file thus gives the same window as stored values that do not fit.
    const int top = IniReadInt("Form", "Top", ini, 100);
    const int left = IniReadInt("Form", "Left", ini, 100);
    const int height = IniReadInt("Form", "Height", ini, 410);
    const int width = IniReadInt("Form", "Width", ini, 700);
    const QRect bounds = OnScreenBounds(left, top, width, height, QRect(100, 100, 700, 410));
    move(bounds.topLeft());
    resize(bounds.size());

    // The list is emptied because entries are appended below; a second show would otherwise grow
    // it to 32.
    ColorDialog1.CustomColors.clear();
    for (int i = 0; i < 16; ++i) {
        // Each colour falls back on its own default, so a file with some keys missing still gives
        // sixteen entries. Without a stored value the first one becomes "ColorA=DDEBFF", the form
        // which FormClose takes apart again.
        const std::string value = GetPrivateProfileString("ColorDialog", ColorKey(i), kDefaultColors[i], ini);
        ColorDialog1.CustomColors.push_back(ColorKey(i) + "=" + value);
    }

    DlgDiagPref->EditOuvrirTxt->SetText(
        FromPath(GetPrivateProfileString("global", "Editeur_texte", "notepad.exe", ini)));
    // Setting the indexes runs the groups' click handlers: the stored mesh takes effect now.
    DlgDiagPref->RadioGroupMaillage3D_H->SetItemIndex(IniReadInt("Parametres", "Maillage3D_H", ini, 0));
    DlgDiagPref->RadioGroupMaillage3D_V->SetItemIndex(IniReadInt("Parametres", "Maillage3D_V", ini, 0));

    // Disabled after the stored mesh indexes have been set, so that the settings take effect even
    // though the controls cannot be used before a 3D file is open.
    for (QWidget* b : Buttons3D()) b->setEnabled(false);
    DlgDiagPref->RadioGroupMaillage3D_H->setEnabled(false);
    DlgDiagPref->RadioGroupMaillage3D_V->setEnabled(false);

    // From here on FormClose may save, because the controls now hold the user's values. It is set
    // before the file is opened, so a file that fails to load does not prevent saving.
    Shown = true;

    // Only the first argument is opened. Started in "/home/u", the argument "data/a.t3d" becomes
    // "/home/u/data/a.t3d".
    if (!Arguments.isEmpty()) {
        // A name given relative to the folder the program was started in is
        // kept as the full path it stands for: the recent files and the open
        // dialog must find it again from anywhere.
        QString file = Arguments.first();
        if (!file.isEmpty()) file = QFileInfo(file).absoluteFilePath();
        // The name is stored before loading, because FormResize derives the kind of diagram from
        // it and a resize may arrive while the file is being opened.
        DlgOpenDiag.FileName = file;
        OpenDataFile(file);
    }
}

// Closing cannot be refused: the event is accepted in each case. closing_ makes sure that a second
// close event, for instance during shutdown, does not release the context and save the settings
// again.
void TDiagram::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    event->accept();
    // Ends the event loop even if another window is still open.
    QCoreApplication::quit();
}

// Releases the OpenGL context, then saves bounds, colours, mesh indexes and the editor's name.
// Graph and the file's lines are left to FormDestroy.
void TDiagram::FormClose() {
    if (DeviceContext && RenderContext) {
        // The context is released while the view still exists, and the pointer is cleared so that
        // a repeated call finds nothing to release.
        if (DeviceContext->HasContext()) DeviceContext->doneCurrent();
        RenderContext = nullptr;
    }

    // A start that never showed the form must not overwrite the user's
    // settings with design values.
    if (!Shown) return;
    const std::string ini = ToPath(IniPath);
    const bool maximised = isMaximized();
    // The bounds of a maximised window are those of the screen. Leaving the stored ones untouched
    // keeps the last normal size for the next start.
    if (!maximised) {
        // In Qt, x and y give the position of the frame, while width and height exclude it.
        // FormShow restores them with move and resize, which use the same conventions, so the
        // window does not creep from one run to the next.
        IniWriteInt("Form", "Top", ini, y());
        IniWriteInt("Form", "Left", ini, x());
        IniWriteInt("Form", "Height", ini, height());
        IniWriteInt("Form", "Width", ini, width());
    }
    IniWriteInt("Form", "InitMax", ini, maximised ? 1 : 0);
    // Bounded by the list as well as by sixteen, in case the colour dialog leaves fewer entries.
    for (int i = 0; i < 16 && i < static_cast<int>(ColorDialog1.CustomColors.size()); ++i) {
        const std::string& entry = ColorDialog1.CustomColors[static_cast<size_t>(i)];
        // "ColorA=" has seven characters, so the value starts at position 7 and is cut to six:
        // "ColorA=DDEBFF" gives "DDEBFF". An entry of seven characters or fewer has no value and
        // is stored as empty text; the test also keeps substr from throwing on a shorter one.
        IniWriteString("ColorDialog", ColorKey(i), ini, entry.size() > 7 ? entry.substr(7, 6) : std::string());
    }
    IniWriteInt("Parametres", "Maillage3D_H", ini, DlgDiagPref->RadioGroupMaillage3D_H->ItemIndex());
    IniWriteInt("Parametres", "Maillage3D_V", ini, DlgDiagPref->RadioGroupMaillage3D_V->ItemIndex());
    IniWriteString("global", "Editeur_texte", ini, ToPath(DlgDiagPref->EditOuvrirTxt->Text()));
}

// The flag is set first, so the destructor will not repeat this work. Pointers are nulled after
// each delete, and GraphExists is lowered before Graph is reset so that code testing it stays
// away.
void TDiagram::FormDestroy() {
    destroyed_ = true;
    delete FileLines;
    FileLines = nullptr;
    GraphExists = false;
    if (Graph) Graph->Reset();
    delete Graph;
    Graph = nullptr;
    ClearRecentMenu();
}

void TDiagram::Quitter1Click() {
    if (GraphExists) {
        // Empties the diagram but keeps the object, which FormDestroy deletes later. The saving of
        // settings follows from close, through closeEvent.
        Graph->Reset();
        CurrentKind = fkUnknown;
    }
    close();
}

void TDiagram::Trac1Click() {
    // Kinds 1 to 6 and 8 have properties to show. For others, such as 7, the command does nothing.
    if ((CurrentKind >= 1 && CurrentKind <= 6) || CurrentKind == 8) ShowPropertiesDialog();
}

void TDiagram::Apropos1Click() { Splash_dlg->ShowModal(); }

void TDiagram::FormPaint() { Redraw2D(); }

// The layout is renewed first, because FormResize works with the space that the tool bars leave.
void TDiagram::CoolBar1Resize() {
    Client->Relayout();
    FormResize();
}

// Adapts the current diagram to the area: a 3D scene gets a new viewport, a 2D graph is resized
// and redrawn if it follows the area. Without a known file there is nothing to adapt.
void TDiagram::FormResize() {
    // A resize can reach the form before the constructor has made Client.
    if (!Client) return;
    const int kind = FileKindFromName(DlgOpenDiag.FileName);
    if (kind == fkUnknown) return;
    if (kind == fkT3d) {
        ViewportWidth = ClientWidth();
        // The tool bars cover the top of the client area: with a height of 900 and bars of 60 the
        // scene gets 840.
        ViewportHeight = ClientHeight() - CoolBar1->height();
        ReshapeScene();
        return;
    }
    if (GraphFollowsArea()) {
        UpdateDrawRect();
        // The canvas keeps what was drawn: an area of the same place and size
        // already shows the diagram.
        if (DrawRect == Drawn2DRect && Graph->Width == DrawRect.Width() && Graph->Height == DrawRect.Height()) return;
        // Reached only if something differs. The test above compares the graph's own size too,
        // since Graph can have been given another size while the rectangle stayed the same.
        Graph->Resize(DrawRect.Width(), DrawRect.Height());
        if (awaitingFirstPaint_) return PutOffDrawing();  // the start's window still settles
        Redraw2D();
    }
}

// A bar 700 wide gives panel 0 a width of 620 and leaves 80 for the clock.
void TDiagram::StatusBarResize() { StatusBar->SetPanelWidth(0, StatusBar->width() - 80); }

void TDiagram::Timer1Timer() { StatusBar->SetPanelText(1, QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); }

// ---- tool bars ----

void TDiagram::Action_FichierTBExecute() { ToolBar1->setVisible(ToolBar1->isHidden()); }
// isHidden tells whether the bar itself was hidden. isVisible would also be false while the window
// is not on screen, and the toggle would then go the wrong way.
void TDiagram::Action_SystemeTBExecute() { ToolBar2->setVisible(ToolBar2->isHidden()); }
void TDiagram::Action_TernaireTBExecute() { ToolBar3->setVisible(ToolBar3->isHidden()); }
void TDiagram::Action_BinaireTBExecute() { ToolBar4->setVisible(ToolBar4->isHidden()); }
void TDiagram::Action_3D_TBExecute() { ToolBar5->setVisible(ToolBar5->isHidden()); }

// Uses the same isHidden test as the toggles, so a mark shows what the next click will reverse.
// LargeIcons is not handled here, as its action checks itself.
void TDiagram::Action_GestionCocheToolBarExecute() {
    Action_FichierTB->SetChecked(!ToolBar1->isHidden());
    Action_SystemeTB->SetChecked(!ToolBar2->isHidden());
    Action_TernaireTB->SetChecked(!ToolBar3->isHidden());
    Action_BinaireTB->SetChecked(!ToolBar4->isHidden());
    Action_3D_TB->SetChecked(!ToolBar5->isHidden());
}

// Switches between the two sizes. The colour button is set by hand because its symbol is text;
// ApplyIconSize does the rest and ends with the relayout, so it has to come after.
void TDiagram::Action_GrandesIconesExecute() {
    LargeIcons = !LargeIcons;
    if (LargeIcons) {
        SpeedButton3D_Couleur->SetFontSize(30);
        SpeedButton3D_Couleur->setFixedSize(39, 42);
    } else {
        SpeedButton3D_Couleur->SetCaption(QStringLiteral("n"));
        SpeedButton3D_Couleur->SetFontSize(16);
        SpeedButton3D_Couleur->setFixedSize(20, 22);
    }
    ApplyIconSize();
}

const std::vector<QIcon>& TDiagram::LargeToolImages() {
    // The large images are made at the first request and then kept. A user who stays with small
    // icons does not pay for them.
    if (ImageList32x32.empty()) ImageList32x32 = MakeToolImages(32);
    return ImageList32x32;
}

// Gives the buttons of the five bars the icon and size for the current LargeIcons. It can be
// called again at any time, because it starts from the stored image indexes and not from the
// present icons.
void TDiagram::ApplyIconSize() {
    const std::vector<QIcon>& images = ToolImages();
    const int icon = LargeIcons ? 32 : 16;
    for (TToolBar* bar : {ToolBar1, ToolBar2, ToolBar3, ToolBar4, ToolBar5}) {
        bar->setIconSize(QSize(icon, icon));
        for (TToolButton* b : bar->findChildren<TToolButton*>()) {
            const int i = b->ImageIndex();
            // A button whose index lies outside the list keeps the icon it has.
            if (i >= 0 && i < static_cast<int>(images.size())) b->setIcon(images[static_cast<size_t>(i)]);
            const bool drop = b->menu() != nullptr;
            if (LargeIcons) b->setFixedSize(drop ? 51 : 39, 38);
            else b->setFixedSize(drop ? 35 : 23, 22);
        }
    }
    // The bars change height with their buttons, from 22 to 38, so the area below them has to be
    // laid out again.
    Client->Relayout();
}

// ---- input ----

void TDiagram::keyPressEvent(QKeyEvent* event) {
    // Keys with a virtual key code go to FormKeyDown, together with the modifiers and the mouse
    // buttons held. The rest go to the base class, so that Qt can treat them in its usual way.
    int key = VirtualKeyFromQt(event->key(), event->modifiers());
    if (key == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    FormKeyDown(key, ShiftStateFromQt(event->modifiers(), QGuiApplication::mouseButtons()));
}

void TDiagram::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on a tool bar or the bands' free space: the tool-bar menu.
    for (QWidget* w = childAt(event->pos()); w && w != this; w = w->parentWidget()) {
        // The loop climbs from the clicked widget through its parents. Meeting the client area or
        // the menu bar ends it without a menu; reaching the form, or finding no child under the
        // pointer, falls through to the popup.
        if (w == Client || w == MainMenuDiag1) return;
    }
    PopupMenu_Barredoutils->popup(event->globalPos());
    event->accept();
}

void TDiagram::dragEnterEvent(QDragEnterEvent* event) {
    // Accepts a drag as soon as it carries URLs. Whether they are local files is decided at the
    // drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TDiagram::dropEvent(QDropEvent* event) {
    // The names are copied out because the event and its data are gone by the time the queued call
    // runs. Web addresses are left out, and a drop with no local file is not accepted.
    QStringList files;
    for (const QUrl& u : event->mimeData()->urls())
        if (u.isLocalFile()) files << u.toLocalFile();
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    // The files are handled once the drop has ended, as a posted drop message
    // is: the drag's source is not held while a message waits for its OK or a
    // long file loads.
    QMetaObject::invokeMethod(this, [this, files] { HandleDropFiles(files); }, Qt::QueuedConnection);
}

// Turning the view on may create it. If OpenGL fails, the method returns with the layout
// unchanged; turning it off without a view is harmless.
void TDiagram::Show3DView(bool on) {
    if (on && !CreateView3D()) return;
    if (DeviceContext) DeviceContext->setVisible(on);
    Client->Relayout();
}

// Translates a Qt key into a Windows virtual key code, or 0 when there is none. Qt::Key_C gives
// 'C' with or without Shift, because the modifiers travel separately through ShiftStateFromQt.
// Qt::Key_F5 gives VK_F1 + 4.
int VirtualKeyFromQt(int k, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    // Digits typed on the keypad give the same codes as those of the main row; the keypad flag is
    // used for plus and minus alone.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    // F13, for example, ends here, and keyPressEvent then hands it to QMainWindow.
    default: return 0;
    }
}

// Each modifier and button sets its own flag independently: Ctrl and Shift with the left button
// held give ssCtrl, ssShift and ssLeft together. Nothing held gives 0.
unsigned ShiftStateFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    unsigned s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}
