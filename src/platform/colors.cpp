/*
 * Splits 0x00BBGGRR into QColor channels and packs them back, alpha left out.
 */
#include "platform/colors.h"

namespace platform {

QColor ToQColor(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int FromQColor(const QColor& q) { return q.red() | (q.green() << 8) | (q.blue() << 16); }

}  // namespace platform
