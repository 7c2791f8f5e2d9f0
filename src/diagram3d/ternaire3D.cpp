/*
 * Holds the program's single model and the operations on its authors, points and lines, together
 * with the mole and mass conversions of scene positions. A conversion turns a position into three
 * fractions, weights them by the molar masses, normalises them and maps them back; if that fails
 * the position stays as it was. Authors and lines are addressed by position, and the setters and
 * getters go through GetAuthor and GetLine, which answer null outside the range.
 */
#include "diagram3d/ternaire3D.h"

#include <cmath>
#include <iterator>

ternaire3D TheModel;

// The move frees the old plane, points, authors and lines, so pointers and references to them
// taken earlier become invalid.
void ResetModel() { TheModel = ternaire3D(); }

ModelMenuHooks& MenuHooks() {
    // Created at the first call, so it can be used whatever the initialisation order of other
    // globals.
    static ModelMenuHooks hooks;
    return hooks;
}

void ClearAuthorMap(AuthorMap& map) { map.clear(); }

// The four objects exist from the start because the accessors dereference them without a test. A
// moved-from model has lost them and may only be assigned to or destroyed.
ternaire3D::ternaire3D()
    : Plane(new PlanCoupe3D), ExpPoints(new ExpPointMap), Authors(new AuthorMap), ExpLines(new LineVector) {}

ternaire3D::~ternaire3D() = default;
ternaire3D::ternaire3D(ternaire3D&&) noexcept = default;
ternaire3D& ternaire3D::operator=(ternaire3D&&) noexcept = default;

// ---- unit conversions ----

namespace {

const double kRoot3x25 = 25.0 * std::sqrt(3.0);

struct Composition {
    double a, b, c;
};

// The inverse of ScenePoint, for compositions summing to 1.
Composition FromScene(double x, double y) {
    // The three results sum to 1 for any x and y. The position (0, 25) gives a = 37.5 / 37.5 = 1,
    // then b = c = 1 - 1 = 0.
    const double a = (y + 12.5) / 37.5;
    return {a, a - x / kRoot3x25 - y / 25.0, a + x / kRoot3x25 - y / 25.0};
}

// The negated comparison also turns down NaN.
bool UsableMasses(const ternaire3D& m) {
    for (double mass : {m.MassA, m.MassB, m.MassC})
        if (!std::isfinite(mass) || !(mass > 0.0)) return false;
    return true;
}

// Mole fractions to mass fractions (toMass) or back, on a scene position. False
// when the masses cannot convert: the caller keeps the position.
bool ConvertScene(const ternaire3D& m, bool toMass, double x, double y, double& ox, double& oy) {
    // On failure ox and oy are not written, so callers fill them beforehand. Equal thirds with
    // masses 10, 20 and 30 become 1/6, 1/3 and 1/2.
    if (!UsableMasses(m)) return false;
    const Composition k = FromScene(x, y);
    double a, b, c;
    if (toMass) {
        a = k.a * m.MassA;
        b = k.b * m.MassB;
        c = k.c * m.MassC;
    } else {
        a = k.a / m.MassA;
        b = k.b / m.MassB;
        c = k.c / m.MassC;
    }
    const double d = a + b + c;
    // Positions outside the triangle have negative fractions, so the weighted sum can reach zero
    // even with positive masses.
    if (!std::isfinite(d) || d == 0.0) return false;
    const point3D p = ScenePoint(a / d, b / d, c / d);
    ox = p.x;
    oy = p.y;
    return true;
}

}  // namespace

void ternaire3D::ToDisplayUnit(const point3D& in, point3D& out) const {
    // Any letter other than 'W', including the initial 0, is shown as mole fractions.
    if (DisplayUnit == 'W') ToMassDisplay(in, out);
    else ToMoleDisplay(in, out);
}

void ternaire3D::ToMassDisplay(const point3D& in, point3D& out) const {
    out = in;
    if (DataUnit == 'W') return;
    // The coordinates are passed by value, so `in` and `out` may be the same object.
    ConvertScene(*this, true, in.x, in.y, out.x, out.y);
}

void ternaire3D::ToMoleDisplay(const point3D& in, point3D& out) const {
    out = in;
    if (DataUnit == 'X') return;
    ConvertScene(*this, false, in.x, in.y, out.x, out.y);
}

void ternaire3D::ToMassDisplay(const point4D& in, point4D& out) const {
    // The locals start at the input position and keep it if the conversion fails.
    double x = in.X, y = in.Y;
    if (DataUnit != 'W') ConvertScene(*this, true, in.X, in.Y, x, y);
    out.X = x;
    out.Y = y;
    out.Z = in.Z;
}

void ternaire3D::ToMoleDisplay(const point4D& in, point4D& out) const {
    double x = in.X, y = in.Y;
    if (DataUnit != 'X') ConvertScene(*this, false, in.X, in.Y, x, y);
    out.X = x;
    out.Y = y;
    out.Z = in.Z;
}

// ---- points and authors ----

void ternaire3D::AddExpPoint(const std::string& key, const point4D& p) {
    // An equal key goes after those present: the points of a key keep their order.
    ExpPoints->emplace(key, p);
}

void ternaire3D::ClearPoints() { ExpPoints->clear(); }

void ternaire3D::AddAuthor(const std::string& key, const SUnAuteur& author) {
    if (MenuHooks().EnablePointsMenu) MenuHooks().EnablePointsMenu();
    Authors->emplace(key, author);
}

void ternaire3D::ClearAuthors() { ClearAuthorMap(*Authors); }

int ternaire3D::GetAuthorCount() const { return static_cast<int>(Authors->size()); }

SUnAuteur* ternaire3D::GetAuthor(int i) const {
    if (i < 0 || i >= GetAuthorCount()) return nullptr;
    // Walks the map from its start, so the cost grows with i. The pointer lasts until the author
    // is removed or the map is cleared.
    return &std::next(Authors->begin(), i)->second;
}

std::string ternaire3D::GetAuthorKey(int i) const {
    if (i < 0 || i >= GetAuthorCount()) return std::string();
    return std::next(Authors->begin(), i)->first;
}

void ternaire3D::GetAuthorNames(std::vector<std::string>& list) const {
    for (const auto& entry : *Authors) list.push_back(entry.second.Label);
}

std::string ternaire3D::GetAuthorJournal(int i) const {
    const SUnAuteur* a = GetAuthor(i);
    return a ? a->Reference : std::string();
}

int ternaire3D::GetAuthorSymbol(int i) const {
    const SUnAuteur* a = GetAuthor(i);
    return a ? a->Symbol : 0;
}

int ternaire3D::GetAuthorFillColor(int i) const {
    const SUnAuteur* a = GetAuthor(i);
    return a ? a->FillColor : 0;
}

void ternaire3D::SetAuthorVisible(int i, bool shown) {
    if (SUnAuteur* a = GetAuthor(i)) a->Shown = shown;
}

void ternaire3D::SetAuthorFillColor(int i, int color) {
    if (SUnAuteur* a = GetAuthor(i)) a->FillColor = color;
}

void ternaire3D::SetAuthorSymbol(int i, int symbol) {
    if (SUnAuteur* a = GetAuthor(i)) a->Symbol = symbol;
}

void ternaire3D::ResetAuthorIndices() {
    for (auto& entry : *Authors) entry.second.Index = 0;
}

// Each new author takes k for its index, colour and symbol, and n for its label. With `first` =
// 12, the first one gets index 12, colour 12 % 5 = 2, symbol (17 / 5) % 6 = 3 and label number 1.
// `first` must not be negative, since k indexes the colour table.
void ternaire3D::CreateDefaultAuthors(int first) {
    int n = 1;
    int k = first;
    // upper_bound jumps past all the points of a key, so each key is met once.
    for (auto it = ExpPoints->begin(); it != ExpPoints->end(); it = ExpPoints->upper_bound(it->first)) {
        // A key that already has an author uses up no number.
        if (Authors->count(it->first)) continue;
        SUnAuteur a;
        a.LegendText = a.Label = a.Reference = "NON RENSEIGNE " + std::to_string(n);
        a.EdgeColor = 0;
        a.FillColor = kAuthorColors[k % 5];
        a.Symbol = AuthorSymbol(k);
        a.Size = 2;
        a.Index = k;
        a.Shown = false;
        a.Filled = true;
        a.ListPosition = -1;
        AddAuthor(it->first, a);
        ++k;
        ++n;
    }
}

void ternaire3D::ReplaceAuthors(const AuthorMap& map) {
    // Clearing first would empty the source if it were the model's own map.
    if (&map == Authors.get()) return;
    ClearAuthorMap(*Authors);
    for (const auto& entry : map) Authors->emplace(entry.first, entry.second);
}

// ---- lines ----

void ternaire3D::AddLine(ligne4D* line) { ExpLines->emplace_back(line); }

int ternaire3D::GetLineCount() const { return static_cast<int>(ExpLines->size()); }

ligne4D* ternaire3D::GetLine(int i) const {
    if (i < 0 || i >= GetLineCount()) return nullptr;
    return (*ExpLines)[static_cast<size_t>(i)].get();
}

void ternaire3D::GetLineNames(std::vector<std::string>& list) const {
    list.clear();
    for (const auto& line : *ExpLines) list.push_back(line->Name);
}

void ternaire3D::SetLineVisible(int i, bool visible) {
    if (ligne4D* l = GetLine(i)) l->Visible = visible;
}

bool ternaire3D::IsLineVisible(int i) const {
    const ligne4D* l = GetLine(i);
    return l && l->Visible;
}

void ternaire3D::ReplaceLines(const std::vector<ligne4D*>& lines) {
    // The new lines are made before the old ones go: the given lines may be ours.
    LineVector fresh;
    fresh.reserve(lines.size());
    for (const ligne4D* source : lines) {
        auto line = std::make_unique<ligne4D>();
        // A null entry still yields a default line, so the positions of the others are kept.
        if (source) line->Assign(*source);
        fresh.push_back(std::move(line));
    }
    // After the swap `fresh` holds the old lines and frees them on return, which ends pointers got
    // from GetLine.
    ExpLines->swap(fresh);
}

void ternaire3D::ReplaceLines(const LineVector& lines) {
    // These pointers only borrow the lines; `lines` still owns them.
    std::vector<ligne4D*> raw;
    raw.reserve(lines.size());
    for (const auto& l : lines) raw.push_back(l.get());
    ReplaceLines(raw);
}
