/*
 * Provides text helpers, line and fraction arithmetic, and the reading, writing and locating of
 * settings. Settings reads and writes pass through the profile functions. TempFolder works out the
 * folder, creates it if needed and checks it on each call, leaving its verdict in a shared flag
 * that TempFolderAccessible returns. Problems go to one installed reporter, and two further flags
 * silence repeats until ResetSettingsReports clears them. The state is plain globals without
 * locking, so a reporter or folder override has to be set before the calls it should affect.
 */
#include "platform/utiles.h"

#include "platform/profile.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The cast matters where char is signed: bytes from 0x80 up, such as those of accented letters,
// would be negative and count as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// A static inside the function is built at first use, so a reporter can be installed even while
// other globals are still being initialised.
SettingsReporter& Reporter() {
    static SettingsReporter r;
    return r;
}

bool g_folderReported = false;
bool g_writeReported = false;
bool g_folderAccessible = true;
std::string g_folderOverride;

void Report(const QString& message) {
    if (Reporter()) Reporter()(message);
}

}  // namespace

std::string TrimText(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    // For text made of blanks alone the first loop brings b up to e, so the result is empty.
    return std::string(s.substr(b, e - b));
}

std::string TrimLeftText(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string UpperText(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string FieldAt(std::string_view text, int n, std::string_view separator) {
    std::string result = "RIEN";
    if (text.empty() || separator.empty()) return result;
    std::string rest = TrimText(text);
    // The extra separator closes the last field, so the loop needs no special case for it. With "a
    // b", n = 2 and a blank separator, the first pass cuts "a" and trims the rest to "b ", and the
    // second returns "b". An n below 1 matches no field and gives "RIEN".
    rest += separator;
    int i = 0;
    for (;;) {
        const size_t at = rest.find(separator);
        if (at == std::string::npos) return result;
        ++i;
        if (i == n) return rest.substr(0, at);
        rest = TrimLeftText(rest.substr(at + separator.size()));
    }
}

namespace {
// The visible form of a control character, "" for any other.
std::string ControlEscape(unsigned c) {
    switch (c) {
    case 0: return "\\0";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: break;
    }
    if (c < 0x20 || c == 0x7F) {
        static const char hex[] = "0123456789ABCDEF";
        // The high and low half of the byte each pick one digit: 0x1B gives "\x1B".
        return std::string("\\x") + hex[c >> 4] + hex[c & 15];
    }
    return std::string();
}
}  // namespace

std::string QuoteText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const std::string e = ControlEscape(c);
        if (e.empty()) out += static_cast<char>(c);
        else out += e;
    }
    return out;
}

QString QuoteText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const std::string e = c.unicode() < 0x80 ? ControlEscape(c.unicode()) : std::string();
        if (e.empty()) out += c;
        else out += QString::fromLatin1(e.c_str());
    }
    return out;
}

int CountChar(std::string_view text, char c) {
    int n = 0;
    for (char x : text) {
        // Counting stops at the first NUL even when the view goes on, so asking for '\0' itself
        // gives 0.
        if (x == '\0') break;
        if (x == c) ++n;
    }
    return n;
}

void LineThroughPoints(double& m, double& p, bool& vertical, double x1, double y1, double x2, double y2) {
    vertical = false;
    if (x2 == x1) {
        m = x1;
        p = 0;
        vertical = true;
    } else if (y2 == y1) {
        m = 0;
        p = y1;
    } else {
        m = (y2 - y1) / (x2 - x1);
        // The points (1, 3) and (2, 5) give m = 2 and p = (2*3 - 1*5) / 1 = 1.
        p = (x2 * y1 - x1 * y2) / (x2 - x1);
    }
}

void Normalize2(double& a, double& b) {
    const double s = a + b;
    if (s != 0.0) {
        a /= s;
        b /= s;
    }
}

void Normalize3(double& a, double& b, double& c) {
    const double s = a + b + c;
    if (s != 0.0) {
        a /= s;
        b /= s;
        c /= s;
    }
}

void MassToMole2(double& wa, double& wb, double ma, double mb) {
    if (ma == 0.0 || mb == 0.0) return;
    // Each mass fraction over its molar mass is an amount of substance, and s is their total.
    // Fractions 0.5 and 0.5 with masses 10 and 30 give 0.05 and 0.0167, hence 0.75 and 0.25. The
    // input need not sum to 1, but the result does.
    const double s = wa / ma + wb / mb;
    if (s == 0.0) return;
    wa = (wa / ma) / s;
    wb = (wb / mb) / s;
}

void MassToMole3(double& wa, double& wb, double& wc, double ma, double mb, double mc) {
    if (ma == 0.0 || mb == 0.0 || mc == 0.0) return;
    const double s = wa / ma + wb / mb + wc / mc;
    if (s == 0.0) return;
    wa = (wa / ma) / s;
    wb = (wb / mb) / s;
    wc = (wc / mc) / s;
}

void SwapDoubles(double& a, double& b) {
    const double t = a;
    a = b;
    b = t;
}

bool IniReadString(const std::string& section, const std::string& key, const std::string& file, std::string& value) {
    // The caller's value is overwritten even when the result is false: it then holds "x", not what
    // it held before.
    value = platform::GetPrivateProfileString(section, key, "x", file);
    return value != "x";
}

int IniReadInt(const std::string& section, const std::string& key, const std::string& file, int fallback) {
    return platform::GetPrivateProfileInt(section, key, fallback, file);
}

bool IniWriteString(const std::string& section, const std::string& key, const std::string& file,
                    const std::string& value) {
    // No settings file (the folder is not accessible): nothing is written.
    if (file.empty()) return false;
    std::string error;
    if (platform::WritePrivateProfileString(section, key, value, file, &error)) return true;
    ReportSettingsWriteFailure(file, error);
    return false;
}

void ReportSettingsWriteFailure(const std::string& file, const std::string& error) {
    if (g_writeReported) return;
    // The flag is set before the reporter runs, so a reporter that itself causes a failed write
    // does not come back here in a loop.
    g_writeReported = true;
    Report(QStringLiteral("Impossible d'enregistrer les paramètres dans %1 : %2")
               .arg(QString::fromLocal8Bit(file.c_str()), QString::fromLocal8Bit(error.c_str())));
}

bool IniWriteInt(const std::string& section, const std::string& key, const std::string& file, int value) {
    return IniWriteString(section, key, file, std::to_string(value));
}

namespace {

std::string UserCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path is accepted; an empty or relative one falls through to the next
    // source, so the folder does not depend on the current directory.
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache";
    if (const passwd* pw = ::getpwuid(::geteuid()))
        if (pw->pw_dir && pw->pw_dir[0] == '/') return std::string(pw->pw_dir) + "/.cache";
    return "";
}

// mkdir -p of the parents with the user-only mode for what it creates.
bool MakeFolders(const std::string& path) {
    struct stat st {};
    // The recursion ends at the deepest path that exists. stat follows links, so a parent may be a
    // link to a folder; an existing path that is no folder fails the whole chain.
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) return false;
    // EEXIST covers another process creating the folder between the stat and this call.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string TempFolder() {
    const std::string base = g_folderOverride.empty() ? UserCacheFolder() : g_folderOverride;
    if (base.empty()) {
        g_folderAccessible = false;
        return "Quintaveil/";
    }
    // An override is used as it stands, without a subfolder. MakeFolders(base) has then already
    // made it, and the mkdir below just meets EEXIST.
    const std::string folder = g_folderOverride.empty() ? base + "/Quintaveil" : g_folderOverride;
    bool ok = MakeFolders(base);
    if (ok && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ok = false;
    if (ok) {
        // Only a real folder of the user's own is trusted: language files and an
        // editor named in the settings come from it.
        struct stat st {};
        // lstat looks at the last path element itself, so a link fails S_ISDIR even if it points
        // to a folder.
        ok = ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
             ::access(folder.c_str(), W_OK | X_OK) == 0;
    }
    g_folderAccessible = ok;
    if (!ok && !g_folderReported) {
        g_folderReported = true;
        Report(QStringLiteral("Votre répertoire temporaire n'est pas accessible. "
                              "Veuillez contacter votre administrateur système."));
    }
    return folder + "/";
}

bool TempFolderAccessible() { return g_folderAccessible; }

void SetSettingsFolderOverride(const std::string& folder) {
    // Trailing slashes are dropped because TempFolder adds its own, and because lstat on a path
    // ending in a slash would follow a link. A lone "/" is kept.
    g_folderOverride = folder;
    while (g_folderOverride.size() > 1 && g_folderOverride.back() == '/') g_folderOverride.pop_back();
}

void SetSettingsReporter(SettingsReporter reporter) { Reporter() = std::move(reporter); }

void ResetSettingsReports() {
    g_folderReported = false;
    g_writeReported = false;
    g_folderAccessible = true;
}
