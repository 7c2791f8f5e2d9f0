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

// Rows shorter than this are scanned whole.
const size_t kGridFrom = 48;

point3D Cross(const point3D& u, const point3D& v) {
    return point3D(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}

point3D Sum(const point3D& u, const point3D& v) { return point3D(u.x + v.x, u.y + v.y, u.z + v.z); }

// The triangles of one pair of consecutive levels on one side.
class PairBuilder {
public:
    PairBuilder(const ternaire3D& model, Row& L, Row& U, Row& B, Row& A, Triangle& scratch,
                point3D& normal, std::vector<Triangle>& out)
        : model_(model), L_(L), U_(U), B_(B), A_(A), n_(static_cast<int>(L.p.size())), scratch_(scratch),
          normal_(normal), out_(out), nearU_(L.p.size(), -1), nearB_(L.p.size(), -1), nearA_(U.p.size(), -1) {}

    void Build() {
        StartFan();
        Strip();
        EndFan();
    }

private:
    int NearU(int i) { return Cached(nearU_, i, U_, L_.p); }
    int NearB(int p) { return Cached(nearB_, p, B_, L_.p); }
    int NearA(int q) { return Cached(nearA_, q, A_, U_.p); }
    static int Cached(std::vector<int>& cache, int i, Row& in, const std::vector<point3D>& of) {
        int& c = cache[static_cast<size_t>(i)];
        if (c < 0) c = in.Nearest(of[static_cast<size_t>(i)]);
        return c;
    }

    // Neighbour idx (possibly -1 or n) of point `self` of a row: in the strip a
    // closed row wraps across its seam; otherwise the point itself stands in.
    const point3D& Neighbour(const Row& r, int idx, int self, bool wrap) const {
        if (idx >= 0 && idx < n_) return r.p[static_cast<size_t>(idx)];
        if (wrap && r.closed && n_ >= 2) return r.p[static_cast<size_t>(idx < 0 ? n_ - 2 : 1)];
        return r.p[static_cast<size_t>(self)];
    }

    point3D LowerNormal(int p, const point3D& up, bool wrap) {
        VertexNormal(model_, L_.p[static_cast<size_t>(p)], up, B_.p[static_cast<size_t>(NearB(p))],
                     Neighbour(L_, p - 1, p, wrap), Neighbour(L_, p + 1, p, wrap), normal_);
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
        const point3D n0 = LowerNormal(a, u0, wrap);
        const point3D n1 = UpperNormal(i, l, wrap);
        const point3D n2 = UpperNormal(i + 1, l, wrap);
        Emit(l, n0, u0, n1, u1, n2);
    }

    void StartFan() {
        const int j = NearU(0);
        if (j < 1 || U_.closed) return;
        const point3D& l = L_.p[0];
        const double dm = Distance(l, U_.p[static_cast<size_t>(j / 2)]);
        if (dm > Distance(l, U_.p[static_cast<size_t>(j)]) && dm > Distance(l, U_.p[0])) return;
        for (int i = 0; i < j; ++i) FanTriangle(0, i, false);
    }

    void Strip() {
        for (int i = 0; i + 1 < n_; ++i) {
            const int j1 = NearU(i);
            int j2 = NearU(i + 1);
            const point3D& a = L_.p[static_cast<size_t>(i)];
            const point3D& u = U_.p[static_cast<size_t>(j1)];
            const point3D& b = L_.p[static_cast<size_t>(i + 1)];
            const point3D n0 = LowerNormal(i, u, true);
            const point3D n1 = UpperNormal(j1, a, true);
            const point3D n2 = LowerNormal(i + 1, u, true);
            Emit(a, n0, u, n1, b, n2);
            if (j1 == j2) continue;
            int wrapTo = -1;
            if (j2 < j1) {
                if (!(L_.closed && static_cast<double>(n_ - 1 - j1 + j2) < n_ / 2.0)) continue;
                wrapTo = j2;
                j2 = n_ - 1;
            }
            for (int j = j1; j < j2; ++j) FanTriangle(i + 1, j, true);
            for (int j = 0; j < wrapTo; ++j) FanTriangle(i + 1, j, true);
        }
    }

    void EndFan() {
        const int last = n_ - 1;
        const int j = NearU(last);
        if (!(j < last) || U_.closed) return;
        const point3D& ue = U_.p[static_cast<size_t>(last)];
        const point3D& uj = U_.p[static_cast<size_t>(j)];
        if (std::fabs(ue.x - uj.x) <= 1e-8 && std::fabs(ue.y - uj.y) <= 1e-8) return;
        const point3D& l = L_.p[static_cast<size_t>(last)];
        const double dm = Distance(l, U_.p[static_cast<size_t>((n_ + j - 1) / 2)]);
        if (dm > Distance(l, ue) && dm > Distance(l, uj) && j < n_ / 4) return;
        for (int i = j; i < last; ++i) FanTriangle(last, i, false);
    }

    const ternaire3D& model_;
    Row &L_, &U_, &B_, &A_;
    const int n_;
    Triangle& scratch_;
    point3D& normal_;
    std::vector<Triangle>& out_;
    std::vector<int> nearU_, nearB_, nearA_;
};

}  // namespace

RowSearch::RowSearch(const std::vector<point3D>& row) : row_(row) {
    if (row.size() < kGridFrom) return;
    double lx = std::numeric_limits<double>::infinity(), ly = lx, hx = -lx, hy = -lx;
    for (size_t i = 0; i < row.size(); ++i) {
        const point3D& p = row[i];
        if (!Finite(p)) {
            loose_.push_back(static_cast<int>(i));
            continue;
        }
        lx = std::min(lx, p.x), hx = std::max(hx, p.x);
        ly = std::min(ly, p.y), hy = std::max(hy, p.y);
    }
    const double w = std::max(hx - lx, hy - ly);
    // No finite point, or a spread a double cannot measure: the plain scan.
    if (!(w > 0) || !std::isfinite(w)) {
        loose_.clear();
        return;
    }
    const double side = std::max(1.0, std::floor(std::sqrt(static_cast<double>(row.size()))));
    cell_ = w / side;
    x0_ = lx;
    y0_ = ly;
    nx_ = static_cast<long long>(std::min(side, std::floor((hx - lx) / cell_))) + 1;
    ny_ = static_cast<long long>(std::min(side, std::floor((hy - ly) / cell_))) + 1;
    std::vector<int> cellOf(row.size(), -1);
    start_.assign(static_cast<size_t>(nx_ * ny_ + 1), 0);
    for (size_t i = 0; i < row.size(); ++i) {
        if (!Finite(row[i])) continue;
        const long long cx = std::min(nx_ - 1, static_cast<long long>((row[i].x - x0_) / cell_));
        const long long cy = std::min(ny_ - 1, static_cast<long long>((row[i].y - y0_) / cell_));
        cellOf[i] = static_cast<int>(cy * nx_ + cx);
        ++start_[static_cast<size_t>(cellOf[i] + 1)];
    }
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    order_.resize(static_cast<size_t>(start_.back()));
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < row.size(); ++i)
        if (cellOf[i] >= 0) order_[static_cast<size_t>(fill[static_cast<size_t>(cellOf[i])]++)] = static_cast<int>(i);
    grid_ = true;
}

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

int RowSearch::Nearest(const point3D& q) const {
    if (!grid_ || !Finite(q)) return Scan(row_, q);
    double best = std::numeric_limits<double>::infinity();
    int index = -1;
    auto consider = [&](int i) {
        const double d = Distance(row_[static_cast<size_t>(i)], q);
        if (d < best || (d == best && i < index)) {
            best = d;
            index = i;
        }
    };
    // Rings of cells around the query's cell (a query outside the grid counts
    // from just outside it: that only lowers the bounds). The points of ring k
    // lie at least k - 3 cells away in the plane, even with the query's and the
    // point's cells each rounded one off, so a ring that far beyond the best
    // distance ends the search.
    const double fx = std::floor((q.x - x0_) / cell_), fy = std::floor((q.y - y0_) / cell_);
    const long long qx = static_cast<long long>(std::max(-1.0, std::min(static_cast<double>(nx_), fx)));
    const long long qy = static_cast<long long>(std::max(-1.0, std::min(static_cast<double>(ny_), fy)));
    const long long far = std::max({qx + 1, nx_ - qx, qy + 1, ny_ - qy});
    auto visit = [&](long long cx, long long cy) {
        if (cx < 0 || cy < 0 || cx >= nx_ || cy >= ny_) return;
        const size_t c = static_cast<size_t>(cy * nx_ + cx);
        for (int k = start_[c]; k < start_[c + 1]; ++k) consider(order_[static_cast<size_t>(k)]);
    };
    for (long long k = 0; k <= far; ++k) {
        if (static_cast<double>(k - 3) * cell_ > best * (1 + 1e-9)) break;
        if (k == 0) {
            visit(qx, qy);
            continue;
        }
        for (long long x = qx - k; x <= qx + k; ++x) visit(x, qy - k), visit(x, qy + k);
        for (long long y = qy - k + 1; y <= qy + k - 1; ++y) visit(qx - k, y), visit(qx + k, y);
    }
    for (int i : loose_) consider(i);
    return index >= 0 ? index : Scan(row_, q);
}

void VertexNormal(const ternaire3D& model, const point3D& P, const point3D& up, const point3D& lo,
                  const point3D& prev, const point3D& next, point3D& out) {
    const double zp = model.SceneZ(P.z);
    const point3D a(lo.x - P.x, lo.y - P.y, model.SceneZ(lo.z) - zp);
    const point3D b(P.x - up.x, P.y - up.y, zp - model.SceneZ(up.z));
    const point3D c(next.x - P.x, next.y - P.y, model.SceneZ(next.z) - zp);
    const point3D d(P.x - prev.x, P.y - prev.y, zp - model.SceneZ(prev.z));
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

void BuildDomainSurface(const ternaire3D& model, domaine3D& d) {
    std::vector<const coupe3D*> levels;
    for (const SectionNode* level = d.Levels; level; level = level->NextLevel) levels.push_back(level->Section);
    if (levels.size() < 2) return;

    Triangle scratch;
    point3D normal;
    for (int k = 1; k <= 4; ++k) {
        const int n = d.SideCounts[static_cast<size_t>(k - 1)];
        if (n < 2) continue;
        std::vector<Row> rows(levels.size());
        std::vector<bool> usable(levels.size());
        for (size_t l = 0; l < levels.size(); ++l) {
            const std::vector<point3D>& side = levels[l]->GetSide(k);
            usable[l] = static_cast<int>(side.size()) == n;
            if (!usable[l]) continue;
            rows[l].closed = SamePoint(side.front(), side.back());
            rows[l].p.resize(side.size());
            for (size_t i = 0; i < side.size(); ++i) model.ToDisplayUnit(side[i], rows[l].p[i]);
        }
        for (size_t l = 0; l + 1 < levels.size(); ++l) {
            const size_t below = l == 0 ? l : l - 1;
            const size_t above = l + 2 < levels.size() ? l + 2 : l + 1;
            if (!usable[l] || !usable[l + 1] || !usable[below] || !usable[above]) continue;
            PairBuilder(model, rows[l], rows[l + 1], rows[below], rows[above], scratch, normal, d.Triangles).Build();
        }
    }
}
