#include "shell/image_lists.h"

#include <QPainter>
#include <QPixmap>

namespace {
struct Glyph {
    const char* text;
    unsigned rgb;
};

// One short glyph per image index. The indexes are fixed by the buttons that
// use them (3D buttons 17 to 36; the black-and-white button 15 and 16).
const Glyph kGlyphs[] = {
    {"O", 0x3465a4},  {"S", 0x3465a4},  {"P", 0x3465a4},  {"E", 0x75507b},  {"L", 0x75507b},
    {"\u25B3", 0x4e9a06}, {"\u25FA", 0x4e9a06}, {"\u21BB", 0x4e9a06}, {"\u25BD", 0x4e9a06},
    {"\u21BA", 0x4e9a06}, {"\u21C4", 0x4e9a06}, {"x/w", 0xc17d11}, {"\u21C4", 0xcc0000},
    {"13", 0x555753}, {"14", 0x555753}, {"C", 0xcc0000}, {"NB", 0x2e3436},
    {"\u21BB", 0x204a87}, {"\u2725", 0x204a87}, {"\u2295", 0x204a87}, {"\u2702", 0x8f5902},
    {"\u2630", 0x204a87}, {"\u2302", 0x204a87}, {"\u25B6", 0x4e9a06}, {"\u25A0", 0xcc0000},
    {"P", 0x204a87}, {"O", 0x204a87}, {"27", 0x555753}, {"\u25A7", 0x5c3566}, {"\u2600", 0xc4a000},
    {"\u2702", 0xcc0000}, {"\u21E5", 0x204a87}, {"x", 0xc17d11}, {"w", 0xc17d11}, {"x", 0x888a85},
    {"\u25D0", 0xce5c00}, {"\u2248", 0x8f5902}, {"37", 0x555753}, {"38", 0x555753}, {"39", 0x555753},
};
}  // namespace

std::vector<QIcon> MakeToolImages(int size) {
    std::vector<QIcon> icons;
    for (const Glyph& g : kGlyphs) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c(static_cast<int>(g.rgb >> 16), static_cast<int>((g.rgb >> 8) & 0xFF),
                       static_cast<int>(g.rgb & 0xFF));
        p.setPen(c.darker(130));
        p.setBrush(c.lighter(180));
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        QFont f = p.font();
        const QString text = QString::fromUtf8(g.text);
        f.setPixelSize(text.size() > 1 ? size * 5 / 12 : size * 3 / 4);
        f.setBold(true);
        p.setFont(f);
        p.setPen(c.darker(160));
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
        p.end();
        icons.emplace_back(pm);
    }
    return icons;
}
