#pragma once
// What kind of data file a name designates, and the names the open road treats apart.
#include <QString>

// Kinds of data file, decided from the name.
enum FileKind : int {
    fkUnknown = 0,
    fkLuk = 1,
    fkDia = 2,
    fkGra = 3,
    fkBin = 4,
    fkTer = 5,
    fkPha = 6,
    fkAsb = 7,
    fkT3d = 8,
};

// The name upper-cased and searched anywhere (folders included) for ".LUK",
// ".DIA", ".BIN", ".GRA", ".TER", ".PHA", ".ASB", ".T3D", in that order.
int FileKindFromName(const QString& name);
// A temporary file handed over by the calculation product.
bool IsHandOffName(const QString& path);
// A picture name (".jpg", ".bmp", ".wmf" anywhere, case-sensitive).
bool IsPictureName(const QString& path);
