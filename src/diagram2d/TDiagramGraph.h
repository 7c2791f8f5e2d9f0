#pragma once
// The 2D diagram model. (Placeholder: the members the open road needs.)
#include <string>

class TDiagramGraph {
public:
    TDiagramGraph(int width, int height);

    int Width = 0;
    int Height = 0;
    bool IsBinary = true;
    bool Percent = false;
    bool GridOn = true;
    int CurveCount = 0;
    int LastPhaseIndex = 0;
    double Mass[3] = {1.0, 1.0, 1.0};
    bool BaseInverted = false;
    bool MoleDisplay = true;
    int TemperatureUnit = 0;
    std::string Title, Subtitle, XTitle, YTitle, Information;

    void SetText(int slot, const std::string& text, bool render);

    void Reset();
    void Resize(int width, int height);
    void SetAxis(int axis, bool automatic, double min, double max, int scale);
    void ComputeTicks();
    void MakeDisplayCopy();
};
