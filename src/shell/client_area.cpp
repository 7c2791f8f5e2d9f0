/*
 * Lays out the main window's tool bars and client area, and turns Qt events into calls of the
 * form's handlers. TCoolBar filters the events of the window and its bars, and recomputes the row
 * breaks when a size or visibility changes. TClientArea paints the form's canvas, keeps the status
 * bar above the OpenGL view, and sends both its own mouse events and those filtered from the view
 * through HandleMouse, so the form sees one coordinate system. The area tests form_ before using
 * it, and does nothing for the form when it is null.
 */
#include "shell/client_area.h"

#include "diagram3d/gl_view.h"
#include "shell/interf_diagram.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <algorithm>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QWheelEvent>

// ---- TCoolBar ----

TCoolBar::TCoolBar(QMainWindow* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("CoolBar1"));
    window_->installEventFilter(this);
}

void TCoolBar::AddBand(QToolBar* bar) {
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    window_->addToolBar(Qt::TopToolBarArea, bar);
    bands_.push_back(bar);
    bar->installEventFilter(this);
    // A bar that starts or stops floating changes the width the docked ones need. Passing this as
    // context ties the lambda to the cool bar, which lets Release disconnect it.
    connect(bar, &QToolBar::topLevelChanged, this, [this] { Wrap(); });
    Wrap();
}

// Once the filters and connections are gone, bars hidden or destroyed later no longer lead to
// Wrap, which would use window_.
void TCoolBar::Release() {
    window_->removeEventFilter(this);
    for (QToolBar* b : bands_) {
        b->removeEventFilter(this);
        disconnect(b, nullptr, this, nullptr);
    }
    bands_.clear();
}

void TCoolBar::Wrap() {
    // A hidden window's bands wrap when it is shown (its Show event): each wrap
    // measures every band, and the width is not yet the one it is shown at.
    if (wrapping_ || !window_->isVisible()) return;
    // Changing a break can send layout events back through eventFilter while the loop still runs;
    // the flag turns such nested calls into no-ops.
    wrapping_ = true;
    // The bands on top in their reading order: row by row, left to right.
    std::vector<QToolBar*> top;
    for (QToolBar* b : bands_)
        if (!b->isHidden() && !b->isFloating() && window_->toolBarArea(b) == Qt::TopToolBarArea) top.push_back(b);
    // The sort is stable so that bars at the same position, such as ones not laid out yet, keep
    // the order they were added in.
    std::stable_sort(top.begin(), top.end(), [](const QToolBar* a, const QToolBar* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    const int width = window_->width();
    int x = 0;
    // x is the width used so far in the current row. With a window 1000 wide and bars of 400, 500
    // and 300, x goes 400, 900, then 900 + 300 exceeds 1000, so the third bar starts a row and x
    // becomes 300. An exact fit stays on the row, and the first bar never gets a break, even when
    // it is wider than the window.
    for (size_t i = 0; i < top.size(); ++i) {
        QToolBar* b = top[i];
        const int w = b->sizeHint().width();
        const bool wrap = i > 0 && x + w > width;
        if (wrap) x = 0;
        // Only breaks that differ are touched, so a wrap that finds the rows right changes nothing
        // and the layout events it causes die out.
        if (window_->toolBarBreak(b) != wrap) {
            if (wrap) window_->insertToolBarBreak(b);
            else window_->removeToolBarBreak(b);
        }
        x += w;
    }
    wrapping_ = false;
}

// Qt sets the new size before it sends Resize, so Wrap already measures the new width. The event
// is only observed: the base class returns false and it goes on to its target.
bool TCoolBar::eventFilter(QObject* watched, QEvent* event) {
    const bool window = watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show);
    const bool band = watched != window_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                                             event->type() == QEvent::LayoutRequest);
    if (window || band) Wrap();
    return QObject::eventFilter(watched, event);
}

bool TCoolBar::isVisible() const {
    for (QToolBar* b : bands_)
        if (b->isVisible()) return true;
    return false;
}

// ---- TPaintBox ----

TPaintBox::TPaintBox(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    // Calling an empty std::function throws, so a box without a handler paints nothing.
    if (OnPaint) OnPaint();
}

// ---- TClientArea ----

TClientArea::TClientArea(TDiagram* form) : QWidget(form), form_(form) {
    setObjectName(QStringLiteral("ClientArea"));
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent must cover every exposed
    // pixel itself; its white fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TClientArea::Relayout() {
    if (!form_) return;
    const int w = width(), h = height();
    if (form_->StatusBar) {
        const int sh = form_->StatusBar->sizeHint().height();
        form_->StatusBar->setGeometry(0, h - sh, w, sh);
        form_->StatusBar->raise();
    }
    if (form_->DeviceContext) {
        form_->DeviceContext->setGeometry(0, 0, w, h);
        // The view takes the full height, status bar strip included, so the bar has to stay
        // stacked above it to be seen.
        if (form_->StatusBar) form_->StatusBar->raise();
    }
}

void TClientArea::paintEvent(QPaintEvent* event) {
    if (!form_) return;
    // A drawing put off until now, made for a part of the area, must show everywhere.
    if (form_->DrawIfPending() && !event->rect().contains(rect())) update();
    QPainter p(this);
    const QImage& img = form_->Canvas();
    p.fillRect(rect(), Qt::white);
    // Only the exposed rectangle is copied, from the same coordinates in the canvas as it is drawn
    // at.
    if (!img.isNull()) p.drawImage(event->rect().topLeft(), img, event->rect());
}

void TClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!form_) return;
    // The order matters: FormResize runs last, when the canvas has been given the new size and the
    // child widgets are in place.
    form_->FitCanvas(size());
    Relayout();
    form_->FormResize();
}

namespace {
MouseButton ButtonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}
}  // namespace

// Coordinates come from pos, not from the event, whose own position is relative to the widget it
// hit. Returns true when the event was passed to the form.
bool TClientArea::HandleMouse(QEvent* event, const QPoint& pos) {
    if (!form_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        form_->FormMouseDown(ButtonOf(e->button()), ShiftStateFromQt(e->modifiers(), e->buttons()), pos.x(), pos.y());
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        form_->FormMouseMove(ShiftStateFromQt(e->modifiers(), e->buttons()), pos.x(), pos.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        form_->FormMouseUp(ButtonOf(e->button()), ShiftStateFromQt(e->modifiers(), e->buttons()), pos.x(), pos.y());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        form_->FormDblClick();
        // Qt sends a double click in place of the second press, so the press is passed on here,
        // marked ssDouble, to pair with the release that follows.
        form_->FormMouseDown(ButtonOf(e->button()), ShiftStateFromQt(e->modifiers(), e->buttons()) | ssDouble,
                             pos.x(), pos.y());
        return true;
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        bool handled = false;
        const unsigned shift = ShiftStateFromQt(e->modifiers(), e->buttons());
        const int delta = e->angleDelta().y();
        // Only the sign counts: -120 calls the down handler once, as -240 does. A purely
        // horizontal turn gives 0 and calls neither, yet is still consumed.
        if (delta < 0) form_->FormMouseWheelDown(shift, pos, handled);
        else if (delta > 0) form_->FormMouseWheelUp(shift, pos, handled);
        return true;
    }
    default:
        return false;
    }
}

void TClientArea::mousePressEvent(QMouseEvent* e) { HandleMouse(e, e->position().toPoint()); }
void TClientArea::mouseMoveEvent(QMouseEvent* e) { HandleMouse(e, e->position().toPoint()); }
void TClientArea::mouseReleaseEvent(QMouseEvent* e) { HandleMouse(e, e->position().toPoint()); }
void TClientArea::mouseDoubleClickEvent(QMouseEvent* e) { HandleMouse(e, e->position().toPoint()); }
void TClientArea::wheelEvent(QWheelEvent* e) { HandleMouse(e, e->position().toPoint()); }

void TClientArea::contextMenuEvent(QContextMenuEvent* event) {
    if (form_ && form_->PopupMenu_FicheTerAutoPopup && form_->PopupMenu_FicheTer) {
        // Runs before the menu opens; popup() then returns at once without waiting for a choice.
        form_->PopupMenu_FicheTerPopup();
        form_->PopupMenu_FicheTer->popup(event->globalPos());
    }
}

bool TClientArea::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    // The test of w keeps a watched object that is not a widget from matching a null
    // DeviceContext.
    if (form_ && w && w == form_->DeviceContext) {
        QPoint local;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            local = static_cast<QMouseEvent*>(event)->position().toPoint();
            // mapTo requires the area to be an ancestor of the view. A true result stops the view
            // from handling the event itself.
            return HandleMouse(event, w->mapTo(this, local));
        case QEvent::Wheel:
            local = static_cast<QWheelEvent*>(event)->position().toPoint();
            return HandleMouse(event, w->mapTo(this, local));
        case QEvent::ContextMenu:
            contextMenuEvent(static_cast<QContextMenuEvent*>(event));
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
