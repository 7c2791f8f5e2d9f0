/*
 * Gives Qt widgets, actions and timers the properties and handlers of a form library. Constructors
 * connect Qt signals to handler members: RunForUser reports exceptions from many user actions,
 * while Run lets them pass to its caller. Some handlers also run when code changes a value, others
 * just for the user, and this is settled by the signal chosen, by blocked signals or by flags such
 * as fromCode_. Owner drawing goes from a delegate or paintEvent through DrawItem and DrawEntry to
 * the program's handler. Tags live in one process-wide map whose entries leave with their objects.
 */
#include "platform/vcl.h"

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/seam.h"
#include "platform/types.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>
#include <unordered_map>

namespace platform {

namespace {
// The tags by object. Every translation walk asks the tag of every control of
// every form: a lookup here, not a property looked up by name through the
// class's meta-object (each set of a dynamic property also sends an event).
// Never freed: an object destroyed at exit may still leave it.
std::unordered_map<const QObject*, int>& Tags() {
    static auto* tags = new std::unordered_map<const QObject*, int>;
    return *tags;
}

// An unset handler is a normal state and does nothing, so callers need no test of their own.
void Run(const Handler& h) {
    if (h) h();
}

// A handler run by a user's action, from inside Qt's signal delivery: an
// exception it throws is reported here, at the handler's edge, as the event
// loop reports it, instead of unwinding through Qt's own frames (which are
// not written for it and leak what they hold).
void RunForUser(const Handler& h) { RunReported([&] { Run(h); }); }

// Runs a list's or combo box's owner drawing for one entry: the canvas's brush
// holds the entry's background and its font the text colour, as the library
// prepares them before the program's drawing.
template <class Draw>
void DrawEntry(const Draw& draw, TCanvas& canvas, int index, const TRect& rect, bool selected) {
    // A default-built palette is the application's, so entries follow its colours and not a
    // palette set on the single control. The handler may change brush and font freely, since they
    // are prepared anew for each entry.
    const QPalette palette;
    canvas.Brush.Color = FromQColor(palette.color(selected ? QPalette::Highlight : QPalette::Base));
    canvas.Brush.Style = bsSolid;
    canvas.Font.Color = FromQColor(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    canvas.Font.Size = 8;
    draw(canvas, index, rect, selected);
}

// The delegate of owner-drawn lists: fixed height, drawing by the handler.
class OwnerDrawDelegate : public QAbstractItemDelegate {
public:
    using Draw = std::function<void(TCanvas&, int, const TRect&, bool)>;
    OwnerDrawDelegate(Draw draw, int height, QObject* parent)
        : QAbstractItemDelegate(parent), draw_(std::move(draw)), height_(height) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The painter is shared by all the rows of the view, so whatever the canvas changes on it
        // is undone before the next row is painted.
        painter->save();
        TCanvas canvas(*painter);
        const QRect r = option.rect;
        // QRect's right() and bottom() are the last pixels inside, while TRect's edges lie just
        // outside, hence the + 1. A row 100 wide from 0 has right() 99 and becomes Right = 100.
        DrawEntry(draw_, canvas, index.row(), TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                  (option.state & QStyle::State_Selected) != 0);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The view may ask before it has a width to offer; 40 then stands in, so the entry does
        // not get an empty size.
        return QSize(option.rect.width() > 0 ? option.rect.width() : 40, height_);
    }
    // Checks are the program's own pictures: nothing toggles behind its back.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
        return false;
    }

private:
    Draw draw_;
    int height_;
};
}  // namespace

// A null object and an object without a tag both read as 0, so a tag of 0 cannot be told from
// none.
int Tag(const QObject* object) {
    if (!object) return 0;
    const auto it = Tags().find(object);
    return it == Tags().end() ? 0 : it->second;
}

void SetTag(QObject* object, int tag) {
    if (!object) return;
    // One lookup both finds and inserts. The destroyed connection is made just on the first
    // insertion, so setting a tag repeatedly does not pile up connections. Without the erase, a
    // new object at a reused address would inherit the old tag.
    const auto [it, added] = Tags().try_emplace(object, tag);
    if (!added) it->second = tag;
    else QObject::connect(object, &QObject::destroyed, [object] { Tags().erase(object); });
}

// ---- TForm ----

TForm::TForm(const QString& name, QWidget* parent) : QDialog(parent) { setObjectName(name); }

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    // Zero is only recorded and does not close the form. Another value ends a running modal show
    // at once; on a form that is hidden or not modal it is merely kept.
    if (result != 0 && isModal() && isVisible()) done(result);
}

int TForm::ShowModal() {
    // Cleared before the show, because closeEvent takes any value other than 0 as a result already
    // chosen.
    modalResult_ = 0;
    int r = ShowModalForm(this);
    // The close box ends the show without a result of its own: as in the
    // library, that is a Cancel.
    if (r == mrNone) r = mrCancel;
    modalResult_ = r;
    return r;
}

void TForm::showEvent(QShowEvent* event) {
    // The base class goes first, so the handler finds the dialog's own show processing done.
    QDialog::showEvent(event);
    Run(OnShow);
}

void TForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    Run(OnHide);
}

void TForm::closeEvent(QCloseEvent* event) {
    // A result set earlier survives the close; just a close without one turns into a Cancel.
    if (modalResult_ == 0) modalResult_ = mrCancel;
    QDialog::closeEvent(event);
}

// The form's shown, enabled button of a kind, if any.
static TBitBtn* ButtonOfKind(QWidget* form, TButtonKind kind) {
    // The search covers all nested children. isVisibleTo(form) asks whether the button would show
    // if the form did, so a button inside a hidden panel is passed over even though it is not
    // hidden itself.
    for (auto* b : form->findChildren<TBitBtn*>())
        if (b->Kind() == kind && b->isVisibleTo(form) && b->isEnabled()) return b;
    return nullptr;
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        // Combinations with Ctrl or Alt keep Qt's handling. Escape and Enter without them do not
        // reach QDialog below, which would otherwise reject the dialog or press a default button
        // by its own rules.
        QDialog::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Escape) {
        // The library's forms close on Escape only through a cancel-kind button.
        if (TBitBtn* b = ButtonOfKind(this, TButtonKind::Cancel)) {
            b->Click();
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A focused button wins over the OK-kind one, so Enter on a focused Cancel cancels. The
        // cast gives null when the focus is elsewhere or nowhere.
        auto* focused = qobject_cast<TButton*>(focusWidget());
        if (focused && focused->isEnabled()) {
            focused->Click();
            event->accept();
            return;
        }
        if (TBitBtn* b = ButtonOfKind(this, TButtonKind::OK)) {
            b->Click();
            event->accept();
            return;
        }
        event->ignore();  // no default button: a form never closes on Enter by itself
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- simple controls ----

TLabel::TLabel(const QString& name, const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setObjectName(name);
    // A caption is text as it stands, never markup (a path may hold '<').
    setTextFormat(Qt::PlainText);
}

// Called from code, the handler runs directly and its exceptions reach the caller; the mouse path
// below goes through here too.
void TLabel::Click() { Run(OnClick); }

// The library's click: the left button released over the control.
static bool IsClickRelease(QWidget* w, QMouseEvent* e) {
    // Testing the release position lets the user call off a click by dragging out of the control
    // before letting go.
    return e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (OnClick && IsClickRelease(this, event)) Click();
}

TImage::TImage(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
}

void TImage::Click() { Run(OnClick); }

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (OnClick && IsClickRelease(this, event)) Click();
}

TButton::TButton(const QString& name, const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setObjectName(name);
    // In a dialog Qt makes push buttons auto-default, and they would then take Enter themselves.
    // Turned off, the key goes up to the form's keyPressEvent, which decides.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { RunForUser(OnClick); });
}

void TButton::Click() { Run(OnClick); }

void TBitBtn::SetKind(TButtonKind kind) { kind_ = kind; }

TSpeedButton::TSpeedButton(const QString& name, const QString& caption, QWidget* parent) : QToolButton(parent) {
    setObjectName(name);
    // Speed buttons never take the keyboard focus: keys stay with the window.
    setFocusPolicy(Qt::NoFocus);
    SetCaption(caption);
    setAutoRaise(true);
    // Qt has already toggled a checkable button when clicked arrives, so isChecked() is the new
    // state: a second press on a button that was down reads as unchecked and is put back. The
    // group is settled before OnClick, so the handler sees the final states.
    connect(this, &QToolButton::clicked, this, [this] {
        // A grouped speed button stays down once pressed unless the group allows all up.
        if (GroupIndex > 0 && !isChecked() && !AllowAllUp) setChecked(true);
        if (GroupIndex > 0 && isChecked() && parentWidget()) {
            // A group reaches no further than the direct children of one parent; equal GroupIndex
            // values under different parents are independent. setChecked does not emit clicked, so
            // the buttons that go up do not run their OnClick.
            for (auto* other : parentWidget()->findChildren<TSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (other != this && other->GroupIndex == GroupIndex) other->setChecked(false);
        }
        RunForUser(OnClick);
    });
}

void TSpeedButton::SetDown(bool down) {
    if (GroupIndex == 0) return;  // only grouped buttons stay down
    // Qt ignores setChecked on a button that is not checkable, so this has to come first.
    setCheckable(true);
    setChecked(down);
    if (down && parentWidget()) {
        for (auto* other : parentWidget()->findChildren<TSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != this && other->GroupIndex == GroupIndex) other->setChecked(false);
    }
}

// Goes through Qt's click, so the group rules of the constructor apply and exceptions are
// reported, unlike TButton::Click, which calls the handler directly.
void TSpeedButton::Click() { click(); }

void TSpeedButton::SetCaption(const QString& c) {
    caption_ = c;
    QString shown = c;
    // With the symbol font on, each lower-case 'n' is shown as the character U+25A0. caption_
    // keeps the text as given, so SetSymbolFont can rebuild the shown text when switching either
    // way.
    if (symbol_) shown.replace(QLatin1Char('n'), QChar(0x25A0));
    setText(shown);
}

void TSpeedButton::SetSymbolFont(bool symbol) {
    symbol_ = symbol;
    SetCaption(caption_);
}

void TSpeedButton::SetFontColor(int color) {
    fontColor_ = color;
    // A disabled button keeps the greyed text of its style.
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::ButtonText, ToQColor(color));
        p.setColor(g, QPalette::WindowText, ToQColor(color));
    }
    setPalette(p);
}

void TSpeedButton::SetFontSize(int points) {
    QFont f = font();
    // Qt accepts only point sizes above 0, so lower values become 1.
    f.setPointSize(points > 0 ? points : 1);
    setFont(f);
}

TCheckBox::TCheckBox(const QString& name, const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setObjectName(name);
    // toggled also fires when code changes the state, so SetChecked runs OnClick as well; setting
    // the state it already has emits nothing.
    connect(this, &QCheckBox::toggled, this, [this] { Run(OnClick); });
}

void TCheckBox::SetChecked(bool checked) { setChecked(checked); }

TRadioButton::TRadioButton(const QString& name, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    setObjectName(name);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // A change of choice toggles two buttons, the one going off and the one coming on. Only
        // the latter runs its handler, so one change does not count twice.
        if (on) Run(OnClick);
    });
}

void TRadioButton::SetChecked(bool checked) { setChecked(checked); }

TGroupBox::TGroupBox(const QString& name, const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    setObjectName(name);
}

// ---- TRadioGroup ----

TRadioGroup::TRadioGroup(const QString& name, const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    setObjectName(name);
    grid_ = new QGridLayout(this);
}

void TRadioGroup::SetItems(const QStringList& items) {
    items_ = items;
    // New items drop the selection without running OnClick. AddItem keeps index_, and Rebuild
    // checks that button again.
    index_ = -1;
    Rebuild();
}

void TRadioGroup::AddItem(const QString& item) {
    items_ << item;
    Rebuild();
}

void TRadioGroup::ClearItems() { SetItems({}); }

void TRadioGroup::SetColumns(int columns) {
    columns_ = columns < 1 ? 1 : columns;
    Rebuild();
}

QRadioButton* TRadioGroup::Button(int i) const {
    return i >= 0 && i < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(i)] : nullptr;
}

// Makes the buttons anew from items_, columns_ and index_. They are laid out down each column
// first: 5 items in 2 columns give rows = (5 + 1) / 2 = 3, so items 0 to 2 fill the first column
// and item 3 goes to row 0 of the second.
void TRadioGroup::Rebuild() {
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    const int n = Count();
    const int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(items_[i], this);
        // Qt's own exclusion would refuse to uncheck the checked button, so index -1 could not
        // clear the group. Select keeps the buttons exclusive instead.
        b->setAutoExclusive(false);
        b->setChecked(i == index_);
        grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        connect(b, &QRadioButton::clicked, this, [this, i] { Select(i, true); });
        buttons_.push_back(b);
    }
    if (index_ >= n) index_ = -1;
}

void TRadioGroup::Select(int index, bool notify) {
    // The buttons are set before the early return on purpose: without auto-exclusion a click on
    // the selected button unchecks it, and this loop checks it again although the index has not
    // changed.
    for (int i = 0; i < Count(); ++i) buttons_[static_cast<size_t>(i)]->setChecked(i == index);
    if (index == index_) return;
    index_ = index;
    if (notify && index_ >= 0) Run(OnClick);
}

void TRadioGroup::SetItemIndex(int index) {
    // Out-of-range values are clamped: with 3 items, 7 selects item 2 and -5 means none. On an
    // empty group every value ends as -1. A real change to an item runs OnClick even though code
    // made it.
    if (index < -1) index = -1;
    if (index >= Count()) index = Count() - 1;
    Select(index, true);
}

// ---- TEdit, TComboBox, lists ----

TEdit::TEdit(const QString& name, const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setObjectName(name);
    // textChanged covers typing and SetText alike, so a handler that sets the text again re-enters
    // itself if the text differs.
    connect(this, &QLineEdit::textChanged, this, [this] { Run(OnChange); });
}

void TEdit::SetText(const QString& t) { setText(t); }

TComboBox::TComboBox(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
    // activated is sent only for a user's choice, so SetItems and SetItemIndex do not run
    // OnChange.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) { RunForUser(OnChange); });
}

QStringList TComboBox::Items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

void TComboBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
    // Qt selects the first entry when an empty box is filled; this returns it to no selection.
    setCurrentIndex(-1);
}

// An index past the end clears the selection instead of being ignored, as Qt would do with it.
void TComboBox::SetItemIndex(int index) { setCurrentIndex(index < count() ? index : -1); }

void TComboBox::SetOwnerDraw(int itemHeight, DrawItemHandler draw) {
    itemHeight_ = itemHeight;
    onDrawItem_ = std::move(draw);
    // Setting a delegate makes the drop-down's list view, which costs more than
    // the box itself; most boxes are never opened, so it waits for the first
    // drop-down.
    delegatePending_ = true;
}

void TComboBox::showPopup() {
    if (delegatePending_) {
        delegatePending_ = false;
        // The box owns the delegate. Its drawing goes through DrawItem, which reads onDrawItem_ at
        // each call, so a handler replaced later is used for the closed box and the drop-down
        // alike.
        setItemDelegate(new OwnerDrawDelegate(
            [this](TCanvas& c, int i, const TRect& r, bool s) { DrawItem(c, i, r, s); }, itemHeight_, this));
    }
    QComboBox::showPopup();
}

void TComboBox::DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected) const {
    if (onDrawItem_) DrawEntry(onDrawItem_, canvas, index, rect, selected);
}

void TComboBox::paintEvent(QPaintEvent* event) {
    if (!onDrawItem_) {
        QComboBox::paintEvent(event);
        return;
    }
    // The closed box: its frame and arrow, then the selected entry drawn by the program.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style paints just the frame and arrow; the entry's text is left to the handler, which
    // draws inside the edit field's rectangle.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0) return;
    painter.save();
    TCanvas canvas(painter);
    // The closed box passes selected as false, so its entry has the normal background and not the
    // highlight of the open list.
    DrawItem(canvas, currentIndex(), TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), false);
    painter.restore();
}

TListBox::TListBox(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    // A double click also sends itemClicked for its first press, so OnClick runs before
    // OnDblClick.
    connect(this, &QListWidget::itemClicked, this, [this] { RunForUser(OnClick); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { RunForUser(OnDblClick); });
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (OnKeyPress && !text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A character key the program handles: its handler, and no search by letter.
        OnKeyPress(text.at(0));
        event->accept();
        return;
    }
    // Keys that move the selection count as a click. Comparing rows keeps OnClick from running for
    // keys that change nothing, such as Up on the first row.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before) Run(OnClick);
}

void TListBox::SetOwnerDraw(int itemHeight, DrawItemHandler draw) {
    onDrawItem_ = std::move(draw);
    // The delegate gives each row the same height, so the view can measure one row instead of
    // asking for them all.
    setUniformItemSizes(true);
    // The handler's rectangle starts ItemLeft() to the right of the row, leaving that strip
    // outside what it is given to draw in.
    setItemDelegate(new OwnerDrawDelegate(
        [this](TCanvas& c, int i, const TRect& r, bool s) {
            DrawItem(c, i, TRect(r.Left + ItemLeft(), r.Top, r.Right, r.Bottom), s);
        },
        itemHeight, this));
}

void TListBox::DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected) const {
    if (onDrawItem_) DrawEntry(onDrawItem_, canvas, index, rect, selected);
}

QStringList TListBox::Items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

void TListBox::SetItems(const QStringList& items) {
    clear();
    for (const QString& s : items) AddItem(s);
}

void TListBox::AddItem(const QString& text) { addItem(text); }

void TListBox::SetItemIndex(int index) {
    // A selection made by code stays silent towards anything connected to this list's signals. An
    // index past the end selects nothing.
    const QSignalBlocker block(this);
    setCurrentRow(index < count() ? index : -1);
}

TCheckListBox::TCheckListBox(const QString& name, QWidget* parent) : TListBox(name, parent) {
    // A click on an entry's check box makes that entry the selected one first,
    // so the check handler acts on the entry clicked.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (it && currentItem() != it) {
            const QSignalBlocker block(this);
            setCurrentItem(it);
        }
        Run(OnClickCheck);
    });
}

bool TCheckListBox::Checked(int i) const {
    const QListWidgetItem* it = item(i);
    return it && it->checkState() == Qt::Checked;
}

// Gives 0 for unchecked, 1 for checked and 2 for partly checked. A row that does not exist reads
// as 0, the same as unchecked.
int TCheckListBox::State(int i) const {
    const QListWidgetItem* it = item(i);
    if (!it) return 0;
    switch (it->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void TCheckListBox::mousePressEvent(QMouseEvent* event) {
    QListWidgetItem* it = itemAt(event->position().toPoint());
    // Only owner-drawn lists take this path; in others Qt draws the check box and handles its
    // clicks, which arrive through itemChanged.
    if (OwnerDrawn() && it && event->button() == Qt::LeftButton &&
        event->position().x() < kCheckWidth) {
        // The check strip: the entry becomes the selected one and its check
        // toggles; only the check handler runs.
        {
            // Without the blocker the new check state would send itemChanged and run OnClickCheck
            // once there and again below. The inner scope ends the blocking before the handler
            // runs.
            const QSignalBlocker block(this);
            setCurrentItem(it);
            // A partly checked entry becomes checked, since only a full check is turned off.
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        viewport()->update();
        // Marks the coming release as part of this press. It is set before the handler, which may
        // run long or open a window that receives events.
        checkPress_ = true;
        Run(OnClickCheck);
        return;
    }
    // Clears a mark left by a check press whose release did not arrive here, so this press keeps
    // its own release.
    checkPress_ = false;
    QListWidget::mousePressEvent(event);
}

void TCheckListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (checkPress_) {
        // The release is swallowed, because the base class has not seen the press and should not
        // make a click of it.
        checkPress_ = false;
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

void TCheckListBox::SetChecked(int i, bool checked) {
    QListWidgetItem* it = item(i);
    if (!it) return;
    // Checks set by the program do not run OnClickCheck. An entry without a check box gets one
    // here through the flag below.
    const QSignalBlocker block(this);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// ---- pages ----

TTabSheet::TTabSheet(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    setObjectName(name);
}

void TTabSheet::SetTabVisible(bool visible) {
    tabVisible_ = visible;
    // QTabWidget keeps its pages in an inner stacked widget, so the page control is the
    // grandparent. For a page not yet added the cast gives null and just the flag is kept; AddPage
    // applies it later.
    if (auto* tabs = qobject_cast<TPageControl*>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
        tabs->ShowTab(this, visible);
}

void TTabSheet::SetCaption(const QString& c) {
    caption_ = c;
    if (auto* tabs = qobject_cast<QTabWidget*>(parentWidget() ? parentWidget()->parentWidget() : nullptr)) {
        // The caption is stored first, so a page outside any control still has it when AddPage
        // reads it for the tab.
        const int i = tabs->indexOf(this);
        if (i >= 0) tabs->setTabText(i, c);
    }
}

TPageControl::TPageControl(const QString& name, QWidget* parent) : QTabWidget(parent) {
    setObjectName(name);
    connect(this, &QTabWidget::currentChanged, this, [this] {
        // Qt sends currentChanged for changes by code too. The methods below raise fromCode_
        // around theirs, so OnChange is left for the user's switches.
        if (!fromCode_) Run(OnChange);
    });
}

void TPageControl::AddPage(TTabSheet* page) {
    // Adding the first page makes it current and would otherwise run OnChange while the form is
    // still being built.
    fromCode_ = true;
    addTab(page, page->Caption());
    fromCode_ = false;
    if (!page->TabVisible()) ShowTab(page, false);
}

TTabSheet* TPageControl::ActivePage() const { return qobject_cast<TTabSheet*>(currentWidget()); }

void TPageControl::SetActivePage(TTabSheet* page) {
    const int i = indexOf(page);
    // A page that is not in this control, or a null one, leaves the active page as it is.
    if (i >= 0) SetActivePageIndex(i);
}

void TPageControl::ShowTab(TTabSheet* page, bool visible) {
    const int i = indexOf(page);
    if (i < 0) return;
    // The page in front stays in front, also when its own tab is hidden.
    fromCode_ = true;
    setTabVisible(i, visible);
    fromCode_ = false;
}

void TPageControl::SetActivePageIndex(int i) {
    fromCode_ = true;
    setCurrentIndex(i);
    fromCode_ = false;
}

// ---- tool bars ----

TToolBar::TToolBar(const QString& name, const QString& caption, QWidget* parent) : QToolBar(caption, parent) {
    setObjectName(name);
    setMovable(false);
    setFloatable(false);
}

TToolButton::TToolButton(const QString& name, QWidget* parent) : QToolButton(parent) {
    setObjectName(name);
    // Tool buttons never take the keyboard focus: an arrow key after a click
    // goes to the view, not along the buttons.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] { RunForUser(OnClick); });
}

void TToolButton::SetDown(bool down) {
    // Makes the button checkable on first use, since Qt would ignore the state otherwise. No
    // clicked signal follows, so OnClick does not run.
    setCheckable(true);
    setChecked(down);
}

void TToolButton::SetImageIndex(int i) { imageIndex_ = i; }

void TToolButton::Click() { Run(OnClick); }

TTrackBar::TTrackBar(const QString& name, QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(name);
    // Runs for each change of value, by the user or by code, so a handler that sets the position
    // is called again if the value differs.
    connect(this, &QSlider::valueChanged, this, [this] { Run(OnChange); });
}

// ---- menus and actions ----

TMenuItem::TMenuItem(const QString& name, const QString& caption, QObject* owner) : QAction(caption, owner) {
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this] {
        // Qt has already toggled the item, so choosing the checked radio item would leave it off.
        // This checks it again and clears its group before the handler runs.
        if (radio_) SetChecked(true);
        RunForUser(OnClick);
    });
}

void TMenuItem::SetChecked(bool c) {
    setCheckable(true);
    setChecked(c);
    if (c && radio_) {
        // Uncheck the other radio items of the same group in the same menu.
        for (QObject* o : associatedObjects()) {
            auto* m = qobject_cast<QMenu*>(o);
            if (!m) continue;
            for (QAction* a : m->actions()) {
                auto* other = qobject_cast<TMenuItem*>(a);
                if (other && other != this && other->radio_ && other->group_ == group_) other->setChecked(false);
            }
        }
    }
}

void TMenuItem::SetRadioItem(bool radio, int groupIndex) {
    radio_ = radio;
    group_ = groupIndex;
    setCheckable(true);
}

QMenu* TMenuItem::SubMenu() {
    if (!menu_) {
        // An action does not own its menu and this one has no parent, so the destroyed connection
        // below is what frees it. It is made at the first need, and an item without children keeps
        // no menu.
        menu_ = new QMenu(text());
        menu_->setObjectName(objectName() + QStringLiteral("_menu"));
        setMenu(menu_);
        connect(this, &QObject::destroyed, menu_, &QObject::deleteLater);
        // Changing the caption later updates the title as well. Using the menu as context ends the
        // connection when the menu goes.
        connect(this, &QAction::changed, menu_, [this] { menu_->setTitle(text()); });
    }
    return menu_;
}

void TMenuItem::Add(TMenuItem* item) {
    SubMenu()->addAction(item);
    // Separators go into the menu but not into children_, so Count, Items and Delete number the
    // real items only: item, separator, item counts as 2.
    children_.push_back(item);
}

void TMenuItem::AddSeparator() { SubMenu()->addSeparator(); }

int TMenuItem::Count() const { return static_cast<int>(children_.size()); }

TMenuItem* TMenuItem::Items(int i) const {
    return i >= 0 && i < Count() ? children_[static_cast<size_t>(i)] : nullptr;
}

void TMenuItem::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    TMenuItem* item = children_[static_cast<size_t>(i)];
    // The item leaves the list and the menu before it is deleted, so neither holds a dangling
    // pointer. Later items move down by one index.
    children_.erase(children_.begin() + i);
    if (menu_) menu_->removeAction(item);
    delete item;
}

// Triggers the action as a user's choice does, so radio items are settled and exceptions are
// reported by the constructor's handler.
void TMenuItem::Click() { trigger(); }

TAction::TAction(const QString& name, const QString& caption, QObject* owner) : QAction(caption, owner) {
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this] { RunForUser(OnExecute); });
}

void TAction::Execute() {
    // Execute runs the handler without Qt's trigger, so the toggle a checkable action gets from a
    // trigger is done here, before the handler reads the state.
    if (AutoCheck) setChecked(!isChecked());
    Run(OnExecute);
}

// ---- containers ----

TPanel::TPanel(const QString& name, QWidget* parent) : QFrame(parent) { setObjectName(name); }

TProgressBar::TProgressBar(const QString& name, QWidget* parent) : QProgressBar(parent) {
    setObjectName(name);
    setTextVisible(false);
}

TStatusBar::TStatusBar(const QString& name, QWidget* parent) : QStatusBar(parent) {
    setObjectName(name);
    setSizeGripEnabled(false);
}

void TStatusBar::AddPanel(int width) {
    auto* l = new QLabel(this);
    // Panels are named by position: the first of a bar called "bar" is "bar_panel0".
    l->setObjectName(objectName() + QStringLiteral("_panel%1").arg(panels_.size()));
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setFixedWidth(width);
    addWidget(l);
    panels_.push_back(l);
}

QString TStatusBar::PanelText(int i) const {
    // An index outside the panels reads as empty text here and as width 0 in PanelWidth; the
    // setters ignore it.
    return i >= 0 && i < PanelCount() ? panels_[static_cast<size_t>(i)]->text() : QString();
}

void TStatusBar::SetPanelText(int i, const QString& text) {
    if (i >= 0 && i < PanelCount()) panels_[static_cast<size_t>(i)]->setText(text);
}

int TStatusBar::PanelWidth(int i) const {
    return i >= 0 && i < PanelCount() ? panels_[static_cast<size_t>(i)]->width() : 0;
}

void TStatusBar::SetPanelWidth(int i, int width) {
    if (i >= 0 && i < PanelCount()) panels_[static_cast<size_t>(i)]->setFixedWidth(width < 0 ? 0 : width);
}

void TStatusBar::resizeEvent(QResizeEvent* e) {
    // Qt lays the bar out first, so a handler that sizes panels works from the new geometry.
    QStatusBar::resizeEvent(e);
    Run(OnResize);
}

// ---- TTimer ----

TTimer::TTimer(const QString& name, int interval, bool enabled, QObject* owner) : QObject(owner) {
    setObjectName(name);
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, [this] { RunForUser(OnTimer); });
    // Goes through SetEnabled after the connection is made, so enabled_ and the running timer
    // agree from the start.
    SetEnabled(enabled);
}

void TTimer::SetEnabled(bool e) {
    enabled_ = e;
    // Enabling a timer that already runs starts its interval over.
    if (e) timer_.start();
    else timer_.stop();
}

void TTimer::SetInterval(int ms) {
    timer_.setInterval(ms);
    // A running timer begins a full new interval. A disabled one only notes the value and uses it
    // when next enabled.
    if (enabled_) timer_.start();
}

// Runs the handler at once, whether or not the timer is enabled, and leaves its schedule alone;
// exceptions reach the caller.
void TTimer::Fire() { Run(OnTimer); }

}  // namespace platform

namespace platform {

// ---- TColorBox ----

const std::vector<std::pair<int, const char*>>& TColorBox::StandardColors() {
    static const std::vector<std::pair<int, const char*>> colors = {
        {clBlack, "Black"},   {clMaroon, "Maroon"}, {clGreen, "Green"},   {clOlive, "Olive"},
        {clNavy, "Navy"},     {clPurple, "Purple"}, {clTeal, "Teal"},     {clGray, "Gray"},
        {clSilver, "Silver"}, {clRed, "Red"},       {clLime, "Lime"},     {clYellow, "Yellow"},
        {clBlue, "Blue"},     {clFuchsia, "Fuchsia"}, {clAqua, "Aqua"},   {clWhite, "White"},
    };
    return colors;
}

TColorBox::TColorBox(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
    // The swatches are the same in every box: drawn once for the process (and
    // kept to its end, past the application object).
    static const std::vector<QIcon>* const swatches = [] {
        auto* icons = new std::vector<QIcon>;
        for (const auto& c : StandardColors()) {
            QPixmap swatch(16, 12);
            swatch.fill(ToQColor(c.first));
            QPainter p(&swatch);
            p.setPen(Qt::black);
            // An outline one pixel wide drawn at size 15 by 11 covers columns 0 to 15 and rows 0
            // to 11, exactly the edge of the 16 by 12 swatch.
            p.drawRect(0, 0, 15, 11);
            // Painting has to end before the icon takes the pixmap.
            p.end();
            icons->push_back(QIcon(swatch));
        }
        return icons;
    }();
    size_t i = 0;
    // Icons match colours by position, so both must follow the order of StandardColors. The colour
    // value goes in as item data, which the handler below and SetSelected use to map between entry
    // and colour.
    for (const auto& c : StandardColors()) addItem((*swatches)[i++], QString::fromLatin1(c.second), c.first);
    setCurrentIndex(0);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        selected_ = itemData(i).toInt();
        Run(OnChange);
    });
}

void TColorBox::SetSelected(int color) {
    selected_ = color;
    // A colour outside the list is still kept in selected_; findData then gives -1 and the box
    // shows no entry. OnChange does not run, as activated is for the user's choices.
    setCurrentIndex(findData(color));
}

}  // namespace platform
