#pragma once
// Stand-ins for the form library's controls, on Qt widgets. Each keeps the
// behaviours the program relies on: which settings from code fire which events,
// a numeric tag per control (the key of its caption in the language files), and
// the library's class name, which the translation walk dispatches on
// (metaObject()->className() is "TLabel", "TMenuItem", ...).
//
// Events that a setting from code fires, as in the form library:
//   TCheckBox::SetChecked, TRadioButton::SetChecked  -> OnClick when the state changes
//   TRadioGroup::SetItemIndex                       -> OnClick when the selection changes to an entry
//   TEdit::SetText                                  -> OnChange when the text changes
//   TTrackBar::SetPosition                          -> OnChange when the position changes
//   TComboBox, TListBox, TCheckListBox, TColorBox   -> no event from code; OnChange/OnClick on user action
//   TPageControl::SetActivePageIndex                -> no event
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "platform/colors.h"
#include <vector>

class QButtonGroup;
class QGridLayout;

namespace platform {
class TCanvas;
struct TRect;
}  // namespace platform

namespace platform {

using Handler = std::function<void()>;

// The numeric tag of a control, form or menu item (0 when none).
int Tag(const QObject* object);
void SetTag(QObject* object, int tag);

// A form of the program (all but the main window). Shown modally through the
// seam, so tests can answer it; ModalResult ends a modal show as in the library.
class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(const QString& name, QWidget* parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    int ModalResult() const { return modalResult_; }
    // Stores the result; a non-zero result ends a modal show.
    void SetModalResult(int result);

    // Modal show through the seam; returns the modal result (a show ended by
    // the close box, with no result, is mrCancel).
    int ShowModal();

    Handler OnShow, OnHide;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int modalResult_ = 0;
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(const QString& name, const QString& caption, QWidget* parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    void Click();  // runs OnClick as a user's click would
    Handler OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A picture. A click on it runs OnClick.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(const QString& name, QWidget* parent);
    void SetPicture(const QPixmap& picture) { setPixmap(picture); }
    void Click();
    Handler OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(const QString& name, const QString& caption, QWidget* parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    void Click();  // runs OnClick as a user's click would
    Handler OnClick;
};

// A button of "OK kind" is the form's default: Enter in the form clicks it
// (unless the focus is on another button, which Enter then clicks). A button of
// "cancel kind" is clicked by Escape. Either only while shown and enabled.
enum class TButtonKind { Custom, OK, Cancel };

class TBitBtn : public TButton {
    Q_OBJECT
public:
    using TButton::TButton;
    TButtonKind Kind() const { return kind_; }
    void SetKind(TButtonKind kind);

private:
    TButtonKind kind_ = TButtonKind::Custom;
};

// A flat button that can stay down (GroupIndex > 0).
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(const QString& name, const QString& caption, QWidget* parent);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    // The caption is written in a symbol font whose letter 'n' is a filled square:
    // the button shows that square.
    void SetSymbolFont(bool symbol);
    int FontColor() const { return fontColor_; }
    void SetFontColor(int color);
    void SetFontSize(int points);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& h) { setToolTip(h); }
    bool Down() const { return isChecked(); }
    void SetDown(bool down);
    int GroupIndex = 0;
    bool AllowAllUp = false;
    void Click();
    Handler OnClick;

private:
    QString caption_;
    bool symbol_ = false;
    int fontColor_ = 0;
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString& name, const QString& caption, QWidget* parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);  // OnClick when the state changes
    Handler OnClick;

};

class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TRadioButton(const QString& name, const QString& caption, QWidget* parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);  // OnClick when it becomes checked
    Handler OnClick;
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(const QString& name, const QString& caption, QWidget* parent);
    QString Caption() const { return title(); }
    void SetCaption(const QString& c) { setTitle(c); }
};

// A group of exclusive choices. Setting ItemIndex from code runs OnClick when the
// selection changes to an entry; an index past the end selects the last entry,
// one below 0 clears the selection; emptying Items leaves no selection, so that
// selecting an entry afterwards always runs OnClick.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& name, const QString& caption, QWidget* parent);
    QString Caption() const { return title(); }
    void SetCaption(const QString& c) { setTitle(c); }

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    void ClearItems();
    int Count() const { return static_cast<int>(items_.size()); }

    int ItemIndex() const { return index_; }
    void SetItemIndex(int index);

    int Columns() const { return columns_; }
    void SetColumns(int columns);

    // The radio button of entry i (for tests that click it like a user).
    QRadioButton* Button(int i) const;

    Handler OnClick;

private:
    void Rebuild();
    void Select(int index, bool notify);
    QStringList items_;
    std::vector<QRadioButton*> buttons_;
    QGridLayout* grid_ = nullptr;
    int index_ = -1;
    int columns_ = 1;
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(const QString& name, const QString& text, QWidget* parent);
    QString Text() const { return text(); }
    void SetText(const QString& t);  // OnChange when it changes
    Handler OnChange;
};

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(const QString& name, QWidget* parent);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);  // no event
    QString Text() const { return currentText(); }
    Handler OnChange;  // the user chose an entry

    // Owner drawing with a fixed item height: every entry (in the drop-down and
    // in the closed box) is drawn by OnDrawItem, the canvas's brush holding the
    // item's background (the selection colour for the highlighted entry).
    using DrawItemHandler = std::function<void(TCanvas& canvas, int index, const TRect& rect, bool selected)>;
    void SetOwnerDraw(int itemHeight, DrawItemHandler draw);
    bool OwnerDrawn() const { return static_cast<bool>(onDrawItem_); }
    int ItemHeight() const { return itemHeight_; }
    // Draws entry `index` as the list does (for tests and the closed box).
    void DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected) const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawItemHandler onDrawItem_;
    int itemHeight_ = 0;
    // The drop-down's drawing is set up when it first opens (see SetOwnerDraw).
    bool delegatePending_ = false;
};

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(const QString& name, QWidget* parent);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);  // no event
    // OnClick: a click on an entry, and a change of the selected entry by the
    // keyboard. OnKeyPress, when set: a character key (which then moves nothing).
    Handler OnClick, OnDblClick;
    std::function<void(QChar key)> OnKeyPress;

    // Owner drawing with a fixed item height (see TComboBox::SetOwnerDraw).
    using DrawItemHandler = std::function<void(TCanvas& canvas, int index, const TRect& rect, bool selected)>;
    void SetOwnerDraw(int itemHeight, DrawItemHandler draw);
    bool OwnerDrawn() const { return static_cast<bool>(onDrawItem_); }
    void DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Where an entry's own drawing starts (a check list keeps its check strip).
    virtual int ItemLeft() const { return 0; }

private:
    DrawItemHandler onDrawItem_;
};

class TCheckListBox : public TListBox {
    Q_OBJECT
public:
    explicit TCheckListBox(const QString& name, QWidget* parent);
    bool Checked(int i) const;
    void SetChecked(int i, bool checked);
    // The check state of entry i: 0 unchecked, 1 checked, 2 greyed.
    int State(int i) const;
    Handler OnClickCheck;
    // Width of the check strip at the left of an owner-drawn entry: a click in
    // it toggles the entry's check (OnClickCheck), a click beside it selects
    // the entry (OnClick).
    static constexpr int kCheckWidth = 16;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    int ItemLeft() const override { return kCheckWidth; }

private:
    bool checkPress_ = false;
};

class TTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheet(const QString& name, const QString& caption, QWidget* parent);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    // Whether the page's tab shows in its page control (a hidden tab's page
    // cannot be brought to the front by the user).
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

private:
    QString caption_;
    bool tabVisible_ = true;
};

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(const QString& name, QWidget* parent);
    void AddPage(TTabSheet* page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int i);  // no event
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);  // no event
    Handler OnChange;

private:
    friend class TTabSheet;
    void ShowTab(TTabSheet* page, bool visible);
    bool fromCode_ = false;
};

// A drop-down list of the sixteen standard colours, each with its swatch and
// name, in the library's order. Setting the selection from code runs no
// handler; OnChange runs when the user picks a colour.
class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(const QString& name, QWidget* parent);
    int Selected() const { return selected_; }
    // A colour that is not listed selects no entry but is kept as the value.
    void SetSelected(int color);
    static const std::vector<std::pair<int, const char*>>& StandardColors();
    Handler OnChange;

private:
    int selected_ = 0;
};

class TToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit TToolBar(const QString& name, const QString& caption, QWidget* parent);
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& c) { setWindowTitle(c); }
};

// A tool-bar button: hint, image index, down state, click handler.
class TToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit TToolButton(const QString& name, QWidget* parent);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& h) { setToolTip(h); }
    bool Down() const { return isChecked(); }
    void SetDown(bool down);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    void Click();
    Handler OnClick;

private:
    int imageIndex_ = -1;
};

class TTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrackBar(const QString& name, QWidget* parent);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& h) { setToolTip(h); }
    int Position() const { return value(); }
    void SetPosition(int p) { setValue(p); }  // OnChange when it changes
    Handler OnChange;
};

// A menu item. An item with sub-items carries a QMenu of its own.
class TMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TMenuItem(const QString& name, const QString& caption, QObject* owner);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c);
    // Radio items of one group uncheck each other when checked.
    void SetRadioItem(bool radio, int groupIndex = 0);
    bool RadioItem() const { return radio_; }
    int GroupIndex() const { return group_; }

    void Add(TMenuItem* item);
    void AddSeparator();
    int Count() const;
    TMenuItem* Items(int i) const;
    void Delete(int i);  // removes and frees item i
    QMenu* SubMenu();    // created on first use
    void Click();        // runs OnClick as a user's choice would
    Handler OnClick;

private:
    QMenu* menu_ = nullptr;
    std::vector<TMenuItem*> children_;
    bool radio_ = false;
    int group_ = 0;
};

class TAction : public QAction {
    Q_OBJECT
public:
    explicit TAction(const QString& name, const QString& caption, QObject* owner);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c) { setChecked(c); }
    bool AutoCheck = false;
    void Execute();
    Handler OnExecute;
};

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(const QString& name, QWidget* parent);
};

class TProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgressBar(const QString& name, QWidget* parent);
};

// A status bar of text panels.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(const QString& name, QWidget* parent);
    void AddPanel(int width);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int i) const;
    void SetPanelText(int i, const QString& text);
    int PanelWidth(int i) const;
    void SetPanelWidth(int i, int width);
    Handler OnResize;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::vector<QLabel*> panels_;
};

// A timer: Enabled, Interval, OnTimer. Setting Enabled or Interval restarts it.
class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(const QString& name, int interval, bool enabled, QObject* owner);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    int Interval() const { return timer_.interval(); }
    void SetInterval(int ms);
    // Milliseconds to the next tick: 0 when it is already due, -1 when off.
    int RemainingTime() const { return enabled_ ? timer_.remainingTime() : -1; }
    void Fire();  // runs OnTimer at once, as a tick would
    Handler OnTimer;

private:
    QTimer timer_;
    bool enabled_ = false;
};

}  // namespace platform
