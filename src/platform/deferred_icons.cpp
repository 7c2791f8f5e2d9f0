#include "platform/deferred_icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <atomic>
#include <optional>

namespace platform {

namespace {

std::atomic<int> g_deferred{0}, g_made{0};

// Stands for the base style's icon until something needs its pixels or sizes.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle* base, QStyle::StandardPixmap which, const QStyleOption* option)
        : base_(base), which_(which), direction_(QGuiApplication::layoutDirection()) {
        if (option) {
            option_ = *option;
            // The widget it was asked for may be gone by the time it is made.
            option_->styleObject = nullptr;
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (!made_) {
            made_ = true;
            ++g_made;
            // Made as it would have been when asked for: by the same style, with
            // the option it was asked with; asked without one, the style reads
            // the application's layout direction, which is that of then.
            if (!option_ && direction_ != QGuiApplication::layoutDirection()) {
                option_.emplace();
                option_->direction = direction_;
            }
            if (base_) icon_ = base_->standardIcon(which_, option_ ? &*option_ : nullptr, nullptr);
        }
        return icon_;
    }

    QPointer<QStyle> base_;
    QStyle::StandardPixmap which_;
    Qt::LayoutDirection direction_;
    std::optional<QStyleOption> option_;
    bool made_ = false;
    QIcon icon_;
};

}  // namespace

TDeferredIconStyle::TDeferredIconStyle() = default;

QIcon TDeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                       const QWidget* widget) const {
    // The style draws these pictures from the option's direction alone, never
    // from the widget.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton) {
        ++g_deferred;
        return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, option));
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

int TDeferredIconStyle::PicturesDeferred() { return g_deferred.load(); }
int TDeferredIconStyle::PicturesMade() { return g_made.load(); }

}  // namespace platform
