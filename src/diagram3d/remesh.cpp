/*
 * Gives each level of a domain the same number of points per side, so that point i of side k
 * corresponds from one level to the next, and fills wide temperature gaps with interpolated
 * sections. RemeshDomain sets the order: side counts come from the longest length each side
 * reaches over the levels, the sides are then resampled to those counts, and only then can
 * RefineLevels interpolate between levels by point index. Kind 'B' takes the Bi functions, other
 * kinds the Tri ones. An optional MeshBudget is charged before the points are made, and a failed
 * charge ends the work with false.
 */
#include "diagram3d/remesh.h"

#include "diagram3d/mesh_settings.h"
#include "diagram3d/ternaire3D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// An absolute limit on the determinant, so its effect depends on the scale of the parameters;
// ResampleCurve therefore passes fractions of the total length.
const double kSingular = 0.00001;

// Point i of a row, or the nearest one it has (a section read with fewer
// points than its kind needs counts its last point again).
const point3D& PointAt(const std::vector<point3D>& row, size_t i) {
    // Static because the function returns a reference, which must outlive the call.
    static const point3D origin;
    if (row.empty()) return origin;
    return row[std::min(i, row.size() - 1)];
}

// The curve points of a section that re-meshing uses: at most Count of them.
int CurveLength(const coupe3D& s, const std::vector<point3D>& curve) {
    // Count and the stored size may disagree; the smaller one wins, and a negative Count becomes
    // 0.
    return std::max(0, std::min(s.Count, static_cast<int>(curve.size())));
}

// With m at 0 or below the result is empty, and ResampleCurve returns before it touches the output
// pointer.
std::vector<point3D> Resampled(const point3D* rows, int n, int m) {
    std::vector<point3D> out(static_cast<size_t>(std::max(0, m)));
    ResampleCurve(rows, n, out.data(), m);
    return out;
}

std::vector<point3D> ResampledPair(const point3D& p, const point3D& q, int m) {
    const point3D pair[2] = {p, q};
    return Resampled(pair, 2, m);
}

double SquaredOver(double v, double w) { return (v / w) * (v / w); }

long g_budget = kModelTriangleBudget;

}  // namespace

long ModelTriangleBudget() { return g_budget; }

// A MeshBudget copies its limit when constructed, so a new value reaches only budgets made
// afterwards.
void SetModelTriangleBudget(long budget) { g_budget = budget; }

// Tests are written as !(x > 0) so that a NaN fails them too. With step 0.5, length 0.8 gives 3
// points and length 2.6 gives 2.6 / 0.5 + 1 = 6.2, truncated to 6.
int SidePointCount(double length, double step) {
    if (!(step > 0.0) || !std::isfinite(step)) step = 0.5;
    // 0, and a length that is not a number or infinite (coordinates no
    // composition has): one point, so the side draws nothing.
    if (!(length > 0.0) || !std::isfinite(length)) return 1;
    if (length <= 2.0 * step) return 3;
    const double n = length / step + 1.0;
    // Compared as a double before the cast, since converting a value too large for an int is
    // undefined.
    if (!(n < kMaxSidePoints)) return kMaxSidePoints;
    return static_cast<int>(n);
}

double PlaneDistance(const point3D& p, const point3D& q) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

// With n below 2 the row is never read, so the data pointer of an empty vector may be passed.
double PolylineLength(const point3D* row, int n) {
    double l = 0.0;
    for (int j = 1; j < n; ++j) l += PlaneDistance(row[j - 1], row[j]);
    return l;
}

double Det2(const double m[2][2]) { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }

// On false inv is left unwritten, so callers must take their fallback without reading it. The
// negated comparison also rejects a NaN determinant.
bool Invert2(const double m[2][2], double inv[2][2]) {
    const double det = Det2(m);
    if (!(std::fabs(det) >= kSingular)) return false;
    inv[0][0] = m[1][1] / det;
    inv[0][1] = -m[0][1] / det;
    inv[1][0] = -m[1][0] / det;
    inv[1][1] = m[0][0] / det;
    return true;
}

double Det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool Invert3(const double m[3][3], double inv[3][3]) {
    const double det = Det3(m);
    if (!(std::fabs(det) >= kSingular)) return false;
    // The adjugate (transposed cofactors) over the determinant.
    inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    inv[0][1] = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]) / det;
    inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv[1][0] = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]) / det;
    inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv[1][2] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]) / det;
    inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    inv[2][1] = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]) / det;
    inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return true;
}

// Solves u * slope + intercept = v for both points; the determinant is u1 - u2. For (0, 2) and (1,
// 5) it is -1, the slope -2 + 5 = 3 and the intercept 2.
void LineThrough(double u1, double v1, double u2, double v2, double& slope, double& intercept) {
    const double m[2][2] = {{u1, 1.0}, {u2, 1.0}};
    double inv[2][2];
    if (!Invert2(m, inv)) {
        slope = 0.0;
        intercept = v1;
        return;
    }
    slope = inv[0][0] * v1 + inv[0][1] * v2;
    intercept = inv[1][0] * v1 + inv[1][1] * v2;
}

// The determinant's size is the product of the three differences between the parameters. For u =
// 0, 0.5, 1 it is 0.25; for 0, 0.01, 0.02 it is 0.000002, below kSingular, so the middle point is
// ignored and the chord used.
void ParabolaThrough(const double u[3], const double v[3], double& A, double& B, double& C) {
    const double m[3][3] = {{u[0] * u[0], u[0], 1.0}, {u[1] * u[1], u[1], 1.0}, {u[2] * u[2], u[2], 1.0}};
    double inv[3][3];
    if (!Invert3(m, inv)) {
        A = 0.0;
        LineThrough(u[0], v[0], u[2], v[2], B, C);
        return;
    }
    A = inv[0][0] * v[0] + inv[0][1] * v[1] + inv[0][2] * v[2];
    B = inv[1][0] * v[0] + inv[1][1] * v[1] + inv[1][2] * v[2];
    C = inv[2][0] * v[0] + inv[2][1] * v[1] + inv[2][2] * v[2];
}

// P and out must not overlap, because input points are still read after the first outputs are
// written. All m outputs are written even for an empty input, as default points.
void ResampleCurve(const point3D* P, int n, point3D* out, int m) {
    if (m <= 0) return;
    if (n <= 0) {
        for (int k = 0; k < m; ++k) out[k] = point3D();
        return;
    }
    const double z = P[0].z;
    if (m == 1) {
        out[0] = P[0];
        return;
    }
    std::vector<double> s(static_cast<size_t>(n));
    s[0] = 0.0;
    // s[j] is the arc length from the first point to point j; the last entry is the whole length.
    for (int j = 1; j < n; ++j) s[j] = s[j - 1] + PlaneDistance(P[j - 1], P[j]);
    const double L = s[n - 1];

    for (int k = 0; k < m; ++k) {
        point3D q;
        if (k == 0) {
            q = P[0];
        } else if (k == m - 1) {
            q = P[n - 1];
        } else if (n == 1) {
            q = P[0];
        } else {
            const double t = static_cast<double>(k) * L / (m - 1);
            if (n == 2) {
                // Two coinciding points give L = 0, and t / L would be undefined.
                if (s[1] != 0.0) {
                    const double u = t / L;
                    double slope, intercept;
                    LineThrough(0.0, P[0].x, 1.0, P[1].x, slope, intercept);
                    q.x = slope * u + intercept;
                    LineThrough(0.0, P[0].y, 1.0, P[1].y, slope, intercept);
                    q.y = slope * u + intercept;
                } else {
                    q = P[0];
                }
            } else {
                // Finds the first input point beyond t. As s[0] is 0 and t is not negative, j ends
                // at 1 or more.
                int j = 0;
                while (j < n && !(s[j] > t)) ++j;
                // Also reached when all the points coincide: no s[j] exceeds t = 0, so the
                // divisions by L below are skipped.
                if (j >= n) {
                    q = P[n - 1];
                } else {
                    // The parabola normally takes the points j-1, j, j+1; on the last segment the
                    // window moves back by one to stay inside the row. With n = 4, j = 1 uses
                    // points 0 to 2 and j = 3 uses points 1 to 3.
                    const int a = j == n - 1 ? j - 2 : j - 1;
                    const double u[3] = {s[a] / L, s[a + 1] / L, s[a + 2] / L};
                    const double us = t / L;
                    const double xs[3] = {P[a].x, P[a + 1].x, P[a + 2].x};
                    const double ys[3] = {P[a].y, P[a + 1].y, P[a + 2].y};
                    double A, B, C;
                    ParabolaThrough(u, xs, A, B, C);
                    q.x = A * us * us + B * us + C;
                    ParabolaThrough(u, ys, A, B, C);
                    q.y = A * us * us + B * us + C;
                }
            }
        }
        // Replaces the z of a copied last point as well, so the whole row lies at one temperature.
        q.z = z;
        out[k] = q;
    }
}

// Each count comes from the longest such side over the levels, so shorter sides elsewhere get the
// same number of points, only closer together.
void BiSideCounts(domaine3D& d) {
    double l1 = 0, l2 = 0, l3 = 0, l4 = 0;
    const coupe3D* top = nullptr;
    for (const SectionNode* level = d.Levels; level; level = level->NextLevel) {
        const coupe3D& s = *level->Section;
        const int n1 = CurveLength(s, s.Curve1), n2 = CurveLength(s, s.Curve2);
        l1 = std::max(l1, PolylineLength(s.Curve1.data(), n1));
        l3 = std::max(l3, PolylineLength(s.Curve2.data(), n2));
        if (n1 > 0 && n2 > 0) {
            l2 = std::max(l2, PlaneDistance(s.Curve1[n1 - 1], s.Curve2[n2 - 1]));
            l4 = std::max(l4, PlaneDistance(s.Curve2[0], s.Curve1[0]));
        }
        top = &s;
    }
    const double step = GetMeshStep();
    int n2 = SidePointCount(l2, step), n4 = SidePointCount(l4, step);
    if (top) {
        const int c1 = CurveLength(*top, top->Curve1), c2 = CurveLength(*top, top->Curve2);
        const bool closed = c1 > 0 && c2 > 0 && SamePoint(top->Curve1[0], top->Curve1[c1 - 1]) &&
                            SamePoint(top->Curve2[0], top->Curve2[c2 - 1]);
        // When both curves close on themselves, the first and last tie-lines coincide and bound
        // nothing, so sides 2 and 4 get no points. The last level in the list decides this for the
        // whole domain.
        if (closed && top->Count != 2) n2 = n4 = 0;
    }
    d.SetSideCounts(SidePointCount(l1, step), n2, SidePointCount(l3, step), n4);
}

// Corners missing from a section are filled in by PointAt, so they coincide and add a length of 0.
void TriSideCounts(domaine3D& d) {
    double l1 = 0, l2 = 0, l3 = 0;
    for (const SectionNode* level = d.Levels; level; level = level->NextLevel) {
        const std::vector<point3D>& c = level->Section->Curve1;
        const point3D &p0 = PointAt(c, 0), &p1 = PointAt(c, 1), &p2 = PointAt(c, 2);
        l1 = std::max(l1, PlaneDistance(p0, p1));
        l2 = std::max(l2, PlaneDistance(p1, p2));
        l3 = std::max(l3, PlaneDistance(p2, p0));
    }
    const double step = GetMeshStep();
    d.SetSideCounts(SidePointCount(l1, step), SidePointCount(l2, step), SidePointCount(l3, step), 0);
}

void ComputeSideCounts(domaine3D& d) {
    if (d.Kind == 'B') BiSideCounts(d);
    else TriSideCounts(d);
}

// Needs SideCounts to be set already.
void ResampleBiSides(domaine3D& d) {
    const std::array<int, 4>& n = d.SideCounts;
    for (SectionNode* level = d.Levels; level; level = level->NextLevel) {
        coupe3D& s = *level->Section;
        const int c1 = CurveLength(s, s.Curve1), c2 = CurveLength(s, s.Curve2);
        s.Side1 = Resampled(s.Curve1.data(), c1, n[0]);
        // For an empty curve c1 - 1 is -1, which becomes a huge size_t; PointAt brings it back to
        // the last stored point, or to the origin when there is none.
        s.Side2 = ResampledPair(PointAt(s.Curve1, c1 - 1), PointAt(s.Curve2, c2 - 1), n[1]);
        s.Side3 = Resampled(s.Curve2.data(), c2, n[2]);
        // Curve2 was resampled first to last; the reversal makes side 3 start where side 2 ends.
        std::reverse(s.Side3.begin(), s.Side3.end());
        s.Side4 = ResampledPair(PointAt(s.Curve2, 0), PointAt(s.Curve1, 0), n[3]);
    }
}

void ResampleTriSides(domaine3D& d) {
    const std::array<int, 4>& n = d.SideCounts;
    for (SectionNode* level = d.Levels; level; level = level->NextLevel) {
        coupe3D& s = *level->Section;
        const point3D p0 = PointAt(s.Curve1, 0), p1 = PointAt(s.Curve1, 1), p2 = PointAt(s.Curve1, 2);
        s.Side1 = ResampledPair(p0, p1, n[0]);
        s.Side2 = ResampledPair(p1, p2, n[1]);
        s.Side3 = ResampledPair(p2, p0, n[2]);
    }
}

void ResampleSides(domaine3D& d) {
    if (d.Kind == 'B') ResampleBiSides(d);
    else ResampleTriSides(d);
}

// B and C must differ in z, which is the divisor.
point3D LinearMidpoint(const point3D& B, const point3D& C) {
    const double zm = (B.z + C.z) / 2.0;
    return point3D(B.x + (zm - B.z) * (C.x - B.x) / (C.z - B.z), B.y + (zm - B.z) * (C.y - B.y) / (C.z - B.z), zm);
}

// In each coordinate, a parabola in z that passes exactly through B and C, its curvature k fitted
// by least squares to A and D. For z = 0, 1, 2, 3 and x = 0, 1, 4, 9: m = 3, both residuals are
// -2, both phi are 2, so k = 1 and x at z = 1.5 is 1 + 1.5 - 0.25 = 2.25.
point3D CurvedMidpoint(const point3D& A, const point3D& B, const point3D& C, const point3D& D) {
    const double zm = (B.z + C.z) / 2.0;
    const double phiA = (A.z - B.z) * (A.z - C.z), phiD = (D.z - B.z) * (D.z - C.z);
    auto coordinate = [&](double a, double b, double c, double d) {
        const double m = (c - b) / (C.z - B.z);
        const double rA = b + m * (A.z - B.z) - a, rD = b + m * (D.z - B.z) - d;
        const double k = -(phiA * rA + phiD * rD) / (phiA * phiA + phiD * phiD);
        return b + m * (zm - B.z) + k * (zm - B.z) * (zm - C.z);
    };
    return point3D(coordinate(A.x, B.x, C.x, D.x), coordinate(A.y, B.y, C.y, D.y), zm);
}

void AddInterpolated(domaine3D& d, const coupe3D& s) { d.Interpolated.push_back(s); }

namespace {
long SectionPoints(const domaine3D& d) {
    long n = 0;
    for (int c : d.SideCounts) n += std::max(0, c);
    return n;
}
}  // namespace

// Halves each wide gap until it is narrow enough. Levels at 300 and 400 with gap 30 receive 350,
// then 325, then 375, leaving steps of 25. The sides must have been resampled first.
bool RefineLevels(domaine3D& d, double gap, MeshBudget* points) {
    if (!(gap > 0.0) || !std::isfinite(gap) || !d.Levels) return true;
    SectionNode* prev = d.Levels;
    SectionNode* cur = d.Levels;
    SectionNode* p = cur->NextLevel;
    int added = 0;
    for (;;) {
        // prev trails cur by one level; the two are equal only while cur is the lowest level,
        // which means there is no neighbour below it.
        while (p && std::fabs(p->Section->T - cur->Section->T) < gap) {
            prev = cur;
            cur = p;
            p = p->NextLevel;
        }
        // Reaching the section cap ends the refinement but still returns true; only the budget
        // makes it fail.
        if (!p || added >= kMaxRefinementSections) return true;
        const SectionNode* next = p->NextLevel;
        const double tb = cur->Section->T, tc = p->Section->T;
        const double tm = (tb + tc) / 2.0;
        // Two levels so close that no temperature lies between them cannot be split.
        if (!(tb < tm && tm < tc)) return true;
        // The section and the copy AddInterpolated keeps.
        if (points && !points->Charge(2 * SectionPoints(d))) return false;

        auto* s = new coupe3D;
        s->T = tm;
        s->Count = 0;
        for (int k = 1; k <= 4; ++k) {
            const size_t n = static_cast<size_t>(std::max(0, d.SideCounts[static_cast<size_t>(k - 1)]));
            std::vector<point3D>& side = s->GetSide(k);
            side.resize(n);
            for (size_t i = 0; i < n; ++i) {
                const point3D& B = PointAt(cur->Section->GetSide(k), i);
                const point3D& C = PointAt(p->Section->GetSide(k), i);
                bool straight = true;
                // The curved form needs a level on both sides of the gap; in the first and last
                // gaps the midpoint is linear.
                if (prev != cur && next) {
                    const point3D& A = PointAt(prev->Section->GetSide(k), i);
                    const point3D& D = PointAt(next->Section->GetSide(k), i);
                    // E and F are the second differences at B and C: how far the point's path
                    // bends there, with z showing how uneven the level spacing is.
                    const point3D E(A.x - 2 * B.x + C.x, A.y - 2 * B.y + C.y, A.z - 2 * B.z + C.z);
                    const point3D F(B.x - 2 * C.x + D.x, B.y - 2 * C.y + D.y, B.z - 2 * C.z + D.z);
                    // The 0.1 keeps the divisor above zero for evenly spaced levels, where E.z or
                    // F.z is 0.
                    const double w1 = std::fabs(E.z) + 0.1, w2 = std::fabs(F.z) + 0.1;
                    const double s1 = SquaredOver(E.x, w1) + SquaredOver(E.y, w1);
                    const double s2 = SquaredOver(F.x, w2) + SquaredOver(F.y, w2);
                    // The parabola is used only where both bends are slight. With even spacing, a
                    // bend of 0.0003 in x alone gives 0.003 squared = 0.000009 and passes; 0.0004
                    // gives 0.000016 and the midpoint stays linear.
                    if (!(s1 > 0.00001 || s2 > 0.00001)) {
                        side[i] = CurvedMidpoint(A, B, C, D);
                        straight = false;
                    }
                }
                if (straight) side[i] = LinearMidpoint(B, C);
            }
        }
        AddSection(d, s);
        AddInterpolated(d, *s);
        ++added;
        // A walk from the lowest level would pass the same levels again and stop
        // at cur with the same prev: it goes on from there.
        p = cur->NextLevel;
    }
}

// The counts must come first, since both the charge and the resampling use them. Ten levels with
// sides of 50, 3, 40 and 3 points charge 960.
bool RemeshDomain(const ternaire3D& model, domaine3D& d, MeshBudget* points) {
    ComputeSideCounts(d);
    long levels = 0;
    for (const SectionNode* level = d.Levels; level; level = level->NextLevel) ++levels;
    // Levels come from the file's lines and a section has at most four capped
    // sides: the product stays far inside a long.
    if (points && !points->Charge(levels * SectionPoints(d))) return false;
    ResampleSides(d);
    // The allowed gap is a tenth of the range divided by VerticalLevel: a range of 500 at level 2
    // gives 25. A negative level gives a negative gap, which RefineLevels ignores.
    if (model.VerticalLevel != 0.0 && model.HasTemperatureRange())
        return RefineLevels(d, (model.Tmax - model.Tmin) / (model.VerticalLevel * 10.0), points);
    return true;
}
