/*
 * Turns compositions and temperatures into scene coordinates, keeps a domain's sections ordered by
 * temperature, and computes the rotations applied to the view axes. A domain owns its sections
 * through a two-way linked structure: the first node of each level links to the next higher
 * temperature, and siblings hold further sections at the same one. Copying duplicates that
 * structure, moving hands it over, and removal frees whole levels. A quaternion carries its own
 * matrix, which has to be refreshed by UpdateMatrix before RotateViewAxes reads it.
 */
#include "diagram3d/geometry3d.h"

#include "diagram3d/ternaire3D.h"

#include <cmath>

namespace {
const double kHalfRoot3 = std::sqrt(3.0) / 2.0;
}

// Pure A lands at (0, 25), B at about (-21.65, -12.5) and C at (21.65, -12.5), an equilateral
// triangle centred on the origin. The inputs are not normalised: percentages instead of fractions
// would make it 100 times larger.
point3D ScenePoint(double a, double b, double c) {
    return point3D(kHalfRoot3 * (c - b) * 25.0, (a - b / 2.0 - c / 2.0) * 25.0, 0.0);
}

// SceneZ divides by tmax - tmin, so an empty, reversed, infinite or NaN range is refused here.
bool HasTemperatureRange(double tmin, double tmax) {
    return std::isfinite(tmin) && std::isfinite(tmax) && tmax > tmin;
}

// The range maps linearly to -SceneHalfHeight..SceneHalfHeight: in 300 to 1300, T = 800 gives 0. T
// is not clamped, so 1400 gives 1.2 times the half height.
double SceneZ(double T, double tmin, double tmax) {
    if (!HasTemperatureRange(tmin, tmax)) return 0.0;
    return (T - tmin) * 2.0 * SceneHalfHeight / (tmax - tmin) - SceneHalfHeight;
}

// The fractions held in x, y and z are overwritten by the position, so a second call would treat a
// position as a composition.
void ProjectComposition(point3D& p) { p = ScenePoint(p.x, p.y, p.z); }

bool SamePoint(const point3D& p, const point3D& q) { return p.x == q.x && p.y == q.y && p.z == q.z; }

// ---- coupe3D ----

coupe3D::coupe3D(double t, int count, const point3D* curve1, const point3D* curve2) : T(t), Count(count) {
    // Both arrays must hold count points; with a count of zero or less neither pointer is read and
    // the section is stored empty.
    if (count > 0) {
        Curve1.assign(curve1, curve1 + count);
        Curve2.assign(curve2, curve2 + count);
    } else {
        Count = 0;
    }
}

// The sides are not copied, and assignment clears them likewise; FullCopy restores them when a
// whole domain is duplicated.
coupe3D::coupe3D(const coupe3D& other)
    : T(other.T), Count(other.Count), Curve1(other.Curve1), Curve2(other.Curve2), Centre(other.Centre) {}

coupe3D& coupe3D::operator=(const coupe3D& other) {
    if (this != &other) {
        T = other.T;
        Count = other.Count;
        Curve1 = other.Curve1;
        Curve2 = other.Curve2;
        Centre = other.Centre;
        Side1.clear();
        Side2.clear();
        Side3.clear();
        Side4.clear();
    }
    return *this;
}

std::vector<point3D>& coupe3D::GetSide(int k) {
    switch (k) {
    case 1: return Side1;
    case 2: return Side2;
    case 3: return Side3;
    default: return Side4;
    }
}

const std::vector<point3D>& coupe3D::GetSide(int k) const { return const_cast<coupe3D*>(this)->GetSide(k); }

// ---- domaine3D ----

domaine3D::~domaine3D() { ClearLevels(); }

domaine3D::domaine3D(const domaine3D& other)
    : Kind(other.Kind), Name1(other.Name1), Name2(other.Name2), Name3(other.Name3), SideCounts(other.SideCounts),
      Color(other.Color), Visible(other.Visible), Transparent(other.Transparent), Alpha(other.Alpha),
      SurfaceBuilt(other.SurfaceBuilt), Triangles(other.Triangles), Interpolated(other.Interpolated) {
    CopyLevelsFrom(other);
}

domaine3D& domaine3D::operator=(const domaine3D& other) {
    if (this != &other) {
        // The copy is finished before this domain changes, so an allocation that throws leaves the
        // old levels in place.
        domaine3D copy(other);
        *this = std::move(copy);
    }
    return *this;
}

domaine3D::domaine3D(domaine3D&& other) noexcept
    : Kind(other.Kind), Name1(std::move(other.Name1)), Name2(std::move(other.Name2)), Name3(std::move(other.Name3)),
      SideCounts(other.SideCounts), Levels(other.Levels), Color(other.Color), Visible(other.Visible),
      Transparent(other.Transparent), Alpha(other.Alpha), SurfaceBuilt(other.SurfaceBuilt),
      Triangles(std::move(other.Triangles)), Interpolated(std::move(other.Interpolated)) {
    // Without this both domains would delete the same nodes.
    other.Levels = nullptr;
}

domaine3D& domaine3D::operator=(domaine3D&& other) noexcept {
    if (this != &other) {
        ClearLevels();
        Kind = other.Kind;
        Name1 = std::move(other.Name1);
        Name2 = std::move(other.Name2);
        Name3 = std::move(other.Name3);
        SideCounts = other.SideCounts;
        Levels = other.Levels;
        other.Levels = nullptr;
        Color = other.Color;
        Visible = other.Visible;
        Transparent = other.Transparent;
        Alpha = other.Alpha;
        SurfaceBuilt = other.SurfaceBuilt;
        Triangles = std::move(other.Triangles);
        Interpolated = std::move(other.Interpolated);
    }
    return *this;
}

namespace {

// A copy that keeps the sides too (a domain copied whole stays resampled).
coupe3D* FullCopy(const coupe3D* s) {
    if (!s) return nullptr;
    auto* c = new coupe3D(*s);
    c->Side1 = s->Side1;
    c->Side2 = s->Side2;
    c->Side3 = s->Side3;
    c->Side4 = s->Side4;
    return c;
}

// Frees one level only, since NextLevel is not followed: callers must save or relink that pointer
// before the head node is deleted.
void DestroyChain(SectionNode* node) {
    while (node) {
        SectionNode* next = node->Sibling;
        delete node->Section;
        delete node;
        node = next;
    }
}

}  // namespace

void domaine3D::CopyLevelsFrom(const domaine3D& other) {
    // The slot is the pointer that will receive the next level's head, first Levels itself, then
    // the NextLevel of each copied head. Existing levels would be overwritten without being freed,
    // so the domain must have none.
    SectionNode** levelSlot = &Levels;
    for (const SectionNode* level = other.Levels; level; level = level->NextLevel) {
        SectionNode** siblingSlot = levelSlot;
        SectionNode* head = nullptr;
        for (const SectionNode* n = level; n; n = n->Sibling) {
            auto* copy = new SectionNode;
            copy->Section = FullCopy(n->Section);
            *siblingSlot = copy;
            if (!head) head = copy;
            siblingSlot = &copy->Sibling;
        }
        levelSlot = &head->NextLevel;
    }
}

void domaine3D::ClearLevels() {
    SectionNode* level = Levels;
    Levels = nullptr;
    while (level) {
        SectionNode* next = level->NextLevel;
        DestroyChain(level);
        level = next;
    }
}

int domaine3D::LevelCount() const {
    int n = 0;
    for (const SectionNode* l = Levels; l; l = l->NextLevel) ++n;
    return n;
}

// ---- sections ----

void ComputeSectionCentre(coupe3D& s, char kind) {
    const int n = s.Count;
    // Kind 'B' averages the end points of both curves; other kinds average the first three points
    // of Curve1. With too few points the centre keeps its earlier value.
    if (kind == 'B') {
        if (n < 1 || static_cast<int>(s.Curve1.size()) < n || static_cast<int>(s.Curve2.size()) < n) return;
        const point3D &p = s.Curve1[0], &q = s.Curve2[0], &r = s.Curve1[n - 1], &t = s.Curve2[n - 1];
        s.Centre.x = (p.x + q.x + r.x + t.x) / 4.0;
        s.Centre.y = (p.y + q.y + r.y + t.y) / 4.0;
    } else {
        if (n < 3 || s.Curve1.size() < 3) return;
        const point3D &p = s.Curve1[0], &q = s.Curve1[1], &r = s.Curve1[2];
        s.Centre.x = (p.x + q.x + r.x) / 3.0;
        s.Centre.y = (p.y + q.y + r.y) / 3.0;
    }
    s.Centre.z = s.Curve1[0].z;
}

// The domain takes ownership of s, which must not be null because later walks read its
// temperature. With levels at 900 and 1000, a section at 950 becomes a level between them, while
// another at 1000 joins the end of that level's siblings.
void AddSection(domaine3D& d, coupe3D* s) {
    auto* node = new SectionNode;
    node->Section = s;
    if (!d.Levels) {
        d.Levels = node;
        return;
    }
    SectionNode* before = nullptr;
    SectionNode* level = d.Levels;
    // Written as "not >=" so that a temperature that compares with nothing (NaN)
    // goes to the top, as the walk to the first level at or above it implies.
    while (level && !(level->Section->T >= s->T)) {
        before = level;
        level = level->NextLevel;
    }
    if (level && level->Section->T == s->T) {
        SectionNode* last = level;
        while (last->Sibling) last = last->Sibling;
        last->Sibling = node;
    } else if (!before) {
        node->NextLevel = d.Levels;
        d.Levels = node;
    } else {
        before->NextLevel = node;
        node->NextLevel = level;
    }
}

// Drops the whole level at exactly this temperature, siblings included. A temperature without a
// level, or NaN, removes nothing.
void RemoveSection(domaine3D& d, const coupe3D& s) {
    const double t = s.T;  // s may be one of the sections destroyed below
    SectionNode* before = nullptr;
    SectionNode* level = d.Levels;
    while (level && !(level->Section->T == t)) {
        before = level;
        level = level->NextLevel;
    }
    if (!level) return;
    if (before) before->NextLevel = level->NextLevel;
    else d.Levels = level->NextLevel;
    DestroyChain(level);
}

// Only levels at the temperatures listed in Interpolated go, together with any other section
// sharing them; the remaining levels stay.
void RemoveAllSections(domaine3D& d) {
    for (const coupe3D& s : d.Interpolated) RemoveSection(d, s);
    d.Interpolated.clear();
}

int CountSiblings(const SectionNode* node) {
    int n = 0;
    for (; node; node = node->Sibling) ++n;
    return n;
}

// ---- quaternions ----

void FromAxisAngle(Quaternion3D& q, point3D axis, double angle) {
    const double s = std::sin(angle / 2.0);
    q.x = axis.x * s;
    q.y = axis.y * s;
    q.z = axis.z * s;
    q.w = std::cos(angle / 2.0);
}

double Norm(const Quaternion3D& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

void Normalize(Quaternion3D& q) {
    const double n = Norm(q);
    // A zero quaternion stays as it is instead of becoming NaN, and UpdateMatrix then yields the
    // identity.
    if (n == 0.0) return;
    q.x /= n;
    q.y /= n;
    q.z /= n;
    q.w /= n;
}

// The matrix is stored by rows for column vectors and assumes a unit quaternion. A quarter turn
// about z has z = w = 0.7071, giving m[0] = 0, m[1] = -1 and m[4] = 1, so the x axis turns onto y.
void UpdateMatrix(Quaternion3D& q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    double* m = q.m;
    m[0] = 1.0 - 2.0 * (y * y + z * z);
    m[1] = 2.0 * (x * y - z * w);
    m[2] = 2.0 * (x * z + y * w);
    m[3] = 0.0;
    m[4] = 2.0 * (x * y + z * w);
    m[5] = 1.0 - 2.0 * (x * x + z * z);
    m[6] = 2.0 * (y * z - x * w);
    m[7] = 0.0;
    m[8] = 2.0 * (x * z - y * w);
    m[9] = 2.0 * (y * z + x * w);
    m[10] = 1.0 - 2.0 * (x * x + y * y);
    m[11] = 0.0;
    m[12] = 0.0;
    m[13] = 0.0;
    m[14] = 0.0;
    m[15] = 1.0;
}

void SetRotation(Quaternion3D& q, point3D axis, double angle) {
    FromAxisAngle(q, axis, angle);
    Normalize(q);
    UpdateMatrix(q);
}

// The product applies q2 first, then q1. Its terms are computed into locals because result may be
// one of the operands, as in ComposeTurns; normalising keeps rounding from building up over
// repeated products.
void Multiply(Quaternion3D& result, const Quaternion3D& q1, const Quaternion3D& q2) {
    const double w = q1.w * q2.w - q1.x * q2.x - q1.y * q2.y - q1.z * q2.z;
    const double x = q1.w * q2.x + q2.w * q1.x + q1.y * q2.z - q1.z * q2.y;
    const double y = q1.w * q2.y + q2.w * q1.y + q1.z * q2.x - q1.x * q2.z;
    const double z = q1.w * q2.z + q2.w * q1.z + q1.x * q2.y - q1.y * q2.x;
    result.x = x;
    result.y = y;
    result.z = z;
    result.w = w;
    Normalize(result);
    UpdateMatrix(result);
}

void ComposeTurns(Quaternion3D& result, point3D axis1, double angle1, point3D axis2, double angle2, point3D axis3,
                  double angle3) {
    const point3D axes[3] = {axis1, axis2, axis3};
    const double angles[3] = {angle1, angle2, angle3};
    bool any = false;
    Quaternion3D product;
    for (int i = 0; i < 3; ++i) {
        // A zero angle is an identity factor and is skipped. The others multiply in order, so the
        // last turn acts first on a vector.
        if (angles[i] == 0.0) continue;
        Quaternion3D turn;
        SetRotation(turn, axes[i], angles[i]);
        if (any) {
            Multiply(product, product, turn);
        } else {
            product = turn;
            any = true;
        }
    }
    if (!any) {
        // Three identity turns multiplied: the identity.
        product = Quaternion3D();
        product.w = 1.0;
        UpdateMatrix(product);
    }
    result = product;
}

void RotateViewAxes(const Quaternion3D& q, ternaire3D& model) {
    const double* m = q.m;
    for (point3D* v : {&model.AxisX, &model.AxisY, &model.AxisZ}) {
        // The old vector is kept because each new component needs all three old ones.
        const point3D o = *v;
        v->x = m[0] * o.x + m[1] * o.y + m[2] * o.z;
        v->y = m[4] * o.x + m[5] * o.y + m[6] * o.z;
        v->z = m[8] * o.x + m[9] * o.y + m[10] * o.z;
    }
}
