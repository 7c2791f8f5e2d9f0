// render FILE OUT [W H] [--points] [--teardown]: opens FILE through the program's
// open road in a main window whose drawing area is W x H pixels (1024 x 768 by
// default) and writes OUT in the format of its extension: .png is what the area
// shows, for review; .bmp, .jpg and .wmf are the picture export of File > Save
// to that name. A .t3d file is rendered into a framebuffer object of its own
// (the scene and camera the open leaves, at a 3D viewport of W x H); that needs
// a display (xvfb-run -a). A ternary section shows the style its open gives it
// (the isotherm page's automatic colour preset, its domains filled); --points
// checks every author in the experimental-points dialog and runs the points
// command (the view kept as it is: no switch to wireframe). Once OUT is
// written the process ends without taking its forms down; --teardown takes
// them and the application down first, as the program's own end does.
#include "diagram2d/TDiagramGraph.h"
#include "shell/interf_diagram.h"
#include "tools/tool_support.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    std::vector<const char*> args;
    bool points = false, teardown = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--points") == 0) points = true;
        else if (std::strcmp(argv[i], "--teardown") == 0) teardown = true;
        else args.push_back(argv[i]);
    }
    if (args.size() != 2 && args.size() != 4) {
        std::fprintf(stderr, "usage: render FILE OUT.png|.bmp|.jpg|.wmf [W H] [--points] [--teardown]\n");
        return 2;
    }
    int w = 1024, h = 768;
    if (args.size() == 4) {
        w = std::atoi(args[2]);
        h = std::atoi(args[3]);
        if (w <= 0 || h <= 0) {
            std::fprintf(stderr, "render: W and H must be positive\n");
            return 2;
        }
    }
    const QString file = QString::fromLocal8Bit(args[0]);
    const QString out = QString::fromLocal8Bit(args[1]);
    ToolSession session(argc, argv);
    TDiagram& d = *session.Diagram();

    // The window is laid out as on screen, without appearing there, and not
    // painted: the picture is the drawing area's, which the program draws into
    // its canvas whether the window paints it or not.
    d.setAttribute(Qt::WA_DontShowOnScreen);
    d.show();
    d.setUpdatesEnabled(false);
    const bool view3d = FileKindFromName(file) == fkT3d;
    // The picture is W x H, whichever area it is taken from.
    const bool exported = IsPictureExport(out);
    // Sized before the open, which draws at the area's size, and after it.
    FitDrawingArea(d, w, h, view3d, exported);
    session.Open(file);
    QCoreApplication::processEvents();
    FitDrawingArea(d, w, h, view3d, exported);
    // The model takes the size of the drawing area, as on every resize of the window.
    d.FormResize();
    if (points) ShowEveryAuthor(d);
    const int result = WriteDrawingArea(d, out, 0, 0);
    for (const QString& m : session.messages) std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    // The picture is written all the same; the status says the file did not load.
    const int code = d.LastReadResult ? result : 1;
    if (!d.LastReadResult) std::fprintf(stderr, "render: %s did not load\n", args[0]);
    // The picture is written: the process ends at once, unless --teardown asks
    // for the forms and the application to be taken down first, as the
    // program's own end does.
    if (!teardown) session.EndProcess(code);
    return code;
}
