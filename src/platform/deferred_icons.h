#pragma once
// The application's style: the toolkit's own, except that the extension
// button's arrow (the "more" button that a menu bar or a tool bar shows only
// when its items do not fit) is made when it is first painted or measured.
// Every menu bar and tool bar asks for that picture as it is made; making it
// reads an image file, which loads the toolkit's image-format plug-ins — a
// few milliseconds of every start for a button that a maximised window
// rarely shows.
#include <QProxyStyle>

namespace platform {

class TDeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    TDeferredIconStyle();
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // How many such pictures have been asked for, and how many of them made,
    // so far (for tests).
    static int PicturesDeferred();
    static int PicturesMade();
};

}  // namespace platform
