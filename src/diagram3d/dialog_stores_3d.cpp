// What the 3D reader refreshes in the dialogs' stores.
#include "diagram3d/ternaire3D.h"
#include "diagram2d/dialog_stores.h"

void FillAuthorList(const ternaire3D& model) {
    PointsStore& store = Stores().points;
    store.AuthorList.clear();
    model.GetAuthorNames(store.AuthorList);
    store.SelectedAuthor = -1;
    ++store.Revision;
    store.ListFrom3D = true;
}

void FillLineList(const ternaire3D& model) { model.GetLineNames(Stores().lines.LineNames); }
