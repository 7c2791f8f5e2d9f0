#pragma once
// The cursors of the 3D view's drag modes and wheel, drawn by the program:
// "DIAG_ROTA", "DIAG_TRANS", "DIAG_ZOOM", "DIAG_TRAV", "DIAG_ZOOMIN",
// "DIAG_ZOOMOUT". An unknown name gives the arrow.
#include <QCursor>
#include <QString>

QCursor Cursor3D(const QString& name);
