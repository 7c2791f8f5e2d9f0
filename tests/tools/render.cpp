// render FILE OUT.png [W H]: opens FILE through the program's open road in a
// main window whose drawing area is W x H pixels (1024 x 768 by default) and
// writes what that area shows. A .t3d file is rendered into a framebuffer
// object of its own (the scene and camera the open leaves, at a 3D viewport of
// W x H); that needs a display (xvfb-run -a).
#include "diagram3d/view3d.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"
#include "tools/tool_support.h"

#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: render FILE OUT.png [W H]\n");
        return 2;
    }
    int w = 1024, h = 768;
    if (argc == 5) {
        w = std::atoi(argv[3]);
        h = std::atoi(argv[4]);
        if (w <= 0 || h <= 0) {
            std::fprintf(stderr, "render: W and H must be positive\n");
            return 2;
        }
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    ToolSession session(argc, argv);
    TDiagram& d = *session.Diagram();

    // The window is laid out as on screen, without appearing there.
    d.setAttribute(Qt::WA_DontShowOnScreen);
    d.show();
    QCoreApplication::processEvents();
    const bool view3d = FileKindFromName(file) == fkT3d;
    // The 3D viewport spans the client area below the cool bar; the 2D drawing
    // area stops at the status bar too. The cool bar's height follows the width,
    // so the size is set twice.
    for (int pass = 0; pass < 2; ++pass) {
        d.UpdateDrawRect();
        const int areaW = view3d ? d.ClientWidth() : d.DrawRect.Width();
        const int areaH = view3d ? d.ClientHeight() - d.CoolBar1->height() : d.DrawRect.Height();
        d.resize(w + d.width() - areaW, h + d.height() - areaH);
        QCoreApplication::processEvents();
    }

    session.Open(file);
    QCoreApplication::processEvents();

    QImage area;
    if (view3d) {
        area = RenderView3DOffscreen(d);
        if (area.isNull()) std::fprintf(stderr, "render: no OpenGL context for the 3D view (is there a display?)\n");
    } else {
        d.UpdateDrawRect();
        area = d.Canvas().copy(d.DrawRect.ToQRect());
    }
    for (const QString& m : session.messages) std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    if (!area.save(out)) {
        std::fprintf(stderr, "render: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
