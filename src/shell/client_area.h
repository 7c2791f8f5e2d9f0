#pragma once
// The main form's client area: the cool bar of tool bars on top, the status bar
// at the bottom, the 2D canvas under both, and the OpenGL view between them.
// Mouse events reach the form's handlers in client coordinates, whichever of
// the canvas or the OpenGL view they hit.
#include <QWidget>
#include <QRect>
#include <functional>
#include <vector>

class TDiagram;
class QToolBar;
class QMainWindow;

// The tool bars of the main window, in their band order. Each is a movable
// tool bar of the window's tool-bar areas: the user moves it along its row,
// docks it at any side of the window or lets it float. At start the bands sit
// above the client area in the order they were added, in one row when the
// window is wide enough; the bands docked on top wrap to further rows where
// the window is too narrow for them, so that no button is hidden. The client
// area lies inside the docked bars, so none of them covers any part of it.
class TCoolBar : public QObject {
    Q_OBJECT
public:
    explicit TCoolBar(QMainWindow* window);
    void AddBand(QToolBar* bar);
    // Puts the rows' breaks of the bands docked on top where the window's width asks.
    void Wrap();
    // Stops following the window and its bands (the window is being destroyed).
    void Release();
    const std::vector<QToolBar*>& Bands() const { return bands_; }
    // The height the cool bar takes at the top of the client area: none, as the
    // bars dock around it.
    int height() const { return 0; }
    bool isVisible() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow* window_;
    std::vector<QToolBar*> bands_;
    bool wrapping_ = false;
};

// A paint box: a plain area whose painting is its OnPaint handler. Mouse
// input passes through it to the form.
class TPaintBox : public QWidget {
public:
    TPaintBox(const QString& name, QWidget* parent);
    std::function<void()> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TClientArea : public QWidget {
    Q_OBJECT
public:
    explicit TClientArea(TDiagram* form);
    // Places the cool bar, the status bar and the OpenGL view for the current size.
    void Relayout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TDiagram;
    // Mouse events of a child (the OpenGL view) handled as the area's own.
    bool HandleMouse(QEvent* event, const QPoint& clientPos);
    TDiagram* form_;
};
