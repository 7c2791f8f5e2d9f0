// screenshot OUT.png [FILE] [--english|--french] [--cut OFFSET] [--cut-page N]
// [--points] [W H]:
// starts the program as a user does (a fresh settings folder), opens FILE when
// given, and writes a picture of the whole main window. --cut opens the
// cutting-plane window from the cut menu and moves its offset slider to OFFSET
// (0 the top, 50 the bottom); --cut-page N writes that window on page N instead
// (0 assisted, 1 isopleth, 2 free). --points shows every author through
// View > Points ("Tout Cocher", OK; a 3D view goes to wire frames, as the
// dialog offers, so that points inside domains show), then shows it again with
// its first author selected, drawn over the right of the window (where a
// screen wider than the window puts the centred dialog), beside the scene and
// above the legend. Run it under a display (xvfb-run -a).
#include "diagram3d/UnitPlanCoupe3D.h"
#include "dialogs/u_select_pt_exp.h"
#include "platform/application.h"
#include "shell/interf_diagram.h"
#include "shell/u_diag_pref.h"
#include "tools/tool_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: screenshot OUT.png [FILE] [--english|--french] [--cut OFFSET] [--cut-page N] "
                     "[--points] [W H]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QString file;
    int language = -1, w = 1280, h = 800, cutOffset = -1, cutPage = -1;
    bool points = false;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cut" && i + 1 < argc) cutOffset = std::atoi(argv[++i]);
        else if (a == "--cut-page" && i + 1 < argc) cutPage = std::atoi(argv[++i]);
        else if (a == "--points") points = true;
        else if (a == "--english") language = 0;
        else if (a == "--french") language = 1;
        else if (!a.empty() && std::isdigit(static_cast<unsigned char>(a[0]))) sizes.push_back(std::atoi(a.c_str()));
        else file = QString::fromLocal8Bit(argv[i]);
    }
    if (sizes.size() == 2) {
        w = sizes[0];
        h = sizes[1];
    }
    ToolSession session(argc, argv);
    TDiagram& d = *session.Diagram();
    if (language >= 0) {
        d.Language = language;
        d.ApplyLanguage(language);
    }
    d.show();
    d.resize(w, h);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!file.isEmpty()) session.Open(file);
    if (cutOffset >= 0 || cutPage >= 0) {
        d.MenuItem_PlanCoupeClick();
        if (cutOffset >= 0) FormPlanCoupe3D->TrackBar_Decalage->SetPosition(cutOffset);
        if (cutPage >= 0) FormPlanCoupe3D->PageControl_planCoupe->SetActivePageIndex(cutPage);
    }
    TDlgSelectPtExp* dialog = points ? DlgSelectPtExp : nullptr;
    if (dialog) {
        ShowEveryAuthor(d, true);
        dialog->show();
        dialog->CbListAuteur->SetItemIndex(0);
        dialog->CbListAuteurClick();
    }
    t.restart();
    while (t.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (const QString& m : session.messages) std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    QWidget* shown = cutPage >= 0 ? static_cast<QWidget*>(FormPlanCoupe3D) : &d;
    QPixmap picture = shown->grab();
    if (dialog) {
        const QPixmap over = dialog->grab();
        QPainter p(&picture);
        const QPoint at(picture.width() - over.width() - 24, (picture.height() - over.height()) / 2);
        p.drawPixmap(at, over);
        p.setPen(Qt::black);
        p.drawRect(QRect(at, over.size()).adjusted(-1, -1, 0, 0));
        p.end();
        dialog->hide();
    }
    if (!picture.save(out)) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
