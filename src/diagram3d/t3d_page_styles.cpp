/*
 * Fills a caller's author map and line vector with copies of the model's, restyled according to
 * their position. The three public styles differ only in the two callbacks they pass to Copies,
 * which empties the targets, copies each record and then calls the callback with a running index.
 * The model itself is only read.
 */
#include "diagram3d/t3d_page_styles.h"

#include "diagram2d/isotherm_styles.h"

namespace t3dpage {

namespace {

constexpr int kBlack = 0x000000, kWhite = 0xFFFFFF, kGray = 0x808080, kSilver = 0xC0C0C0;

// The model's authors and lines copied, then each restyled by its place.
template <class AuthorStyle, class LineStyle>
void Copies(const ternaire3D& model, AuthorMap& authors, LineVector& lines, AuthorStyle styleAuthor,
            LineStyle styleLine) {
    // The targets are emptied before the model is read, so they must not be the model's own
    // containers.
    ClearAuthorMap(authors);
    int i = 0;
    for (const auto& entry : model.GetAuthors()) {
        SUnAuteur copy = entry.second;
        styleAuthor(copy, i++);
        authors.emplace(entry.first, copy);
    }
    lines.clear();
    lines.reserve(static_cast<size_t>(model.GetLineCount()));
    int j = 0;
    for (const auto& source : model.GetExpLines()) {
        auto line = std::make_unique<ligne4D>();
        line->Assign(*source);
        styleLine(*line, j++);
        lines.push_back(std::move(line));
    }
}

}  // namespace

void ColourStyle(const ternaire3D& model, AuthorMap& authors, LineVector& lines) {
    Copies(
        model, authors, lines,
        [](SUnAuteur& a, int i) {
            a.EdgeColor = kBlack;
            a.FillColor = AutoColorTable[static_cast<size_t>(i % 5)];
            // Author 7 gets fill 7 % 5 = 2 and symbol (12 / 5) % 6 = 2.
            a.Symbol = AuthorSymbol(i);
            a.Size = 2;
        },
        [](ligne4D& l, int j) {
            l.SetColor(AutoColorTable[static_cast<size_t>(j % 4)]);
            l.SetStyle(j % 5);
            l.SetEpaisseur(j % 3 + 1);
        });
}

void BlackAndWhiteStyle(const ternaire3D& model, AuthorMap& authors, LineVector& lines) {
    // Static, so that the lambda below can use it without a capture.
    static constexpr int kLineGreys[3] = {kBlack, kGray, kSilver};
    Copies(
        model, authors, lines,
        [](SUnAuteur& a, int i) {
            a.EdgeColor = kWhite;
            a.FillColor = kBlack;
            a.Symbol = i % 6;
        },
        [](ligne4D& l, int j) { l.SetColor(kLineGreys[j % 3]); });
}

void ExactCopies(const ternaire3D& model, AuthorMap& authors, LineVector& lines) {
    Copies(model, authors, lines, [](SUnAuteur&, int) {}, [](ligne4D&, int) {});
}

int StyleIndexOf(int pattern) {
    for (int i = 0; i < 5; ++i)
        if (kLineStipples[i] == pattern) return i;
    // No match, so callers must test for -1 before using the result as an index.
    return -1;
}

}  // namespace t3dpage
