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

// Tool bars laid out as bands, left to right, wrapping to new rows; its height
// follows what it holds.
class TCoolBar : public QWidget {
    Q_OBJECT
public:
    explicit TCoolBar(QWidget* parent);
    void AddBand(QToolBar* bar);
    int HeightForWidth(int width) const;
    // Runs when the bar's height changes (a tool bar shown, hidden or resized).
    std::function<void()> OnResize;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

public:
    std::function<void(const QPoint& globalPos)> OnContextMenu;

private:
    void Relayout();
    // Where each band goes for a width (an empty rectangle for a hidden one).
    std::vector<QRect> Places(int width, int& height) const;
    std::vector<QToolBar*> bands_;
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
