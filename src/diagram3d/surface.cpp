/*
 * Joins the resampled sides of a domain's consecutive levels into triangles with vertex normals,
 * or only counts those triangles. WalkDomainSurface takes one side at a time, converts its rows to
 * the display unit and gives each usable pair of levels, with the levels around it, to a
 * PairBuilder. The builder pairs points through nearest-point lookups, answered by a RowSearch
 * that each row makes on first use. Normals share one running value, so the order of the vertices
 * matters where one has no direction. Counting and building take the same branches, so the count
 * can size the output.
 */
#include "diagram3d/surface.h"

#include "diagram3d/ternaire3D.h"

#include <cmath>
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

// One side of one level: its points in display coordinates (z in kelvin) and
// whether its stored first and last points are the same.
struct Row {
    std::vector<point3D> p;
    bool closed = false;
    // Made at the first lookup and kept, since up to three pairs search the same row. It refers to
    // p, so after that p must not change and the Row must not move.
    std::unique_ptr<RowSearch> search;
    int Nearest(const point3D& q) {
        if (!search) search = std::make_unique<RowSearch>(p);
        return search->Nearest(q);
    }
};

double Distance(const point3D& a, const point3D& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool Finite(const point3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Rows shorter than this are scanned whole; the tree's leaves hold at most
// kLeafSize points.
const size_t kTreeFrom = 48;
const size_t kLeafSize = 8;

point3D Cross(const point3D& u, const point3D& v) {
    return point3D(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}

point3D Sum(const point3D& u, const point3D& v) { return point3D(u.x + v.x, u.y + v.y, u.z + v.z); }

// The triangles of one pair of consecutive levels on one side.
class PairBuilder {
public:
    // With `count` set, nothing is made: the triangles the pair would give are
    // added to *count (the fans without their normals).
    PairBuilder(const ternaire3D& model, Row& L, Row& U, Row& B, Row& A, Triangle& scratch,
                point3D& normal, std::vector<Triangle>& out, long* count)
        : model_(model), L_(L), U_(U), B_(B), A_(A), n_(static_cast<int>(L.p.size())), scratch_(scratch),
          normal_(normal), out_(out), count_(count), nearU_(L.p.size(), -1), nearB_(L.p.size(), -1),
          nearA_(U.p.size(), -1) {}

    void Build() {
        StartFan();
        Strip();
        EndFan();
    }

private:
    // Index in the upper row of the point nearest to lower point i. NearB looks from the lower row
    // into the level below, NearA from the upper row into the level above.
    int NearU(int i) { return Cached(nearU_, i, U_, L_.p); }
    int NearB(int p) { return Cached(nearB_, p, B_, L_.p); }
    int NearA(int q) { return Cached(nearA_, q, A_, U_.p); }
    static int Cached(std::vector<int>& cache, int i, Row& in, const std::vector<point3D>& of) {
        int& c = cache[static_cast<size_t>(i)];
        // -1 marks an answer not looked up yet; found indices are 0 or more, so each point is
        // searched once.
        if (c < 0) c = in.Nearest(of[static_cast<size_t>(i)]);
        return c;
    }

    // Neighbour idx (possibly -1 or n) of point `self` of a row: in the strip a
    // closed row wraps across its seam; otherwise the point itself stands in.
    const point3D& Neighbour(const Row& r, int idx, int self, bool wrap) const {
        if (idx >= 0 && idx < n_) return r.p[static_cast<size_t>(idx)];
        // The first and last points of a closed row coincide, so the step over the seam skips the
        // duplicate: with n_ = 5, index -1 gives point 3 and index 5 gives point 1.
        if (wrap && r.closed && n_ >= 2) return r.p[static_cast<size_t>(idx < 0 ? n_ - 2 : 1)];
        return r.p[static_cast<size_t>(self)];
    }

    // The upper neighbour is the triangle's own upper vertex and the lower one comes from the
    // level below. At the lowest level B_ is L_ itself, so the nearest point lies at P and only
    // the upward half counts.
    point3D LowerNormal(int p, const point3D& up, bool wrap) {
        VertexNormal(model_, L_.p[static_cast<size_t>(p)], up, B_.p[static_cast<size_t>(NearB(p))],
                     Neighbour(L_, p - 1, p, wrap), Neighbour(L_, p + 1, p, wrap), normal_);
        // Returned by value because the next normal overwrites normal_. If VertexNormal wrote
        // nothing, this is the normal of the vertex before.
        return normal_;
    }

    point3D UpperNormal(int q, const point3D& lo, bool wrap) {
        VertexNormal(model_, U_.p[static_cast<size_t>(q)], A_.p[static_cast<size_t>(NearA(q))], lo,
                     Neighbour(U_, q - 1, q, wrap), Neighbour(U_, q + 1, q, wrap), normal_);
        return normal_;
    }

    void Emit(const point3D& v0, const point3D& n0, const point3D& v1, const point3D& n1, const point3D& v2,
              const point3D& n2) {
        scratch_.Vertex[0] = v0;
        scratch_.Vertex[1] = v1;
        scratch_.Vertex[2] = v2;
        scratch_.Normal[0] = n0;
        scratch_.Normal[1] = n1;
        scratch_.Normal[2] = n2;
        out_.push_back(scratch_);
    }

    // (L[a], U[i], U[i+1]): a fan triangle (no wrap) or a strip run (wrap).
    void FanTriangle(int a, int i, bool wrap) {
        const point3D& l = L_.p[static_cast<size_t>(a)];
        const point3D& u0 = U_.p[static_cast<size_t>(i)];
        const point3D& u1 = U_.p[static_cast<size_t>(i + 1)];
        // Separate statements fix the order of the three calls. As call arguments their order
        // would be unspecified, and a vertex without a direction could inherit a different normal.
        const point3D n0 = LowerNormal(a, u0, wrap);
        const point3D n1 = UpperNormal(i, l, wrap);
        const point3D n2 = UpperNormal(i + 1, l, wrap);
        Emit(l, n0, u0, n1, u1, n2);
    }

    // The fan (L[a], U[i], U[i+1]) for i from `from` to `to` - 1.
    void Fan(int a, int from, int to, bool wrap) {
        if (count_) {
            // An empty range may come as (0, -1), which must add nothing rather than subtract 1.
            if (to > from) *count_ += to - from;
            return;
        }
        for (int i = from; i < to; ++i) FanTriangle(a, i, wrap);
    }

    // The strip starts at U[j], the upper point nearest to L[0], which leaves U[0..j] unjoined;
    // this fan from L[0] fills it with j triangles.
    void StartFan() {
        const int j = NearU(0);
        if (j < 1 || U_.closed) return;
        const point3D& l = L_.p[0];
        const double dm = Distance(l, U_.p[static_cast<size_t>(j / 2)]);
        // A middle point farther than both ends means the upper row bulges away from L[0]. With
        // distances 6 to U[0], 4 to U[j] and 7 to the middle there is no fan; with 5 to the middle
        // there is.
        if (dm > Distance(l, U_.p[static_cast<size_t>(j)]) && dm > Distance(l, U_.p[0])) return;
        Fan(0, 0, j, false);
    }

    // Each lower edge gives one triangle with its apex at the upper point nearest to L[i]. When
    // the nearest point moves on from j1 to j2, a fan from L[i+1] covers the upper edges passed
    // over.
    void Strip() {
        for (int i = 0; i + 1 < n_; ++i) {
            const int j1 = NearU(i);
            int j2 = NearU(i + 1);
            if (count_) {
                ++*count_;
            } else {
                const point3D& a = L_.p[static_cast<size_t>(i)];
                const point3D& u = U_.p[static_cast<size_t>(j1)];
                const point3D& b = L_.p[static_cast<size_t>(i + 1)];
                const point3D n0 = LowerNormal(i, u, true);
                const point3D n1 = UpperNormal(j1, a, true);
                const point3D n2 = LowerNormal(i + 1, u, true);
                Emit(a, n0, u, n1, b, n2);
            }
            if (j1 == j2) continue;
            int wrapTo = -1;
            if (j2 < j1) {
                // A step back counts as crossing the seam only if the way round is under half the
                // row. With n_ = 10, going from 8 to 1 gives 9 - 8 + 1 = 2, below 5, so it wraps;
                // going from 6 to 5 gives 8 and no fan.
                if (!(L_.closed && static_cast<double>(n_ - 1 - j1 + j2) < n_ / 2.0)) continue;
                wrapTo = j2;
                j2 = n_ - 1;
            }
            // A wrapped run is made in two parts, up to the last point and on from point 0.
            // Without a wrap, wrapTo is -1 and the second part is empty.
            Fan(i + 1, j1, j2, true);
            Fan(i + 1, 0, wrapTo, true);
        }
    }

    // Mirror of StartFan: joins L[last] to the upper points after j, where the strip stopped.
    void EndFan() {
        const int last = n_ - 1;
        const int j = NearU(last);
        if (!(j < last) || U_.closed) return;
        const point3D& ue = U_.p[static_cast<size_t>(last)];
        const point3D& uj = U_.p[static_cast<size_t>(j)];
        // Ends at the same x and y, whatever their z, leave no gap to fill.
        if (std::fabs(ue.x - uj.x) <= 1e-8 && std::fabs(ue.y - uj.y) <= 1e-8) return;
        const point3D& l = L_.p[static_cast<size_t>(last)];
        const double dm = Distance(l, U_.p[static_cast<size_t>((n_ + j - 1) / 2)]);
        // Beyond the bulge test, the fan is dropped only if it would span more than about three
        // quarters of the row: with n_ = 40, j = 9 can drop it and j = 10 cannot.
        if (dm > Distance(l, ue) && dm > Distance(l, uj) && j < n_ / 4) return;
        Fan(last, j, last, false);
    }

    const ternaire3D& model_;
    Row &L_, &U_, &B_, &A_;
    // One count serves all four rows, so the caller must pass rows of equal length.
    const int n_;
    Triangle& scratch_;
    // Belongs to the caller and outlives the pair, so the fallback normal carries over from one
    // pair or side to the next.
    point3D& normal_;
    std::vector<Triangle>& out_;
    long* count_;
    std::vector<int> nearU_, nearB_, nearA_;
};

}  // namespace

// Keeps a reference to the row, which must outlive the search. A short row leaves nodes_ empty,
// and Nearest then scans.
RowSearch::RowSearch(const std::vector<point3D>& row) : row_(row) {
    if (row.size() < kTreeFrom) return;
    // Points that are not finite stay out of the tree: they would spoil the boxes, and a NaN has
    // no place in the ordering used to split.
    for (size_t i = 0; i < row.size(); ++i) (Finite(row[i]) ? order_ : loose_).push_back(static_cast<int>(i));
    if (order_.empty()) {
        loose_.clear();
        return;
    }
    // Only an estimate: 48 points halve to eight leaves of 6, which makes 15 nodes against 14
    // reserved. Growth does no harm, as nodes are linked by index.
    nodes_.reserve(2 * order_.size() / kLeafSize + 2);
    Build(0, static_cast<int>(order_.size()));
}

// Stores the box of order_[begin .. end), then halves the range until a leaf is small enough. The
// box starts inverted at infinity, so the first point sets both corners.
int RowSearch::Build(int begin, int end) {
    const double inf = std::numeric_limits<double>::infinity();
    Node node{{inf, inf, inf}, {-inf, -inf, -inf}, begin, end};
    for (int k = begin; k < end; ++k) {
        const point3D& p = row_[static_cast<size_t>(order_[static_cast<size_t>(k)])];
        node.lo = point3D(std::min(node.lo.x, p.x), std::min(node.lo.y, p.y), std::min(node.lo.z, p.z));
        node.hi = point3D(std::max(node.hi.x, p.x), std::max(node.hi.y, p.y), std::max(node.hi.z, p.z));
    }
    const int id = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    if (end - begin <= static_cast<int>(kLeafSize)) return id;
    // Split at the median of the wider side.
    const bool alongX = !(node.hi.y - node.lo.y > node.hi.x - node.lo.x);
    const int mid = begin + (end - begin) / 2;
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end, [&](int a, int b) {
        const point3D &pa = row_[static_cast<size_t>(a)], &pb = row_[static_cast<size_t>(b)];
        const double va = alongX ? pa.x : pa.y, vb = alongX ? pb.x : pb.y;
        // The index breaks ties, so equal coordinates still have a definite order.
        return va < vb || (va == vb && a < b);
    });
    const int left = Build(begin, mid);
    const int right = Build(mid, end);
    // The node is reached again by its id because the recursive calls may have moved nodes_.
    nodes_[static_cast<size_t>(id)].left = left;
    nodes_[static_cast<size_t>(id)].right = right;
    return id;
}

// The strict comparison keeps the lowest index among equals and passes over NaN distances. If no
// distance is finite, or the row is empty, the result is 0.
int RowSearch::Scan(const std::vector<point3D>& row, const point3D& q) {
    double best = std::numeric_limits<double>::infinity();
    int index = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        const double d = Distance(row[i], q);
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return index;
}

namespace {
// How far v lies outside the interval: for 2 to 5, v = 1 gives 1, v = 7 gives 2 and v = 3 gives 0.
double Gap(double v, double lo, double hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0); }
// Distance from q to a box: no point in the box is nearer.
double BoxDistance(const point3D& lo, const point3D& hi, const point3D& q) {
    const double dx = Gap(q.x, lo.x, hi.x), dy = Gap(q.y, lo.y, hi.y), dz = Gap(q.z, lo.z, hi.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

void RowSearch::Consider(int i, const point3D& q, double& best, int& index) const {
    // Points are met out of index order: among equal distances the lowest index wins.
    const double d = Distance(row_[static_cast<size_t>(i)], q);
    // An infinite distance cannot win while index is still -1, so that value tells Nearest that
    // nothing was found.
    if (d < best || (d == best && i < index)) {
        best = d;
        index = i;
    }
}

void RowSearch::Search(int id, const point3D& q, double& best, int& index) const {
    const Node& node = nodes_[static_cast<size_t>(id)];
    // A box farther than the best distance (with room for rounding) holds no
    // point that is as near: a point at exactly the best distance with a lower
    // index must still be seen.
    if (BoxDistance(node.lo, node.hi, q) * (1 - 1e-9) > best) return;
    if (node.left < 0) {
        for (int k = node.begin; k < node.end; ++k) Consider(order_[static_cast<size_t>(k)], q, best, index);
        return;
    }
    const Node &l = nodes_[static_cast<size_t>(node.left)], &r = nodes_[static_cast<size_t>(node.right)];
    // The nearer box goes first, so that best shrinks early and the other half can more often be
    // skipped.
    const bool leftFirst = BoxDistance(l.lo, l.hi, q) <= BoxDistance(r.lo, r.hi, q);
    Search(leftFirst ? node.left : node.right, q, best, index);
    Search(leftFirst ? node.right : node.left, q, best, index);
}

int RowSearch::Nearest(const point3D& q) const {
    // With a query that is not finite the box distances prove nothing, so the whole row is
    // scanned.
    if (nodes_.empty() || !Finite(q)) return Scan(row_, q);
    // So far away that no distance is finite: the scan would keep index 0.
    if (std::isinf(BoxDistance(nodes_[0].lo, nodes_[0].hi, q))) return 0;
    double best = std::numeric_limits<double>::infinity();
    int index = -1;
    Search(0, q, best, index);
    for (int i : loose_) Consider(i, q, best, index);
    return index >= 0 ? index : Scan(row_, q);
}

void VertexNormal(const ternaire3D& model, const point3D& P, const point3D& up, const point3D& lo,
                  const point3D& prev, const point3D& next, point3D& out) {
    const double zp = model.SceneZ(P.z);
    const point3D a(lo.x - P.x, lo.y - P.y, model.SceneZ(lo.z) - zp);
    const point3D b(P.x - up.x, P.y - up.y, zp - model.SceneZ(up.z));
    const point3D c(next.x - P.x, next.y - P.y, model.SceneZ(next.z) - zp);
    const point3D d(P.x - prev.x, P.y - prev.y, zp - model.SceneZ(prev.z));
    // The four products add up to (a + b) x (c + d). In scene units, up (0,0,1), lo (0,0,-1), prev
    // (-1,0,0) and next (1,0,0) give (0,0,-2) x (2,0,0) = (0,-4,0), which becomes (0,-1,0).
    point3D N = Sum(Sum(Sum(Cross(a, c), Cross(a, d)), Cross(b, c)), Cross(b, d));
    const double length = std::sqrt(N.x * N.x + N.y * N.y + N.z * N.z);
    if (length > 1e-5) {
        N.x /= length;
        N.y /= length;
        N.z /= length;
    }
    // A point that is not a number (a broken file) gives no direction either.
    if (!std::isfinite(N.x) || !std::isfinite(N.y) || !std::isfinite(N.z)) return;
    if (N.x != 0.0 || N.y != 0.0 || N.z != 0.0) out = N;
}

namespace {
// The surface walk shared by the count and the build: with `count` set it only
// counts, else it appends to `out`.
void WalkDomainSurface(const ternaire3D& model, const domaine3D& d, std::vector<Triangle>& out, long* count) {
    std::vector<const coupe3D*> levels;
    for (const SectionNode* level = d.Levels; level; level = level->NextLevel) levels.push_back(level->Section);
    if (levels.size() < 2) return;

    Triangle scratch;
    point3D normal;
    for (int k = 1; k <= 4; ++k) {
        const int n = d.SideCounts[static_cast<size_t>(k - 1)];
        if (n < 2) continue;
        // Sized once and never grown, since each row's search refers to that row's points.
        std::vector<Row> rows(levels.size());
        std::vector<bool> usable(levels.size());
        for (size_t l = 0; l < levels.size(); ++l) {
            const std::vector<point3D>& side = levels[l]->GetSide(k);
            // With n at least 2, a usable side is not empty, so front() and back() exist.
            usable[l] = static_cast<int>(side.size()) == n;
            if (!usable[l]) continue;
            rows[l].closed = SamePoint(side.front(), side.back());
            rows[l].p.resize(side.size());
            for (size_t i = 0; i < side.size(); ++i) model.ToDisplayUnit(side[i], rows[l].p[i]);
        }
        for (size_t l = 0; l + 1 < levels.size(); ++l) {
            // At either end the pair's own level stands in for the missing one. With four levels,
            // pair 0-1 uses 0 and 2, pair 1-2 uses 0 and 3, and pair 2-3 uses 1 and 3.
            const size_t below = l == 0 ? l : l - 1;
            const size_t above = l + 2 < levels.size() ? l + 2 : l + 1;
            // The outer levels must fit too, as normals are taken from them. If the middle one of
            // five levels has another count, all four pairs are dropped.
            if (!usable[l] || !usable[l + 1] || !usable[below] || !usable[above]) continue;
            PairBuilder(model, rows[l], rows[l + 1], rows[below], rows[above], scratch, normal, out, count)
                .Build();
        }
    }
}
}  // namespace

long CountDomainSurface(const ternaire3D& model, const domaine3D& d) {
    long count = 0;
    std::vector<Triangle> none;
    WalkDomainSurface(model, d, none, &count);
    return count;
}

void BuildDomainSurface(const ternaire3D& model, domaine3D& d) {
    // Reserving the exact count first avoids reallocation, and the memory peak it brings, while
    // the walk appends.
    d.Triangles.reserve(d.Triangles.size() + static_cast<size_t>(CountDomainSurface(model, d)));
    WalkDomainSurface(model, d, d.Triangles, nullptr);
}
