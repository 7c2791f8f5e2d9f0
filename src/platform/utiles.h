#pragma once
// Shared text and composition helpers, the settings-file functions and the
// settings folder.
#include <QString>
#include <functional>
#include <string>
#include <string_view>

// The n-th field (from 1) of `text` split at `separator`, or "RIEN" when there is
// none. Leading blanks of each field and trailing blanks of the last are dropped;
// with a blank separator, runs of blanks count as one.
std::string FieldAt(std::string_view text, int n, std::string_view separator);

// Text quoted in a message, with its control characters made visible so that
// the message stays whole: NUL as "\0", tab, line feed and carriage return as
// "\t", "\n", "\r", any other as "\xNN". Everything else is kept.
std::string QuoteText(const std::string& text);
QString QuoteText(const QString& text);

// How many bytes of `text` equal `c`.
int CountChar(std::string_view text, char c);

// The line through two points as y = m*x + p; a vertical line gives m = its abscissa,
// p = 0 and vertical = true.
void LineThroughPoints(double& m, double& p, bool& vertical, double x1, double y1, double x2, double y2);

// Fractions scaled to a sum of 1; a sum of exactly 0 leaves them unchanged.
void Normalize2(double& a, double& b);
void Normalize3(double& a, double& b, double& c);

// Mass fractions to mole fractions with the molar masses; a zero mass or a zero
// sum leaves them unchanged.
void MassToMole2(double& wa, double& wb, double ma, double mb);
void MassToMole3(double& wa, double& wb, double& wc, double ma, double mb, double mc);

void SwapDoubles(double& a, double& b);

// Trims bytes of code 32 or below at both ends (the runtime's Trim).
std::string TrimText(std::string_view s);
std::string TrimLeftText(std::string_view s);
std::string UpperText(std::string_view s);  // ASCII letters upper-cased, other bytes kept

// Settings file. IniReadString reads with the default "x" and is true when the
// value read differs from "x" (a stored "x" counts as missing).
bool IniReadString(const std::string& section, const std::string& key, const std::string& file, std::string& value);
int IniReadInt(const std::string& section, const std::string& key, const std::string& file, int fallback);
// Writes `value` as "%d". A failed write is reported (once per start) and the
// program goes on; the result tells whether it was written.
bool IniWriteInt(const std::string& section, const std::string& key, const std::string& file, int value);
bool IniWriteString(const std::string& section, const std::string& key, const std::string& file,
                    const std::string& value);

// The settings folder, with its trailing separator: "Quintaveil/" in the user's
// own cache folder ($XDG_CACHE_HOME, else ~/.cache), created with mode 0700 when
// missing. A folder that cannot be created, is a symbolic link or belongs to
// another user is not accessible: that is reported once per start, the path is
// returned all the same and TempFolderAccessible() is false.
std::string TempFolder();
bool TempFolderAccessible();
// A folder used in place of the settings folder (a tool running the program on
// settings of its own); "" goes back to the user's folder.
void SetSettingsFolderOverride(const std::string& folder);

// Reports a file of the settings folder that could not be written, once per
// start whatever the file (the settings file shares the report).
void ReportSettingsWriteFailure(const std::string& file, const std::string& error);

// Where the settings layer reports problems (a message box in the program).
using SettingsReporter = std::function<void(const QString& message)>;
void SetSettingsReporter(SettingsReporter reporter);
// Forgets that problems were already reported (a new start, in tests).
void ResetSettingsReports();
