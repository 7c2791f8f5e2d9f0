// The main form as designed: its menus, tool bars, status bar and timers, and
// what showing, resizing and quitting do.
#include "diagram2d/TDiagramGraph.h"
#include "diagram3d/gl_view.h"
#include "platform/profile.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"
#include "shell/u_diag_pref.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>
#include <QDir>
#include <QMenuBar>
#include <QRegularExpression>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace platform;

using MainForm = FormsTest;

// Items are looked up by object name, so a renamed item fails here even when its tag and caption
// are unchanged. An empty shortcut in the table means that the item must have none.
TEST_F(MainForm, MenuItemsCarryTheirTagsCaptionsAndShortcuts) {
    const struct {
        const char* name;
        int tag;
        const char* caption;
        const char* shortcut;
    } items[] = {
        {"Fichier1", 2500, "&Fichier", ""},
        {"Ouvrir1", 2501, "&Ouvrir", "Ctrl+O"},
        {"Enregistrer1", 2502, "&Enregistrer", "Ctrl+S"},
        {"Enregistrersous1", 2503, "E&nregistrer sous...", ""},
        {"Imprimer1", 2504, "&Imprimer", "Ctrl+I"},
        {"F_Recents", 2520, "Fichiers récents", ""},
        {"Quitter1", 2506, "&Quitter", ""},
        {"Edition1", 2507, "&Edition", ""},
        {"Copier", 2508, "&Copier", "Ctrl+C"},
        {"Systeme1", 2521, "Systeme", ""},
        {"Voir1", 2535, "&Voir", ""},
        {"Pointsexprimentaux1", 2512, "&Points", ""},
        {"MenuLigneT3D", 6065, "&Lignes", ""},
        {"Donnees1", 2536, "&Fichier de données", ""},
        {"Affichage1", 2537, "&Affichage", ""},
        {"Affichage", 2509, "&Format", ""},
        {"Normal1", 2510, "&Normal", ""},
        {"Special1", 2511, "&Spécial", ""},
        {"Options1", 2523, "&Options", ""},
        {"langue2", 2528, "&Préférences", "Ctrl+L"},
        {"Trac1", 2531, "Propriétés ...", ""},
        {"N4", 0, "?", ""},
        {"Aide1", 2516, "&Aide", "F1"},
        {"Apropos1", 2517, "A propos de", ""},
    };
    for (const auto& it : items) {
        auto* m = d->findChild<TMenuItem*>(it.name);
        // An assertion that ends the test, because the lines after it dereference the pointer.
        ASSERT_NE(m, nullptr) << it.name;
        EXPECT_EQ(Tag(m), it.tag) << it.name;
        EXPECT_EQ(m->Caption(), QString::fromUtf8(it.caption)) << it.name;
        EXPECT_EQ(m->shortcut().toString(), QString::fromUtf8(it.shortcut)) << it.name;
    }
    // The table above finds items wherever they hang in the menu tree. This list reads the bar
    // itself, so it also catches a top-level menu that was added, dropped or moved.
    QStringList top;
    for (QAction* a : d->MainMenuDiag1->actions()) top << a->objectName();
    EXPECT_EQ(top, QStringList({"Fichier1", "Edition1", "Systeme1", "Voir1", "Affichage1", "Options1", "N4"}));
    // The two format items start as a pair with the normal one checked.
    EXPECT_TRUE(d->Normal1->Checked());
    EXPECT_FALSE(d->Special1->Checked());
}

TEST_F(MainForm, ToolBarsComeInTheirBandOrderWithTheirButtons) {
    // At start the bands sit above the client area, left to right in their
    // order, a band on a new row only when the row has no room for it.
    ShowOnScreen();
    // The walk compares each band with the one before it. With y at -1, the first band takes the
    // new-row branch, and the y >= 0 test there skips the width check, since no earlier row exists
    // that could have held it.
    std::vector<QString> order;
    int x = -1, y = -1, end = 0;
    for (QToolBar* b : d->CoolBar1->Bands()) {
        order.push_back(b->objectName());
        EXPECT_EQ(d->toolBarArea(b), Qt::TopToolBarArea) << b->objectName().toStdString();
        // Equal y means the same row, where a later band must stand further right.
        if (b->y() == y) {
            EXPECT_GT(b->x(), x) << b->objectName().toStdString();
        } else {
            EXPECT_GT(b->y(), y) << b->objectName().toStdString();
            // A wrap is right only if the band would have passed the window's edge. With a window
            // 1000 wide, a previous band ending at 900 and a hint of 150, 1050 > 1000 justifies
            // the new row; a hint of 80 would not.
            if (y >= 0) EXPECT_GT(end + b->sizeHint().width(), d->width()) << b->objectName().toStdString();
        }
        x = b->x();
        y = b->y();
        // The end is taken from the size hint, not from the laid-out width: the layout may stretch
        // a bar beyond what its buttons need, and a stretched bar would seem to leave no room.
        end = b->x() + b->sizeHint().width();
    }
    // The order on screen is not that of the numbers in the names: ToolBar4 comes before ToolBar3.
    EXPECT_EQ(order, (std::vector<QString>{"ToolBar1", "ToolBar2", "ToolBar4", "ToolBar3", "ToolBar5"}));
    const struct {
        const char* bar;
        int tag;
        std::vector<const char*> buttons;
    } bars[] = {
        {"ToolBar1", 2525, {"ToolButton1", "TB_Enregistrer", "TB_Imprimer"}},
        {"ToolBar2", 2526, {"TB_Element", "TB_Liste"}},
        {"ToolBar4", 2533, {"TB_BIN_Base", "TB_BIN_XW", "TB_BIN_NB"}},
        {"ToolBar3", 2527,
         {"TB_TER_Equi", "TB_TER_Ortho", "TB_TER_Droite", "TB_TER_Sub", "TB_TER_Gauche", "TB_TER_Base", "TB_TER_XW",
          "TB_TER_NB"}},
        {"ToolBar5", 2534,
         {"ToolButton3D_Rotation", "ToolButton3D_Translation", "ToolButton3D_Zoom", "ToolButton3D_Traveling",
          "ToolButton3D_Arborescence", "ToolButton3D_VueDefaut", "ToolButton3D_Animation", "ToolButton3D_Projection",
          "ToolButton3D_MoleMassFraction", "ToolButton3D_Rendu", "ToolButtonInvBase", "ToolButton3D_Coloration",
          "ToolButton3D_PlanCoupe", "ToolButton3D_CourbeNiveau", "ToolButton3D_Eclairage"}},
    };
    for (const auto& b : bars) {
        auto* bar = d->findChild<TToolBar*>(b.bar);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(Tag(bar), b.tag);
        std::vector<QString> names;
        // findChildren follows the order of the children, so comparing the lists checks the order
        // of the buttons as well as their names, and fails on an extra one.
        for (auto* t : bar->findChildren<TToolButton*>()) names.push_back(t->objectName());
        std::vector<QString> want(b.buttons.begin(), b.buttons.end());
        EXPECT_EQ(names, want) << b.bar;
    }
    EXPECT_EQ(Tag(d->TB_TER_Sub), 2615);
    EXPECT_EQ(Tag(d->ToolButton3D_PlanCoupe), 2645);
    EXPECT_EQ(Tag(d->ToolButtonInvBase), 0);
    // This button is checked on its own because the TToolButton lists above do not contain it.
    EXPECT_EQ(Tag(d->SpeedButton3D_Couleur), 2647);
    EXPECT_EQ(d->ToolButton3D_Rotation->ImageIndex(), 17);
    EXPECT_EQ(d->ToolButton3D_CourbeNiveau->ImageIndex(), 36);
    // One button of each of three bars is sampled: with no diagram open they are disabled.
    EXPECT_FALSE(d->TB_Element->isEnabled());
    EXPECT_FALSE(d->TB_BIN_XW->isEnabled());
    EXPECT_FALSE(d->TB_TER_NB->isEnabled());
    // isHidden looks at the widget's own state, so the check does not depend on whether its parent
    // is shown.
    EXPECT_TRUE(d->TrackBarCoefRotation->isHidden());
    EXPECT_EQ(d->TrackBarCoefRotation->Position(), 20);
}

TEST_F(MainForm, TimersHaveTheirIntervalsAndTheClockShowsTheTime) {
    const struct {
        TTimer* timer;
        int interval;
        bool enabled;
    } timers[] = {{d->Timer1, 1000, true},          {d->Timer_DrawScene, 50, true},
                  {d->Timer_Animation, 100, false}, {d->Timer_gauchedroite, 100, false},
                  {d->Timer_Molette, 300, false},   {d->Timer_TrackBarCoefRotation, 3000, false}};
    // Both properties are read before the test shows the form. Only the clock and the scene timer
    // may be running at this point; the other four wait to be enabled.
    for (const auto& t : timers) {
        EXPECT_EQ(t.timer->Interval(), t.interval) << t.timer->objectName().toStdString();
        EXPECT_EQ(t.timer->Enabled(), t.enabled) << t.timer->objectName().toStdString();
    }
    // Firing the timer directly spares the test a wait of one second. The pattern checks the form
    // of the text, such as 09:05:30, and not the time itself.
    d->Timer1->Fire();
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(d->StatusBar->PanelText(1)).hasMatch())
        << d->StatusBar->PanelText(1).toStdString();
    EXPECT_EQ(d->StatusBar->PanelCount(), 2);
}

TEST_F(MainForm, ShowingDisablesWhatNeedsAFile) {
    Start();
    for (TMenuItem* m : {d->Enregistrer1, d->Enregistrersous1, d->Imprimer1, d->Edition1, d->Systeme1,
                         d->Pointsexprimentaux1, d->MenuLigneT3D, d->Affichage, d->Trac1, d->Voir1})
        EXPECT_FALSE(m->isEnabled()) << m->objectName().toStdString();
    EXPECT_FALSE(d->TB_Enregistrer->isEnabled());
    EXPECT_FALSE(d->TB_Imprimer->isEnabled());
    // The loop would pass on an empty list, so the count below is what proves that buttons were
    // looked at.
    for (QWidget* b : d->Buttons3D()) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(d->Buttons3D().size(), 16u);
    EXPECT_FALSE(DlgDiagPref->RadioGroupMaillage3D_H->isEnabled());
    EXPECT_FALSE(d->F_Recents->isEnabled());  // no recent file yet
    EXPECT_GT(d->LetterHeight, 0);
    EXPECT_TRUE(d->GraphExists);
}

TEST_F(MainForm, TheScreenWindowHasMenusToolBarsAndStatusBar) {
    ShowOnScreen();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->isMaximized());
    EXPECT_TRUE(d->MainMenuDiag1->isVisible());
    EXPECT_TRUE(d->ToolBar1->isVisible());
    EXPECT_TRUE(d->StatusBar->isVisible());
    // The drawing area lies under the tool bars, which dock around the client
    // area, and above the status bar.
    d->UpdateDrawRect();
    // The tool bars' geometry is in the window's coordinates, so the client rectangle is mapped
    // into them before the two are compared.
    const QRect client(d->Client->mapTo(d, QPoint(0, 0)), d->Client->size());
    EXPECT_GE(client.top(), d->ToolBar1->geometry().bottom());
    // DrawRect counts from the client area's own top, so it starts at 0 although the tool bars lie
    // above. With a client 600 high and a status bar of 20, its bottom is 580.
    EXPECT_EQ(d->DrawRect.Top, 0);
    EXPECT_EQ(d->DrawRect.Width(), d->ClientWidth());
    EXPECT_EQ(d->DrawRect.Bottom, d->ClientHeight() - d->StatusBar->height());
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1 for the edge below the status bar.
    EXPECT_EQ(d->StatusBar->mapTo(d, QPoint(0, d->StatusBar->height())).y(), client.bottom() + 1);
    // The first panel takes what the last 80 pixels leave: 920 in a bar 1000 wide.
    EXPECT_EQ(d->StatusBar->PanelWidth(0), d->StatusBar->width() - 80);
}

TEST_F(MainForm, LargeIconsToggleTwiceRestoresTheSmallButtons) {
    Start();
    // The same action serves both ways: its first run switches to large icons, its second back to
    // small ones.
    d->Action_GrandesIcones->Execute();
    EXPECT_TRUE(d->Action_GrandesIcones->Checked());
    EXPECT_EQ(d->ToolBar1->iconSize(), QSize(32, 32));
    // The colour button follows the toggle through its font as well as its size, so both are
    // checked in each state.
    EXPECT_EQ(d->SpeedButton3D_Couleur->size(), QSize(39, 42));
    EXPECT_EQ(d->SpeedButton3D_Couleur->font().pointSize(), 30);
    d->Action_GrandesIcones->Execute();
    EXPECT_FALSE(d->Action_GrandesIcones->Checked());
    EXPECT_EQ(d->ToolBar5->iconSize(), QSize(16, 16));
    EXPECT_EQ(d->TB_Enregistrer->size(), QSize(23, 22));
    EXPECT_EQ(d->ToolButton3D_Eclairage->size(), QSize(23, 22));
    EXPECT_EQ(d->SpeedButton3D_Couleur->size(), QSize(20, 22));
    EXPECT_EQ(d->SpeedButton3D_Couleur->font().pointSize(), 16);
    EXPECT_EQ(d->SpeedButton3D_Couleur->Caption(), "n");
}

TEST_F(MainForm, ToolBarActionsToggleTheirBarsAndTheMenuChecksFollow) {
    ShowOnScreen();
    // Taken while every bar is shown, as the mark for both comparisons further down.
    const int top = d->Client->y();
    d->Action_SystemeTBExecute();
    d->Action_FichierTBExecute();
    EXPECT_TRUE(d->ToolBar1->isHidden());
    EXPECT_TRUE(d->ToolBar2->isHidden());
    // The checks are read after this call, which brings them in line with the bars that are hidden
    // or shown.
    d->Action_GestionCocheToolBarExecute();
    EXPECT_FALSE(d->Action_FichierTB->Checked());
    EXPECT_FALSE(d->Action_SystemeTB->Checked());
    EXPECT_TRUE(d->Action_TernaireTB->Checked());
    EXPECT_TRUE(d->Action_BinaireTB->Checked());
    EXPECT_TRUE(d->Action_3D_TB->Checked());
    // With every bar hidden the client area takes the room they left.
    for (TToolBar* b : {d->ToolBar3, d->ToolBar4, d->ToolBar5}) b->hide();
    // The main window lays itself out again through posted events; without this turn of the loop
    // the client area would still be at its old place.
    QCoreApplication::processEvents();
    EXPECT_LT(d->Client->y(), top);
    d->UpdateDrawRect();
    EXPECT_EQ(d->DrawRect.Height(), d->ClientHeight() - d->StatusBar->height());
    for (TToolBar* b : {d->ToolBar3, d->ToolBar4, d->ToolBar5}) b->show();
    // Run a second time, each action shows the bar that it hid before.
    d->Action_FichierTBExecute();
    d->Action_SystemeTBExecute();
    EXPECT_FALSE(d->ToolBar1->isHidden());
    QCoreApplication::processEvents();
    // The exact old position must come back, so hiding and showing may leave no gap and no extra
    // row.
    EXPECT_EQ(d->Client->y(), top);
}

// A window too narrow for the bands in one row wraps them to further rows, in
// their order: no button is left behind an extension arrow; wide again, they
// share one row.
TEST_F(MainForm, ToolBarsOnTopWrapToTheWindowsWidth) {
    ShowOnScreen();
    // The window comes up maximized; it has to leave that state before the sizes set below count.
    d->setWindowState(Qt::WindowNoState);
    // Counts the distinct y positions of the bands, which is the number of rows they occupy.
    auto rows = [&] {
        std::vector<int> ys;
        for (QToolBar* b : d->CoolBar1->Bands())
            if (std::find(ys.begin(), ys.end(), b->y()) == ys.end()) ys.push_back(b->y());
        return ys.size();
    };
    // The test widths are derived from the bars' own hints, so they hold whatever the style and
    // the font make of the buttons.
    int widest = 0, total = 0;
    for (QToolBar* b : d->CoolBar1->Bands()) {
        widest = std::max(widest, b->sizeHint().width());
        total += b->sizeHint().width();
    }
    // With a widest band of 400 and a total of 1000, the widths are 420, 700 and 1040: several
    // rows, fewer or as many, then one. The margins of 20 and 40 leave room for what the layout
    // adds around the bars.
    for (int width : {widest + 20, (widest + total) / 2, total + 40}) {
        d->resize(width, 500);
        QCoreApplication::processEvents();
        for (QToolBar* b : d->CoolBar1->Bands())
            for (auto* t : b->findChildren<TToolButton*>())
                EXPECT_TRUE(t->isVisible()) << t->objectName().toStdString() << " at " << width;
        // Started afresh for each width, since the bands are walked again from the first.
        int x = -1, y = -1;
        for (QToolBar* b : d->CoolBar1->Bands()) {
            // Reading order is band order.
            EXPECT_TRUE(b->y() > y || (b->y() == y && b->x() > x)) << b->objectName().toStdString() << " at " << width;
            x = b->x();
            y = b->y();
        }
        // Below the total at least one band must wrap. The last width comes after two narrow ones,
        // so it also shows that wrapped bands return to a single row.
        if (width < total) EXPECT_GT(rows(), 1u) << width;
        else EXPECT_EQ(rows(), 1u) << width;
    }
}

// Every tool bar moves along its row, docks at any side of the window or
// floats; the client area and the drawing follow where the bars are.
TEST_F(MainForm, ToolBarsAreMovedAndDockedAtAnySide) {
    ShowOnScreen();
    d->DlgOpenDiag.FileName = "/x/a.bin";  // a 2D kind decides the resize
    for (QToolBar* b : d->CoolBar1->Bands()) {
        EXPECT_TRUE(b->isMovable()) << b->objectName().toStdString();
        EXPECT_EQ(b->allowedAreas(), Qt::AllToolBarAreas) << b->objectName().toStdString();
        EXPECT_EQ(b->parentWidget(), d) << b->objectName().toStdString();
    }
    // Taken before the docking, to show that a bar at the side costs the client area width.
    const int width = d->ClientWidth();
    // Docking the 3D bar on the left, as a drag onto that side does.
    d->addToolBar(Qt::LeftToolBarArea, d->ToolBar5);
    // Docking moves widgets only once the layout events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(d->toolBarArea(d->ToolBar5), Qt::LeftToolBarArea);
    EXPECT_EQ(d->ToolBar5->orientation(), Qt::Vertical);
    EXPECT_LT(d->ClientWidth(), width);
    EXPECT_GE(d->Client->x(), d->ToolBar5->geometry().right());
    // UpdateDrawRect is not called here: the resize that the docking causes must itself carry the
    // new width to the drawing rectangle and from there to the graph.
    EXPECT_EQ(d->DrawRect.Width(), d->ClientWidth());
    EXPECT_EQ(d->Graph->Width, d->DrawRect.Width());
    // A right click on a docked bar opens the tool-bar menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, d->ToolBar5->geometry().center(),
                            d->mapToGlobal(d->ToolBar5->geometry().center()));
    // The event goes to the window with a point inside the bar, so the window has to answer for
    // its bars.
    QCoreApplication::sendEvent(d, &click);
    EXPECT_TRUE(d->PopupMenu_Barredoutils->isVisible());
    EXPECT_TRUE(d->Action_3D_TB->Checked());
    // An open popup grabs the mouse and keyboard, so it is closed before the test ends.
    d->PopupMenu_Barredoutils->hide();
}

TEST_F(MainForm, ASmallClientLeavesTheDiagramAtItsSize) {
    ShowOnScreen();
    d->DlgOpenDiag.FileName = "/x/a.bin";  // a 2D kind decides the resize
    // A maximized window would not take the two sizes that follow.
    d->setWindowState(Qt::WindowNoState);
    d->resize(900, 700);
    QCoreApplication::processEvents();
    // The reference size, taken while the area is large enough for the graph to follow it; the
    // next check proves that it did.
    const int w = d->Graph->Width, h = d->Graph->Height;
    EXPECT_EQ(w, d->DrawRect.Width());
    d->resize(290, 240);
    QCoreApplication::processEvents();
    // The case means something only if the client really became this small. Should a minimum width
    // of the window prevent it, the test stops here with that as its reason.
    ASSERT_LE(d->ClientWidth(), 300);
    EXPECT_EQ(d->Graph->Width, w);
    EXPECT_EQ(d->Graph->Height, h);
}

// The canvas follows the area: what it showed stays where every size the area
// went through holds it, the rest is white. However many sizes the area takes
// between two drawings, the image is made once, at the last of them.
TEST_F(MainForm, TheCanvasKeepsWhatEverySizeSinceItsDrawingHolds) {
    struct Case {
        const char* what;
        std::vector<QSize> sizes;
        // The smallest width and the smallest height met, each on its own. From 800x600 through
        // 900x300, 600x900 and 1200x1000, the widths give 600 and the heights 300, so 600x300
        // stays although no single size had that shape.
        QSize kept;
    };
    const QSize drawn(800, 600);
    const std::vector<Case> cases = {
        {"larger", {QSize(1000, 700)}, drawn},
        {"smaller", {QSize(500, 400)}, QSize(500, 400)},
        {"narrower, then larger", {QSize(700, 700), QSize(1000, 800)}, QSize(700, 600)},
        {"lower, wider, larger", {QSize(900, 300), QSize(600, 900), QSize(1200, 1000)}, QSize(600, 300)},
        {"back to its size", {QSize(400, 600), drawn}, QSize(400, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->FitCanvas(drawn);
        // A black fill plays the part of a drawing: each pixel then tells whether it was kept or
        // cleared.
        d->Canvas().fill(Qt::black);
        // The key is read after the fill, because writing into a QImage changes it.
        const qint64 made = d->Canvas().cacheKey();
        // Canvas() is not asked for between the sizes, so the narrow ones in the middle can leave
        // their mark only through what FitCanvas remembers.
        for (const QSize& s : c.sizes) d->FitCanvas(s);
        const QImage& canvas = d->Canvas();
        ASSERT_EQ(canvas.size(), c.sizes.back());
        // This holds even where the last size equals the drawn one: the canvas went through a
        // width of 400, so the part beyond it must be white in a new image.
        EXPECT_NE(canvas.cacheKey(), made);
        // Black exactly within the kept part, white elsewhere.
        int wrong = 0;
        // Wrong pixels are counted and checked once. An expectation on each pixel could report up
        // to 1,200,000 failures for the largest case.
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                // Both bounds are exclusive: a kept width of 600 covers x from 0 to 599.
                const bool kept = x < c.kept.width() && y < c.kept.height();
                wrong += canvas.pixel(x, y) != (kept ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        EXPECT_EQ(wrong, 0);
        // Asked for again without a new size, it is the same image.
        EXPECT_EQ(d->Canvas().cacheKey(), canvas.cacheKey());
    }
}

TEST_F(MainForm, QuitResetsTheModelAndCloses) {
    ShowOnScreen();
    // The kind is set by hand, as no file is loaded; without it a reset to fkUnknown could not be
    // told from a form that never had a kind.
    d->CurrentKind = fkBin;
    d->Quitter1Click();
    EXPECT_EQ(d->CurrentKind, fkUnknown);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(MainForm, AFileOnTheCommandLineIsOpenedAtShow) {
    const std::string f = MakeTempFolder() + "/start.txt";
    // The file is there before the form is built with its name and shown.
    WriteFile(f, "x\r\n");
    Rebuild({QString::fromStdString(f)});
    Start();
    EXPECT_EQ(d->DlgOpenDiag.FileName.toStdString(), f);
    EXPECT_EQ(d->StatusBar->PanelText(0).toStdString(), f);
}

TEST_F(MainForm, ARelativeFileOnTheCommandLineIsKeptAsAFullPath) {
    // Named from a terminal in its own folder: the recent files must find it
    // again from anywhere.
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/start.txt", "x\r\n");
    // The current folder belongs to the whole process, so it is noted here and put back below;
    // otherwise later tests would run in this one's folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder)));
    Rebuild({QStringLiteral("start.txt")});
    Start();
    // Restored once the file is open and before the checks, which compare whole strings: a name
    // kept as start.txt would fail each of them.
    QDir::setCurrent(previous);
    const std::string full = folder + "/start.txt";
    EXPECT_EQ(d->DlgOpenDiag.FileName.toStdString(), full);
    EXPECT_EQ(d->StatusBar->PanelText(0).toStdString(), full);
    EXPECT_EQ(GetPrivateProfileString("Historique", "F_00", "<none>", SettingsFile()), full);
}

// A file dragged from a file manager onto the window opens as File > Open
// opens it; a drag of anything but files is refused at the window's edge.
TEST_F(MainForm, DroppedFilesArriveThroughTheWindow) {
    Start();
    const QString example = QStringLiteral(MV_SOURCE_DIR "/examples/eutectic.bin");
    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared first, so that it can be set only by a handler that accepts the drag.
    refused.setAccepted(false);
    QCoreApplication::sendEvent(d, &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(example)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d, &enter);
    // The drop is sent only after an accepted entry, the order a real drag follows.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d, &drop);
    // The drop handler leaves the opening to the event loop, so nothing is loaded until this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(d->CurrentKind, fkBin);
    EXPECT_EQ(d->DlgOpenDiag.FileName, example);
    EXPECT_EQ(d->StatusBar->PanelText(0), example);
    // A name in the panel could come from a file that was never read; curves in the graph show
    // that its content arrived.
    EXPECT_GT(d->Graph->CurveCount, 0);
    EXPECT_TRUE(seam.Messages().empty());
}
