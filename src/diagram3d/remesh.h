#pragma once
// Re-meshing of the sections of a domain before surfaces join them: every
// section gets the same number of points along each of its four sides, spread
// at equal arc-length steps (horizontal meshing), and, on request, extra
// sections are inserted between levels far apart in temperature (vertical
// refinement). Distances are plane distances: z (a temperature) never enters.
//
// Sides, in scene units of the data unit, z the section temperature:
//   two-phase ('B'): 1 along Curve1 first to last; 2 the last tie-line (last of
//   Curve1 to last of Curve2); 3 along Curve2 backwards; 4 the first tie-line
//   (first of Curve2 to first of Curve1): once round the two-phase region.
//   other kinds: the triangle p0 p1 p2 of Curve1 as sides 1, 2, 3; side 4 empty.
#include "diagram3d/geometry3d.h"

#include <atomic>

class ternaire3D;

// Most points a side may get. A boundary that crosses the composition triangle
// a few times needs some hundreds at the finest step; a side longer than a
// thousand steps comes only from a broken file and is capped rather than
// allowed to exhaust memory and time.
constexpr int kMaxSidePoints = 1000;
// Most refinement sections one domain may receive: a sane diagram needs fewer
// than a hundred, levels far outside the head's range would ask for millions.
constexpr int kMaxRefinementSections = 128;

// The most surface triangles the 3D model may hold, all its domains together
// (about 340 MB of triangles, as much again for the cut's copy). The section
// points that re-meshing makes are held to the same number. A file that would
// pass it is refused before the memory is taken.
constexpr long kModelTriangleBudget = 2000000;
// The budget in force: kModelTriangleBudget, unless a harness that builds
// thousands of models (a fuzz target) sets a smaller one to keep each fast.
long ModelTriangleBudget();
void SetModelTriangleBudget(long budget);

// A count held to a limit: what is about to be made is charged first, and
// nothing more is made once a charge fails. Domains re-meshed on several
// threads charge one budget: the charges add up whatever their order, so it
// is passed exactly when the same charges made one after another pass it.
class MeshBudget {
public:
    explicit MeshBudget(long limit = ModelTriangleBudget()) : limit_(limit) {}
    // False, and nothing charged, when n would take the total past the limit.
    bool Charge(long n) {
        long used = used_.load(std::memory_order_relaxed);
        do {
            if (exceeded_.load(std::memory_order_relaxed) || n < 0 || n > limit_ - used) {
                exceeded_.store(true, std::memory_order_relaxed);
                return false;
            }
        } while (!used_.compare_exchange_weak(used, used + n, std::memory_order_relaxed));
        return true;
    }
    bool Exceeded() const { return exceeded_.load(std::memory_order_relaxed); }
    long Used() const { return used_.load(std::memory_order_relaxed); }
    long Limit() const { return limit_; }

private:
    long limit_;
    std::atomic<long> used_{0};
    std::atomic<bool> exceeded_{false};
};

// The count rule: 1 point for a length of 0, 3 up to 2·step, else length/step + 1
// truncated (capped at kMaxSidePoints). A length that is not a finite number
// counts as 0.
int SidePointCount(double length, double step);

// Sum of the plane lengths of the segments of a row.
double PolylineLength(const point3D* row, int n);
double PlaneDistance(const point3D& p, const point3D& q);

// The 2x2 and 3x3 solutions by the inverse matrix (cofactors over the
// determinant), as the resampling uses them.
double Det2(const double m[2][2]);
bool Invert2(const double m[2][2], double inv[2][2]);  // false when |det| < 0.00001
double Det3(const double m[3][3]);
bool Invert3(const double m[3][3], double inv[3][3]);  // false when |det| < 0.00001
// Slope and intercept of the line through (u1, v1) and (u2, v2); slope 0 and
// intercept v1 when the two parameters are too close.
void LineThrough(double u1, double v1, double u2, double v2, double& slope, double& intercept);
// A·u² + B·u + C through three points; the chord of the first and third (A = 0)
// when the system is too badly conditioned.
void ParabolaThrough(const double u[3], const double v[3], double& A, double& B, double& C);

// Resamples a row of n points into m points at equal arc-length steps (parabolic
// through neighbouring points for n >= 3). z of every output point is that of
// rows[0]. The first and last output points are exactly the first and last
// input points, so a closed row stays closed.
void ResampleCurve(const point3D* rows, int n, point3D* out, int m);

// Side counts n1..n4 of the domain from the mesh step (GetMeshStep).
void ComputeSideCounts(domaine3D& d);
void BiSideCounts(domaine3D& d);
void TriSideCounts(domaine3D& d);
// Replaces the sides of the first section of every level by resampled ones.
void ResampleSides(domaine3D& d);
void ResampleBiSides(domaine3D& d);
void ResampleTriSides(domaine3D& d);

// Inserts refinement sections until every gap between consecutive levels is
// below `gap` (kelvin). Nothing happens for a gap that is not positive. With a
// budget, each section's points are charged before it is made; false when the
// budget stopped the refinement.
bool RefineLevels(domaine3D& d, double gap, MeshBudget* points = nullptr);
point3D LinearMidpoint(const point3D& B, const point3D& C);
point3D CurvedMidpoint(const point3D& A, const point3D& B, const point3D& C, const point3D& D);
// Keeps a copy of a refinement section so that RemoveAllSections can take it out.
void AddInterpolated(domaine3D& d, const coupe3D& s);

// The per-domain sequence of the model build: side counts, resampled sides, and
// the vertical refinement for the model's VerticalLevel (none at 0 or without a
// usable temperature range). With a budget, the points of every section are
// charged before they are made; false, with the domain left part-made, when the
// budget is exceeded.
bool RemeshDomain(const ternaire3D& model, domaine3D& d, MeshBudget* points = nullptr);
