#pragma once
// What the 3D view builds from the model once a .t3d file is read, and the
// view's pictures.
#include "diagram3d/frame_list.h"
#include "diagram3d/scene_lists.h"

#include <QImage>
#include <QString>

class TDiagram;
namespace platform {
class TToolButton;
}

// The current frame of the main window's 3D view rendered into a framebuffer
// object of its own context (no window needed on screen; a display is): the
// same scene and camera at the view's viewport size. A null image when no
// context can be made.
QImage RenderView3DOffscreen(TDiagram& form);

// The name of the 3D cursor the main form shows ("" for the default one).
QString ShownCursor3D();

// A tool button's image index and the icon that index shows.
void SetButtonImage(TDiagram& d, platform::TToolButton* b, int index);
// The main form's key handler with that key and no shift, as a key press.
void SendKey(TDiagram& d, int key);
