/*
 * Sorts file names by searching the whole path for known pieces of text; nothing on disk is looked
 * at.
 */
#include "platform/file_kinds.h"

int FileKindFromName(const QString& name) {
    const QString upper = name.toUpper();
    static const struct {
        const char* ext;
        int kind;
    } kinds[] = {{".LUK", fkLuk}, {".DIA", fkDia}, {".BIN", fkBin}, {".GRA", fkGra},
                 {".TER", fkTer}, {".PHA", fkPha}, {".ASB", fkAsb}, {".T3D", fkT3d}};
    // The first table entry found wins, not the last extension in the name: "x.ter.dia" and
    // "x.dia.ter" both give fkDia.
    for (const auto& k : kinds)
        if (upper.contains(QLatin1String(k.ext))) return k.kind;
    return fkUnknown;
}

bool IsHandOffName(const QString& path) {
    return path.contains(QLatin1String("TempDia.ter")) || path.contains(QLatin1String("TempDia.bin")) ||
           path.contains(QLatin1String("TempTrans.pha"));
}

bool IsPictureName(const QString& path) {
    return path.contains(QLatin1String(".jpg")) || path.contains(QLatin1String(".bmp")) ||
           path.contains(QLatin1String(".wmf"));
}
