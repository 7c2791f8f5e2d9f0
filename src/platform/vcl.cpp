#include "platform/vcl.h"

#include "platform/seam.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace platform {

namespace {
const char* const kTagProperty = "vclTag";

void Run(const Handler& h) {
    if (h) h();
}
}  // namespace

int Tag(const QObject* object) {
    if (!object) return 0;
    const QVariant v = object->property(kTagProperty);
    return v.isValid() ? v.toInt() : 0;
}

void SetTag(QObject* object, int tag) {
    if (object) object->setProperty(kTagProperty, tag);
}

// ---- TForm ----

TForm::TForm(const QString& name, QWidget* parent) : QDialog(parent) { setObjectName(name); }

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != 0 && isModal() && isVisible()) done(result);
}

int TForm::ShowModal() {
    modalResult_ = 0;
    int r = ShowModalForm(this);
    // The close box ends the show without a result of its own: as in the
    // library, that is a Cancel.
    if (r == mrNone) r = mrCancel;
    modalResult_ = r;
    return r;
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Run(OnShow);
}

void TForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    Run(OnHide);
}

void TForm::closeEvent(QCloseEvent* event) {
    if (modalResult_ == 0) modalResult_ = mrCancel;
    QDialog::closeEvent(event);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // The library's forms do not close on Escape unless a form says so itself.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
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

TButton::TButton(const QString& name, const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setObjectName(name);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Run(OnClick); });
}

void TButton::Click() { Run(OnClick); }

TSpeedButton::TSpeedButton(const QString& name, const QString& caption, QWidget* parent) : QToolButton(parent) {
    setObjectName(name);
    // Speed buttons never take the keyboard focus: keys stay with the window.
    setFocusPolicy(Qt::NoFocus);
    SetCaption(caption);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        // A grouped speed button stays down once pressed unless the group allows all up.
        if (GroupIndex > 0 && !isChecked() && !AllowAllUp) setChecked(true);
        if (GroupIndex > 0 && isChecked() && parentWidget()) {
            for (auto* other : parentWidget()->findChildren<TSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (other != this && other->GroupIndex == GroupIndex) other->setChecked(false);
        }
        Run(OnClick);
    });
}

void TSpeedButton::SetDown(bool down) {
    if (GroupIndex == 0) return;  // only grouped buttons stay down
    setCheckable(true);
    setChecked(down);
    if (down && parentWidget()) {
        for (auto* other : parentWidget()->findChildren<TSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != this && other->GroupIndex == GroupIndex) other->setChecked(false);
    }
}

void TSpeedButton::Click() { click(); }

void TSpeedButton::SetCaption(const QString& c) {
    caption_ = c;
    QString shown = c;
    if (symbol_) shown.replace(QLatin1Char('n'), QChar(0x25A0));
    setText(shown);
}

void TSpeedButton::SetSymbolFont(bool symbol) {
    symbol_ = symbol;
    SetCaption(caption_);
}

void TSpeedButton::SetFontColor(int color) {
    fontColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, ToQColor(color));
    p.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(p);
}

void TSpeedButton::SetFontSize(int points) {
    QFont f = font();
    f.setPointSize(points > 0 ? points : 1);
    setFont(f);
}

TCheckBox::TCheckBox(const QString& name, const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setObjectName(name);
    connect(this, &QCheckBox::toggled, this, [this] { Run(OnClick); });
}

void TCheckBox::SetChecked(bool checked) { setChecked(checked); }

TRadioButton::TRadioButton(const QString& name, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    setObjectName(name);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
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

void TRadioGroup::Rebuild() {
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    const int n = Count();
    const int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(items_[i], this);
        b->setAutoExclusive(false);
        b->setChecked(i == index_);
        grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        connect(b, &QRadioButton::clicked, this, [this, i] { Select(i, true); });
        buttons_.push_back(b);
    }
    if (index_ >= n) index_ = -1;
}

void TRadioGroup::Select(int index, bool notify) {
    for (int i = 0; i < Count(); ++i) buttons_[static_cast<size_t>(i)]->setChecked(i == index);
    if (index == index_) return;
    index_ = index;
    if (notify && index_ >= 0) Run(OnClick);
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1) index = -1;
    if (index >= Count()) index = Count() - 1;
    Select(index, true);
}

// ---- TEdit, TComboBox, lists ----

TEdit::TEdit(const QString& name, const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, [this] { Run(OnChange); });
}

void TEdit::SetText(const QString& t) { setText(t); }

TComboBox::TComboBox(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Run(OnChange); });
}

QStringList TComboBox::Items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

void TComboBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
    setCurrentIndex(-1);
}

void TComboBox::SetItemIndex(int index) { setCurrentIndex(index < count() ? index : -1); }

TListBox::TListBox(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    connect(this, &QListWidget::itemClicked, this, [this] { Run(OnClick); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Run(OnDblClick); });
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
    const QSignalBlocker block(this);
    setCurrentRow(index < count() ? index : -1);
}

TCheckListBox::TCheckListBox(const QString& name, QWidget* parent) : TListBox(name, parent) {
    connect(this, &QListWidget::itemChanged, this, [this] { Run(OnClickCheck); });
}

bool TCheckListBox::Checked(int i) const {
    const QListWidgetItem* it = item(i);
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int i, bool checked) {
    QListWidgetItem* it = item(i);
    if (!it) return;
    const QSignalBlocker block(this);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// ---- pages ----

TTabSheet::TTabSheet(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    setObjectName(name);
}

void TTabSheet::SetCaption(const QString& c) {
    caption_ = c;
    if (auto* tabs = qobject_cast<QTabWidget*>(parentWidget() ? parentWidget()->parentWidget() : nullptr)) {
        const int i = tabs->indexOf(this);
        if (i >= 0) tabs->setTabText(i, c);
    }
}

TPageControl::TPageControl(const QString& name, QWidget* parent) : QTabWidget(parent) {
    setObjectName(name);
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!fromCode_) Run(OnChange);
    });
}

void TPageControl::AddPage(TTabSheet* page) { addTab(page, page->Caption()); }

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
    connect(this, &QToolButton::clicked, this, [this] { Run(OnClick); });
}

void TToolButton::SetDown(bool down) {
    setCheckable(true);
    setChecked(down);
}

void TToolButton::SetImageIndex(int i) { imageIndex_ = i; }

void TToolButton::Click() { Run(OnClick); }

TTrackBar::TTrackBar(const QString& name, QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(name);
    connect(this, &QSlider::valueChanged, this, [this] { Run(OnChange); });
}

// ---- menus and actions ----

TMenuItem::TMenuItem(const QString& name, const QString& caption, QObject* owner) : QAction(caption, owner) {
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this] {
        if (radio_) SetChecked(true);
        Run(OnClick);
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
        menu_ = new QMenu(text());
        menu_->setObjectName(objectName() + QStringLiteral("_menu"));
        setMenu(menu_);
        connect(this, &QObject::destroyed, menu_, &QObject::deleteLater);
        connect(this, &QAction::changed, menu_, [this] { menu_->setTitle(text()); });
    }
    return menu_;
}

void TMenuItem::Add(TMenuItem* item) {
    SubMenu()->addAction(item);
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
    children_.erase(children_.begin() + i);
    if (menu_) menu_->removeAction(item);
    delete item;
}

void TMenuItem::Click() { trigger(); }

TAction::TAction(const QString& name, const QString& caption, QObject* owner) : QAction(caption, owner) {
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this] { Run(OnExecute); });
}

void TAction::Execute() {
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
    l->setObjectName(objectName() + QStringLiteral("_panel%1").arg(panels_.size()));
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setFixedWidth(width);
    addWidget(l);
    panels_.push_back(l);
}

QString TStatusBar::PanelText(int i) const {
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
    QStatusBar::resizeEvent(e);
    Run(OnResize);
}

// ---- TTimer ----

TTimer::TTimer(const QString& name, int interval, bool enabled, QObject* owner) : QObject(owner) {
    setObjectName(name);
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, [this] { Run(OnTimer); });
    SetEnabled(enabled);
}

void TTimer::SetEnabled(bool e) {
    enabled_ = e;
    if (e) timer_.start();
    else timer_.stop();
}

void TTimer::SetInterval(int ms) {
    timer_.setInterval(ms);
    if (enabled_) timer_.start();
}

void TTimer::Fire() { Run(OnTimer); }

}  // namespace platform
