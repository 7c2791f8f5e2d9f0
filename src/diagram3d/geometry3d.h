#pragma once
// Value types of the 3D ternary model: scene points, vertex colours, rotations,
// the isothermal sections of a phase domain, the level index that stacks them,
// the domain itself and its surface triangles; and the two rules that place a
// composition and a temperature in the scene. Nothing here draws.
//
// Scene coordinates: the composition triangle lies in z = 0 with its corners at
// A (0, 25), B (-25·√3/2, -12.5), C (25·√3/2, -12.5); the temperature axis runs
// from -H at the model's lowest temperature to +H at its highest. Stored section,
// side, triangle and tie-line points keep the temperature in kelvin in z;
// SceneZ is applied only where a vertex goes to OpenGL or a normal is computed.
#include <array>
#include <string>
#include <utility>
#include <vector>

class ternaire3D;

// Half height of the frame.
constexpr double SceneHalfHeight = 20.0;

struct point3D {
    double x = 0, y = 0, z = 0;
    point3D() = default;
    point3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
};

// The colour of one triangle vertex, each channel in 0..1.
struct ColorRGBA {
    double r = 0, g = 0, b = 0, a = 0;
};

// A rotation quaternion and its matrix, m laid out in the order glMultMatrixd
// reads it (see UpdateMatrix).
struct Quaternion3D {
    double x = 0, y = 0, z = 0, w = 0;
    double m[16] = {};
};

// Composition (a, b, c) to its scene position, z = 0. Linear: a + b + c need
// not be 1.
point3D ScenePoint(double a, double b, double c);
// Temperature to scene height: -H at tmin, +H at tmax. Without a usable range
// (tmax not above tmin, or either not finite) every temperature maps to 0, the
// middle of the frame, instead of dividing by zero.
double SceneZ(double T, double tmin, double tmax);
bool HasTemperatureRange(double tmin, double tmax);

// The point holds a composition (a, b, c) in (x, y, z); it becomes its scene
// position with z = 0.
void ProjectComposition(point3D& p);
// Exact equality of x, y and z.
bool SamePoint(const point3D& p, const point3D& q);

// One isothermal section of a domain. Two-phase domains: Curve1[i] and
// Curve2[i] are the ends of tie-line i. Other kinds: the section is the
// triangle Curve1[0..2]. Sections added by vertical refinement have Count 0 and
// only T and the sides.
class coupe3D {
public:
    coupe3D() = default;
    // Copies `count` points of each row; Centre (0, 0, 0), no sides.
    coupe3D(double t, int count, const point3D* curve1, const point3D* curve2);
    // A copy has T, Count, Centre and both curves, but no sides.
    coupe3D(const coupe3D& other);
    coupe3D& operator=(const coupe3D& other);
    coupe3D(coupe3D&&) = default;
    coupe3D& operator=(coupe3D&&) = default;

    double T = 0;  // kelvin
    int Count = 0; // points in each curve
    std::vector<point3D> Curve1, Curve2;
    point3D Centre;
    // Resampled sides; their lengths are the owning domain's SideCounts.
    std::vector<point3D> Side1, Side2, Side3, Side4;

    double GetT() const { return T; }
    void SetT(double t) { T = t; }
    int GetCount() const { return Count; }
    std::vector<point3D>& GetCurve1() { return Curve1; }
    std::vector<point3D>& GetCurve2() { return Curve2; }
    const std::vector<point3D>& GetCurve1() const { return Curve1; }
    const std::vector<point3D>& GetCurve2() const { return Curve2; }
    const point3D& GetCentre() const { return Centre; }
    void SetCentre(const point3D& c) { Centre = c; }
    // Side k, 1 to 4.
    std::vector<point3D>& GetSide(int k);
    const std::vector<point3D>& GetSide(int k) const;
    void SetSide(int k, std::vector<point3D> points) { GetSide(k) = std::move(points); }
};

// One entry of a domain's level index: levels in strictly ascending T, each a
// chain of siblings at exactly the same temperature.
struct SectionNode {
    coupe3D* Section = nullptr;
    SectionNode* NextLevel = nullptr;  // first node of the next higher level
    SectionNode* Sibling = nullptr;    // another section at the same temperature
};

// One surface triangle: x, y in scene units of the display unit, z in kelvin.
struct Triangle {
    point3D Vertex[3];
    point3D Normal[3];
    std::vector<point3D> CutPoints;
    Triangle() = default;
    Triangle(const point3D& a, const point3D& b, const point3D& c) : Vertex{a, b, c} {}
};

// One phase domain. It owns its level index with every section in it.
class domaine3D {
public:
    domaine3D() = default;
    ~domaine3D();
    domaine3D(const domaine3D& other);  // a deep copy of the level index
    domaine3D& operator=(const domaine3D& other);
    domaine3D(domaine3D&& other) noexcept;
    domaine3D& operator=(domaine3D&& other) noexcept;

    char Kind = 'X';  // 'M' one-phase, 'B' two-phase, 'T' three-phase; 'X' unread
    std::string Name1 = " ", Name2 = " ", Name3 = " ";
    std::array<int, 4> SideCounts{};  // points of sides 1-4 of every section
    SectionNode* Levels = nullptr;    // head of the level index, lowest first
    int Color = 0x808080;             // 0x00BBGGRR
    bool Visible = true;
    bool Transparent = false;
    double Alpha = 0.5;
    bool SurfaceBuilt = false;  // Triangles hold the surface of the current sections and unit
    std::vector<Triangle> Triangles;
    // Copies of the sections vertical refinement added; only their temperatures
    // are used, to take those sections out again.
    std::vector<coupe3D> Interpolated;

    char GetKind() const { return Kind; }
    void SetKind(char k) { Kind = k; }
    const std::string& GetName1() const { return Name1; }
    const std::string& GetName2() const { return Name2; }
    const std::string& GetName3() const { return Name3; }
    void SetName1(const std::string& s) { Name1 = s; }
    void SetName2(const std::string& s) { Name2 = s; }
    void SetName3(const std::string& s) { Name3 = s; }
    const std::array<int, 4>& GetSideCounts() const { return SideCounts; }
    void SetSideCounts(int n1, int n2, int n3, int n4) { SideCounts = {n1, n2, n3, n4}; }
    SectionNode* GetLevels() const { return Levels; }
    int GetColor() const { return Color; }
    void SetColor(int c) { Color = c; }
    bool GetVisible() const { return Visible; }
    void SetVisible(bool v) { Visible = v; }
    bool GetTransparent() const { return Transparent; }
    void SetTransparent(bool t) { Transparent = t; }
    double GetAlpha() const { return Alpha; }
    void SetAlpha(double a) { Alpha = a; }
    bool GetSurfaceBuilt() const { return SurfaceBuilt; }
    void SetSurfaceBuilt(bool b) { SurfaceBuilt = b; }
    std::vector<Triangle>& GetTriangles() { return Triangles; }
    std::vector<coupe3D>& GetInterpolated() { return Interpolated; }

    // Number of levels (following NextLevel).
    int LevelCount() const;
    // Destroys the whole level index.
    void ClearLevels();

private:
    void CopyLevelsFrom(const domaine3D& other);
};

// Centre of a section: kind 'B' the mean of the two end tie-lines, any other
// kind the mean of the triangle; z the temperature of Curve1[0]. A section with
// too few points for its kind keeps its centre.
void ComputeSectionCentre(coupe3D& s, char kind);
// Inserts a section into the level index; the domain takes it over.
void AddSection(domaine3D& d, coupe3D* s);
// Takes out (and destroys) the level whose temperature equals s.T exactly, with
// all its siblings. Nothing changes when no level has that temperature.
void RemoveSection(domaine3D& d, const coupe3D& s);
// Takes out every level a section of Interpolated stands for, then empties it.
void RemoveAllSections(domaine3D& d);
// Sections at one level: the node and its sibling chain (0 for none).
int CountSiblings(const SectionNode* node);

// Quaternions. Angles in radians.
void FromAxisAngle(Quaternion3D& q, point3D axis, double angle);  // matrix untouched
double Norm(const Quaternion3D& q);
void Normalize(Quaternion3D& q);  // a zero quaternion stays as it is
// m[0..15] from x, y, z, w: read as rows (m0 m1 m2 / m4 m5 m6 / m8 m9 m10) the
// rotation matrix R; glMultMatrixd reads columns and so multiplies by R's
// transpose. The order is the one the view relies on: do not transpose it.
void UpdateMatrix(Quaternion3D& q);
// FromAxisAngle, Normalize, UpdateMatrix: the way every turn is built.
void SetRotation(Quaternion3D& q, point3D axis, double angle);
// result := q1·q2 (Hamilton product), normalised, matrix updated. result may be
// q1 or q2.
void Multiply(Quaternion3D& result, const Quaternion3D& q1, const Quaternion3D& q2);
// One rotation for three turns in this order; a turn of angle exactly 0 is left
// out; none left gives the identity.
void ComposeTurns(Quaternion3D& result, point3D axis1, double angle1, point3D axis2, double angle2, point3D axis3,
                  double angle3);
// Turns the model's three view axes by the quaternion's matrix.
void RotateViewAxes(const Quaternion3D& q, ternaire3D& model);
