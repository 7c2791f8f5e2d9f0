#pragma once
// The main form: menus, tool bars, status bar, timers, the drawing area of the
// 2D diagrams and the OpenGL view of the 3D diagrams. It owns the line list of
// the current file and the 2D model, holds the state that the 2D and 3D code
// reads and writes (the members below, under the names every part of the
// program uses), and keeps the settings file.
//
// The handlers are spread over the files of the parts of the program they
// belong to: life, settings and tool bars in interf_diagram.cpp, the open road
// in open_road.cpp, language and help in language.cpp, the 2D commands in
// diagram2d/, the 3D view in diagram3d/.
#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/seam.h"
#include "platform/textfile.h"
#include "platform/types.h"
#include "platform/vcl.h"
#include "platform/file_kinds.h"

class TDiagramGraph;
struct StabilityRecord;
class TGLView;
class TCoolBar;
class TClientArea;
class TPaintBox;
class QMenuBar;
class QOpenGLContext;

// Virtual-key codes of the keys the program handles.
enum : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_ESCAPE = 27,
    VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
    VK_ADD = 107, VK_SUBTRACT = 109,  // the numeric keypad's + and -
    VK_OEM_PLUS = 187, VK_OEM_MINUS = 189,  // the main keyboard's + and -
    VK_F1 = 112, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};
// Shift state bits of key and mouse events.
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
enum MouseButton { mbLeft, mbRight, mbMiddle };

class TDiagram : public QMainWindow {
    Q_OBJECT
public:
    // Builds the designed controls, then runs FormCreate.
    explicit TDiagram(const QStringList& arguments = {});
    ~TDiagram() override;  // runs FormDestroy

    // Shows the form the way the program starts it: FormShow, then the window
    // maximised (its design state); the stored bounds are its restored bounds.
    // The 2D drawing is made once, at the window's first painting.
    void ShowForm();
    // The form has been closed.
    bool IsClosed() const { return closing_; }

    // ---- own members ----
    QString EnglishLanguageFile;
    QString FrenchLanguageFile;
    QString ProgramFolder;
    QString DatabasePath;
    bool DatabaseLoaded = false;
    double MolarMass[3] = {1.0, 1.0, 1.0};
    QString ExportPath;
    int ViewportWidth = 0, ViewportHeight = 0;
    // The OpenGL view stands for the window's device context; none until the
    // first 3D diagram needs it (CreateView3D).
    TGLView* DeviceContext = nullptr;
    QOpenGLContext* RenderContext = nullptr;  // its context, once the view has made it
    double CameraStep[7] = {};
    double CameraIncrement[7] = {};
    bool CameraReset = false;
    bool AxesVisible = false;
    int Language = 1;
    QString LanguageFile;
    bool GraphExists = false;
    TDiagramGraph* Graph = nullptr;
    platform::LineList* FileLines = nullptr;
    QPoint DragStart, DragLast;
    bool Dragging = false;
    platform::TRect DrawRect;
    // The area the 2D model was last drawn in (empty when nothing was drawn):
    // a resize that leaves the area as it was has nothing new to show.
    platform::TRect Drawn2DRect;
    int CoolBarHeight = 0;
    int LetterHeight = 0;
    int SkipTriangleMove = 0;
    QPoint RubberTriangle[4];
    // The text last written on the 2D read-out line ("" once cleared, and
    // after every drawing of the diagram, which covers the line).
    std::string ReadOut;
    bool StableMarked = false;
    int CurrentKind = fkLuk;
    bool Lumiere3D[4] = {true, false, false, false};
    QPoint MousePrevious3D, MouseCurrent3D;
    bool LeftButton3D = false, RightButton3D = false, BothButtons3D = false;
    QString IniPath;

    int GetViewportWidth() const { return ViewportWidth; }
    int GetViewportHeight() const { return ViewportHeight; }
    bool GetAxesVisible() const { return AxesVisible; }
    void SetAxesVisible(bool v) { AxesVisible = v; }
    void ResetLightSwitches();

    // The command line of the program (without the program itself).
    QStringList Arguments;
    // FormShow has run: only then does closing write the settings.
    bool Shown = false;
    // What the reader of the last load returned (for .asb the converter's result,
    // for .t3d the 3D read's), false when no reader ran.
    bool LastReadResult = false;
    // What the last assembly list opened gave: the .T3D file written ("" when
    // none) and the listed files accepted, as the list writes them.
    std::string AssemblyOutput;
    std::vector<std::string> AssemblyAccepted;

    // ---- designed components ----
    QMenuBar* MainMenuDiag1 = nullptr;
    platform::TMenuItem *Fichier1, *Ouvrir1, *Enregistrer1, *Enregistrersous1, *Imprimer1, *F_Recents, *Quitter1;
    platform::TMenuItem *Edition1, *Copier;
    platform::TMenuItem* Systeme1;
    platform::TMenuItem *Voir1, *Pointsexprimentaux1, *MenuLigneT3D, *Donnees1;
    platform::TMenuItem *Affichage1, *Affichage, *Normal1, *Special1, *Barresdoutils1, *Grandesicones1;
    platform::TMenuItem *Options1, *langue2, *Trac1;
    platform::TMenuItem *N4, *Aide1, *Apropos1;

    TCoolBar* CoolBar1 = nullptr;
    QMenu* PopupMenu_Barredoutils = nullptr;
    platform::TToolBar *ToolBar1, *ToolBar2, *ToolBar3, *ToolBar4, *ToolBar5;
    platform::TToolButton *ToolButton1, *TB_Enregistrer, *TB_Imprimer;
    platform::TToolButton *TB_Element, *TB_Liste;
    platform::TToolButton *TB_BIN_Base, *TB_BIN_XW, *TB_BIN_NB;
    platform::TToolButton *TB_TER_Equi, *TB_TER_Ortho, *TB_TER_Droite, *TB_TER_Sub, *TB_TER_Gauche, *TB_TER_Base,
        *TB_TER_XW, *TB_TER_NB;
    platform::TToolButton *ToolButton3D_Rotation, *ToolButton3D_Translation, *ToolButton3D_Zoom,
        *ToolButton3D_Traveling, *ToolButton3D_Arborescence, *ToolButton3D_VueDefaut, *ToolButton3D_Animation,
        *ToolButton3D_Projection, *ToolButton3D_MoleMassFraction, *ToolButton3D_Rendu, *ToolButtonInvBase,
        *ToolButton3D_Coloration, *ToolButton3D_PlanCoupe, *ToolButton3D_CourbeNiveau, *ToolButton3D_Eclairage;
    platform::TSpeedButton* SpeedButton3D_Couleur = nullptr;
    platform::TTrackBar* TrackBarCoefRotation = nullptr;
    // The sixteen 3D buttons, in the order the start-up and the load dispatcher list them.
    std::vector<QWidget*> Buttons3D() const;

    // Pop-up menus of the 3D tool bar.
    QMenu *PopupMenu_Vues, *PopupMenu_Rendu, *PopupMenu_Coloration, *PopupMenu_PlanCoupe;
    platform::TMenuItem *MenuItem_3DVueA, *MenuItem_3DVueB, *MenuItem_3DVueC, *MenuItem_3DVueD;
    platform::TMenuItem *Plein1, *Filaire1, *Conodes1, *Options2, *Courbesdeniveau1;
    platform::TMenuItem *MenuItemColMonochr, *MenuItemColCourbNiv, *MenuItemColDegradeClr, *MenuItemColDegradeGris;
    platform::TMenuItem* MenuItem_PlanCoupe;
    // Plot pop-up of ternary sections; it opens on a right click while AutoPopup is on.
    QMenu* PopupMenu_FicheTer = nullptr;
    bool PopupMenu_FicheTerAutoPopup = false;
    platform::TMenuItem *MaskOff1, *ZoomOut1;

    platform::TStatusBar* StatusBar = nullptr;
    // A 105 x 105 paint box of the form that paints nothing.
    TPaintBox* PaintBox1 = nullptr;
    void PaintBox1Paint();

    platform::FileDialogState DlgOpenDiag;
    platform::FileDialogState DlgSave;
    platform::ColorDialogState ColorDialog1;

    // Tool-bar images: index -> icon, small and large. The large list is drawn
    // the first time it is asked for (LargeToolImages): most starts never show it.
    std::vector<QIcon> ImageList16x16, ImageList32x32;
    bool LargeIcons = false;
    const std::vector<QIcon>& LargeToolImages();
    // The list of the icon size the tool bars show.
    const std::vector<QIcon>& ToolImages() { return LargeIcons ? LargeToolImages() : ImageList16x16; }

    platform::TAction *Action_FichierTB, *Action_SystemeTB, *Action_TernaireTB, *Action_BinaireTB, *Action_3D_TB,
        *Action_GestionCocheToolBar, *Action_GrandesIcones, *HelpContents1;

    platform::TTimer *Timer1, *Timer_DrawScene, *Timer_Animation, *Timer_gauchedroite, *Timer_Molette,
        *Timer_TrackBarCoefRotation;

    // The client area (everything below the menu bar) and its canvas: the 2D
    // drawing is kept in this image, which the area paints. Coordinates are
    // client coordinates, as mouse events give them.
    TClientArea* Client = nullptr;
    // Made white at the form's designed size when first needed; the area's
    // first resize makes it at the area's size instead (FitCanvas).
    QImage& Canvas();
    // Gives the canvas the area's new size: what it shows stays, the new parts
    // are white until the next drawing. The image itself is remade when the
    // canvas is next asked for.
    void FitCanvas(const QSize& size);
    // Asks the client area to show the canvas again.
    void CanvasChanged();
    int ClientWidth() const;
    int ClientHeight() const;

    // ---- life (main form) ----
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void FormPaint();
    void FormResize();
    void StatusBarResize();
    void CoolBar1Resize();
    void Timer1Timer();
    void Quitter1Click();
    void Trac1Click();
    void Apropos1Click();
    void Action_FichierTBExecute();
    void Action_SystemeTBExecute();
    void Action_TernaireTBExecute();
    void Action_BinaireTBExecute();
    void Action_3D_TBExecute();
    void Action_GestionCocheToolBarExecute();
    void Action_GrandesIconesExecute();

    // ---- open road ----
    void Ouvrir1Click();
    void OpenDataFile(const QString& path);
    void LoadDataFile(const QString& path);
    void RecentFileClick(platform::TMenuItem* item);
    void AddRecentFile(const QString& path);
    void ClearRecentMenu();
    void BuildRecentMenu();
    void HandleDropFiles(const QStringList& files);
    bool LoadDatabaseSystem();

    // ---- language, help, data-file viewer ----
    void ApplyLanguage(int language);
    void Aide1Click();
    void HelpContents1Execute();
    void Voir1Click();
    void Donnees1Click();
    void Langue1Click();

    // ---- readers: each returns false when the load must stop ----
    bool ReadLukFile();
    bool ReadLukBinary();
    bool ReadDiaFile(const QString& path);
    bool ReadGraFile();
    bool ReadGraBinary();
    bool ReadGraTernary();
    bool ReadBinFile();
    bool ReadTerFile();
    bool ReadPhaFile();
    bool ConvertAsbFile(const QString& path);
    // The stability rewrite of a .bin file marked "STABLE", under the wait box.
    void RunStabilityRewrite();
    // What the stability rewrite of the current file did; none when the load ran no rewrite.
    std::shared_ptr<const StabilityRecord> Stability;

    // ---- 2D drawing and commands ----
    void Redraw2D();
    void UpdateDrawRect();
    // Whether the 2D model takes the drawing area's size: a file open, a window large enough.
    bool GraphFollowsArea() const;
    void SetSaveFilter(int kind);
    void ResetIsothermPage();
    void ResetBinaryPage();
    void ResetTransitionPage();
    void ShowPropertiesDialog();
    void ApplyBinaryProperties();
    void Normal1Click();
    void Special1Click();
    void Pointsexprimentaux1Click();
    void TB_ElementClick();
    void TB_ListeClick();
    void TB_BIN_BaseClick();
    void TB_BIN_XWClick();
    void TB_BIN_NBClick();
    void TB_TER_EquiClick();
    void TB_TER_OrthoClick();
    void TB_TER_DroiteClick();
    void TB_TER_GaucheClick();
    void TB_TER_BaseClick();
    void TB_TER_SubClick();
    void TB_TER_XWClick();
    void TB_TER_NBClick();
    void MaskOff1Click();
    void ZoomOut1Click();
    void PopupMenu_FicheTerPopup();
    void CopierClick();
    void Enregistrer1Click();
    void Enregistrersous1Click();
    void Imprimer1Click();
    // Writes ExportPath as a picture in the format of its own extension (.bmp,
    // .jpg, .wmf); false when nothing was written (no file on show, or an
    // extension outside the three, which is reported).
    bool ExportPicture();
    void MenuLigneT3DClick();

    // ---- mouse and keys (2D and 3D sides) ----
    void FormMouseDown(MouseButton button, unsigned shift, int x, int y);
    void FormMouseMove(unsigned shift, int x, int y);
    void FormMouseUp(MouseButton button, unsigned shift, int x, int y);
    void FormDblClick();
    void FormMouseWheelDown(unsigned shift, QPoint pos, bool& handled);
    void FormMouseWheelUp(unsigned shift, QPoint pos, bool& handled);
    void FormKeyDown(int& key, unsigned shift);

    // ---- 3D view ----
    bool SetupPixelFormat(TGLView* view);
    // The hooks through which the 3D model reports to the windows.
    void SetupSceneHooks();
    // Makes the OpenGL view once, testing OpenGL first: false (the failure
    // shown, no view made) when OpenGL cannot start.
    bool CreateView3D();
    void ReshapeScene();
    void OpenT3D();
    // Reads the model's file into the model and builds what the view shows of it.
    void LoadT3DModel();
    // The view, the dialogs' lists and the menus get the empty model, as after
    // a file that could not be read; the vertical refinement chosen stays.
    void ShowEmptyModel3D();
    // A model that would pass the triangle budget: the message naming its file
    // and the budget, then the empty model.
    void ModelOverBudget();
    // The message for a file its reader refused: the file named, with the
    // reason the reader gave (platform/refusal.h) when it gave one.
    void ReportRefusedFile(const QString& path);
    void DrawScene();
    // The 3D view as it is drawn, read from the OpenGL framebuffer (an empty
    // image when the view cannot be read).
    QImage CaptureView3D();
    void Timer_DrawSceneTimer();
    void Timer_AnimationTimer();
    void Timer_gauchedroiteTimer();
    void Timer_MoletteTimer();
    void Timer_TrackBarCoefRotationTimer();
    void ToolButton3D_RotationClick();
    void ToolButton3D_TranslationClick();
    void ToolButton3D_ZoomClick();
    void ToolButton3D_TravelingClick();
    void ToolButton3D_ArborescenceClick();
    void ToolButton3D_VueDefautClick();
    void ToolButton3D_AnimationClick();
    void ToolButton3D_ProjectionClick();
    void ToolButton3D_MoleMassFractionClick();
    void ToolButton3D_RenduClick();
    void ToolButtonInvBaseClick();
    void ToolButton3D_ColorationClick();
    void ToolButton3D_PlanCoupeClick();
    void ToolButton3D_CourbeNiveauClick();
    void ToolButton3D_EclairageClick();
    void SpeedButton3D_CouleurClick();
    void MenuItem_3DVueAClick();
    void MenuItem_3DVueBClick();
    void MenuItem_3DVueCClick();
    void MenuItem_3DVueDClick();
    void Plein1Click();
    void Filaire1Click();
    void Conodes1Click();
    void Courbesdeniveau1Click();
    void MenuItemColMonochrClick();
    void MenuItemColCourbNivClick();
    void MenuItemColDegradeClrClick();
    void MenuItemColDegradeGrisClick();
    void MenuItem_PlanCoupeClick();
    // The camera steps, view axes and increments of a new view; the default
    // view; a turn about the view's X axis; the animation's start.
    void ResetViewSteps();
    void ClearCameraIncrements();
    void InitView();
    void TurnView(double angle);
    void StartAnimation();
    // The frame as the OpenGL view paints it.
    void PaintView3D();

    // Switches the client area between the 2D drawing and the OpenGL view,
    // making the view the first time it is shown.
    void Show3DView(bool on);

    // The two sides of the mouse and key handlers: which one runs is decided at
    // each event by the kind of the open dialog's file name (0 none, 8 the 3D
    // view, any other the 2D diagram).
    void MouseDown2D(MouseButton button, unsigned shift, int x, int y);
    void MouseMove2D(unsigned shift, int x, int y);
    void MouseUp2D(MouseButton button, unsigned shift, int x, int y);
    void DblClick2D();
    void KeyDown2D(int& key, unsigned shift);
    // The rubber rectangle from DragStart to (x, y), and the rubber triangle
    // for the cursor at (x, y), in the back buffer with the not-xor pen: drawn
    // twice, each leaves the picture as it was. The triangle is drawn only when
    // its three corners lie in the section's triangle (false otherwise).
    void DrawRubberBand(int x, int y);
    bool DrawRubberTriangle(int x, int y);
    void MouseDown3D(MouseButton button, unsigned shift, int x, int y);
    void MouseMove3D(unsigned shift, int x, int y);
    void MouseUp3D(MouseButton button, unsigned shift, int x, int y);
    void DblClick3D();
    void KeyDown3D(int& key, unsigned shift);
    void WheelDown3D(unsigned shift, QPoint pos, bool& handled);
    void WheelUp3D(unsigned shift, QPoint pos, bool& handled);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class TClientArea;
    void BuildMenus();
    void BuildToolBars();
    void BuildPopupMenus();
    void BuildTimers();
    void ApplyIconSize();
    // The 2D model drawn into the canvas within DrawRect, the area not told.
    void DrawCanvas2D();
    // A drawing of the start put off until the window's first painting.
    void PutOffDrawing();
    // The first painting of the area: the drawing the start put off, made at
    // the size the window is shown at. Whether it drew.
    bool DrawIfPending();
    QImage canvas_;
    // The size FitCanvas asked for since the canvas was last made (invalid:
    // none), and the part of the old canvas that every size since then holds.
    QSize canvasWanted_, canvasKept_;
    // From the start's show to the area's first painting the window settles:
    // it is not on screen while FormShow opens the command line's file, then
    // takes its maximised size (from a window manager, once it is shown) and
    // its tool bars wrap anew to that width. Drawings asked for meanwhile by
    // FormShow or by resizes are put off to that first painting, so that the
    // start draws once; any other drawing is made at once and ends the wait.
    bool awaitingFirstPaint_ = false;
    bool drawPending_ = false;
    bool closing_ = false;
    bool destroyed_ = false;
};

// Maps a Qt key to its virtual-key code (0 when the program has none for it);
// the keypad's keys are told apart by Qt's keypad modifier.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
unsigned ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
