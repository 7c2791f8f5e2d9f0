#pragma once
// Experimental data of a 3D diagram: a measured point (composition and
// temperature) and a named line through such points.
#include <memory>
#include <string>
#include <vector>

// One experimental point or line vertex: the fractions of A, B, C in the
// model's data unit and the temperature in kelvin, then its scene position
// (written by Project, in the data unit).
struct point4D {
    double CoordA = 0, CoordB = 0, CoordC = 0;
    double Temperature = 0;
    double X = 0, Y = 0, Z = 0;

    point4D() = default;
    point4D(double a, double b, double c, double t) : CoordA(a), CoordB(b), CoordC(c), Temperature(t) {}

    // Scene position of the stored composition and temperature (SceneZ with this
    // range).
    void Project(double tmin, double tmax);
};

// The stipple patterns of the line styles 0 to 4 (solid first).
constexpr int kLineStipples[5] = {0xFFFF, 0x3F3F, 0x5555, 0x2727, 0x5757};

// One named experimental line. Its vertices are shared, not owned: a copy made
// by Assign refers to the same points, and they live as long as any line that
// refers to them.
class ligne4D {
public:
    ligne4D() = default;  // empty name, no points; the rest comes from Assign
    // Width 3, hidden, not smoothed; colour and style are the creator's.
    explicit ligne4D(const std::string& name) : Name(name), Epaisseur(3) {}

    std::string Name;
    std::vector<std::shared_ptr<point4D>> Points;
    int Color = 0;      // 0x00BBGGRR
    int Epaisseur = 0;  // width in pixels
    int Style = 0;      // 16-bit stipple pattern
    bool Visible = false;
    bool Lissage = false;  // drawn as a smooth curve

    void SetColor(int c) { Color = c; }
    int GetColor() const { return Color; }
    // Stores the pattern of style `index` (0 to 4); another index changes nothing.
    void SetStyle(int index);
    int GetStyle() const { return Style; }  // the pattern, not the index
    void SetEpaisseur(int w) { Epaisseur = w; }
    int GetEpaisseur() const { return Epaisseur; }
    void SetVisible(bool v) { Visible = v; }
    bool IsVisible() const { return Visible; }
    void SetLissage(bool l) { Lissage = l; }
    bool GetLissage() const { return Lissage; }
    const std::string& GetName() const { return Name; }

    void AddPoint(std::shared_ptr<point4D> p) { Points.push_back(std::move(p)); }
    int GetPointCount() const { return static_cast<int>(Points.size()); }
    // The vertex at i clamped to the line: below 1 the first, at or past the
    // count the last; null for a line without points.
    point4D* GetPoint(int i) const;
    // Copies name, colour, width, pattern, visibility and smoothing, and appends
    // the source's vertices (shared).
    void Assign(const ligne4D& source);
};
