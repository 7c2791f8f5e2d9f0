#pragma once
// The 3D ternary model: component names and molar masses, temperature range,
// phase domains with their sections and surfaces, experimental points, authors
// and lines, the cutting plane and cut part, the camera values of the 3D view
// and the rendering switches. The program holds one, TheModel, for its whole
// life; ResetModel makes it new at every .t3d open.
//
// Section and side points are stored in the file's composition unit (DataUnit);
// ToDisplayUnit gives their position in the unit shown.
#include "diagram2d/SUnAuteur.h"
#include "diagram3d/cut_records.h"
#include "diagram3d/exp_records.h"
#include "diagram3d/geometry3d.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Authors by key: plain byte order of the keys (case-sensitive, no locale), so
// "B" comes before "a"; the i-th author is the i-th key in that order.
using AuthorMap = std::map<std::string, SUnAuteur>;
// Points by author key; the points of one key stay in the order they were added.
using ExpPointMap = std::multimap<std::string, point4D>;
// Lines in file order; the model owns them.
using LineVector = std::vector<std::unique_ptr<ligne4D>>;

// Empties any author map (the ternary-3D page uses it on its working copy).
void ClearAuthorMap(AuthorMap& map);

// Menu items of the main window that the model's operations switch on. The view
// sets them around a read; unset, nothing happens (headless use).
struct ModelMenuHooks {
    std::function<void()> EnablePointsMenu;  // "&Points" (Pointsexprimentaux1), by AddAuthor
    std::function<void()> EnableLinesMenu;   // MenuLigneT3D, by the reader's line blocks
};
ModelMenuHooks& MenuHooks();

class ternaire3D {
public:
    ternaire3D();
    ~ternaire3D();
    ternaire3D(const ternaire3D&) = delete;
    ternaire3D& operator=(const ternaire3D&) = delete;
    ternaire3D(ternaire3D&&) noexcept;
    ternaire3D& operator=(ternaire3D&&) noexcept;

    // Values the head of a file gives are zero until it is read; the camera
    // values until the camera reset writes them.
    std::string FilePath;
    double Tmax = 0, Tmin = 0;  // kelvin
    std::string NameA;
    double MassA = 0;
    std::string NameB;
    double MassB = 0;
    std::string NameC;
    double MassC = 0;
    std::deque<domaine3D> Domains;  // in reading order
    char DataUnit = 0;              // 'X' mole fractions, 'W' mass fractions
    char DisplayUnit = 0;           // 'X' or 'W'
    char TemperatureUnit = 0;       // letter drawn after every graduation
    char ColorMode = 'M';           // 'M'/'U' domain colour, 'C' altigraph, 'D' colours, 'G' greys
    char Projection = 'P';          // 'P' perspective, 'O' orthographic
    bool TieLineMode = false;       // two-phase domains drawn as tie-lines
    double Distance = 0;
    double Fovy = 0;  // degrees
    point3D AxisX, AxisY, AxisZ;  // the view axes as turned by the view
    std::unique_ptr<PlanCoupe3D> Plane;
    std::unique_ptr<ExpPointMap> ExpPoints;
    std::unique_ptr<AuthorMap> Authors;
    std::unique_ptr<LineVector> ExpLines;
    PartieCoupe3D Cut;
    bool CutComputed = false;  // the cut part holds the triangles of the current surfaces
    std::vector<Triangle> CutTriangles;  // copies of the triangles compiled last; the cut's input
    bool BaseInverted = false;           // B and C exchanged while reading
    double VerticalLevel = 0;            // vertical refinement 0 to 4; 0 none
    std::vector<std::vector<point3D>> TieLineEnds;  // one list per section
    double DefaultFovy = 0;
    double DefaultDistance = 0;

    // ---- accessors ----
    const std::string& GetFilePath() const { return FilePath; }
    void SetFilePath(const std::string& p) { FilePath = p; }
    double GetTmax() const { return Tmax; }
    void SetTmax(double t) { Tmax = t; }
    double GetTmin() const { return Tmin; }
    void SetTmin(double t) { Tmin = t; }
    const std::string& GetNameA() const { return NameA; }
    const std::string& GetNameB() const { return NameB; }
    const std::string& GetNameC() const { return NameC; }
    void SetNameA(const std::string& s) { NameA = s; }
    void SetNameB(const std::string& s) { NameB = s; }
    void SetNameC(const std::string& s) { NameC = s; }
    double GetMassA() const { return MassA; }
    double GetMassB() const { return MassB; }
    double GetMassC() const { return MassC; }
    void SetMassA(double m) { MassA = m; }
    void SetMassB(double m) { MassB = m; }
    void SetMassC(double m) { MassC = m; }
    std::deque<domaine3D>& GetDomains() { return Domains; }
    const std::deque<domaine3D>& GetDomains() const { return Domains; }
    char GetDataUnit() const { return DataUnit; }
    void SetDataUnit(char u) { DataUnit = u; }
    char GetDisplayUnit() const { return DisplayUnit; }
    void SetDisplayUnit(char u) { DisplayUnit = u; }
    char GetTemperatureUnit() const { return TemperatureUnit; }
    void SetTemperatureUnit(char u) { TemperatureUnit = u; }
    char GetColorMode() const { return ColorMode; }
    void SetColorMode(char m) { ColorMode = m; }
    char GetProjection() const { return Projection; }
    void SetProjection(char p) { Projection = p; }
    bool GetTieLineMode() const { return TieLineMode; }
    void SetTieLineMode(bool t) { TieLineMode = t; }
    double GetDistance() const { return Distance; }
    void SetDistance(double d) { Distance = d; }
    double GetFovy() const { return Fovy; }
    void SetFovy(double f) { Fovy = f; }
    const point3D& GetAxisX() const { return AxisX; }
    const point3D& GetAxisY() const { return AxisY; }
    const point3D& GetAxisZ() const { return AxisZ; }
    void SetAxisX(const point3D& v) { AxisX = v; }
    void SetAxisY(const point3D& v) { AxisY = v; }
    void SetAxisZ(const point3D& v) { AxisZ = v; }
    PlanCoupe3D* GetPlane() const { return Plane.get(); }
    PlanCoupe3D* GetCutPlane() const { return Plane.get(); }
    ExpPointMap& GetExpPoints() const { return *ExpPoints; }
    AuthorMap& GetAuthors() const { return *Authors; }
    LineVector& GetExpLines() const { return *ExpLines; }
    PartieCoupe3D& GetCut() { return Cut; }
    bool GetCutComputed() const { return CutComputed; }
    void SetCutComputed(bool c) { CutComputed = c; }
    std::vector<Triangle>& GetCutTriangles() { return CutTriangles; }
    bool GetBaseInverted() const { return BaseInverted; }
    void SetBaseInverted(bool b) { BaseInverted = b; }
    double GetVerticalLevel() const { return VerticalLevel; }
    void SetVerticalLevel(double v) { VerticalLevel = v; }
    std::vector<std::vector<point3D>>& GetTieLineEnds() { return TieLineEnds; }
    double GetDefaultFovy() const { return DefaultFovy; }
    void SetDefaultFovy(double f) { DefaultFovy = f; }
    double GetDefaultDistance() const { return DefaultDistance; }
    void SetDefaultDistance(double d) { DefaultDistance = d; }

    // Scene height of a temperature with this model's range (0 for every
    // temperature when the head gave no usable range).
    double SceneZ(double T) const { return ::SceneZ(T, Tmin, Tmax); }
    // Tmax above Tmin, both finite. Without it nothing may divide by the range:
    // the scene is flat at mid-height and no vertical refinement is made.
    bool HasTemperatureRange() const { return ::HasTemperatureRange(Tmin, Tmax); }

    // ---- unit conversions of scene positions ----
    // `in` is stored in the data unit; `out` gets its position in the display
    // unit, z (Z) copied. The tests are on the exact letters: a DataUnit other
    // than 'X' and 'W' is converted by both. Masses that are not all positive
    // and finite leave the position unconverted (nothing is divided by zero).
    void ToDisplayUnit(const point3D& in, point3D& out) const;
    void ToMassDisplay(const point3D& in, point3D& out) const;
    void ToMoleDisplay(const point3D& in, point3D& out) const;
    // The same on the scene coordinates X, Y, Z of experimental points; only
    // those of `out` are written.
    void ToMassDisplay(const point4D& in, point4D& out) const;
    void ToMoleDisplay(const point4D& in, point4D& out) const;

    // ---- experimental points, authors, lines (i is 0-based; an i out of range
    // reads as nothing and writes nothing) ----
    void AddExpPoint(const std::string& key, const point4D& p);
    void ClearPoints();
    // Enables the "&Points" menu item, then inserts a copy unless the key is
    // present (the first record stays).
    void AddAuthor(const std::string& key, const SUnAuteur& author);
    void ClearAuthors();
    int GetAuthorCount() const;
    SUnAuteur* GetAuthor(int i) const;
    std::string GetAuthorKey(int i) const;
    // Appends every author's Label in key order (the list is not cleared).
    void GetAuthorNames(std::vector<std::string>& list) const;
    std::string GetAuthorJournal(int i) const;
    int GetAuthorSymbol(int i) const;
    int GetAuthorFillColor(int i) const;
    void SetAuthorVisible(int i, bool shown);
    void SetAuthorFillColor(int i, int color);
    void SetAuthorSymbol(int i, int symbol);
    void ResetAuthorIndices();
    // Every point key without an author gets a default one, numbered from
    // `first` (the number of authors of the file's bibliography).
    void CreateDefaultAuthors(int first);
    // The author map becomes a copy of `map`; the menu item is not touched.
    void ReplaceAuthors(const AuthorMap& map);

    void AddLine(ligne4D* line);  // the model takes it over
    int GetLineCount() const;
    ligne4D* GetLine(int i) const;
    // Clears the list, then adds every line's name in order.
    void GetLineNames(std::vector<std::string>& list) const;
    void SetLineVisible(int i, bool visible);
    bool IsLineVisible(int i) const;
    // The model's lines become new lines assigned from the given ones (their
    // vertices shared). The given lines may be the model's own.
    void ReplaceLines(const std::vector<ligne4D*>& lines);
    void ReplaceLines(const LineVector& lines);
};

// The colours of the automatic authors, by author number mod 5: blue, aqua,
// fuchsia, lime, white (0x00BBGGRR).
constexpr int kAuthorColors[5] = {0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FF00, 0xFFFFFF};
// The symbol of author number n: it changes every five authors, wrapping after 5.
inline int AuthorSymbol(int n) { return ((n + 5) / 5) % 6; }

// The one model of the program.
extern ternaire3D TheModel;
// Makes TheModel a freshly constructed model: nothing of the previous file
// stays, not the cutting plane nor the base-inverted flag.
void ResetModel();
