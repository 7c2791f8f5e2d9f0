#include "platform/profile.h"

#include "platform/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unordered_map>
#include <unistd.h>

namespace platform {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

enum class FileState { Missing, Read, Unreadable };

// Section header name, or false when the line is no header.
bool SectionName(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// key=value line; false for comments and lines without '='.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Index range [first, last) of the body of the first section named `section`;
// `header` is the index of its header line. False when there is none.
bool FindSection(const std::vector<std::string>& lines, const std::string& section, size_t& header,
                 size_t& first, size_t& last) {
    const std::string want = Lower(Trim(section));
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (SectionName(lines[i], name) && Lower(name) == want) {
            header = i;
            first = i + 1;
            last = first;
            while (last < lines.size()) {
                std::string other;
                if (SectionName(lines[last], other)) break;
                ++last;
            }
            return true;
        }
    }
    return false;
}

std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

// A settings file parsed once: its lines, and where the first section of each
// name and each key of it lie. Only the first section of a name counts, as
// for FindSection.
struct Document {
    struct Section {
        size_t header = 0, first = 0, last = 0;
        std::unordered_map<std::string, size_t> keys;  // lower-case key -> its first line
    };
    std::vector<std::string> lines;
    std::unordered_map<std::string, Section> sections;  // lower-case name

    void Index() {
        sections.clear();
        Section* open = nullptr;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string name;
            if (SectionName(lines[i], name)) {
                if (open) open->last = i;
                const auto [it, added] = sections.try_emplace(Lower(name));
                open = added ? &it->second : nullptr;
                if (open) open->header = i, open->first = open->last = i + 1;
                continue;
            }
            std::string k, v;
            if (open && KeyValue(lines[i], k, v)) open->keys.try_emplace(Lower(k), i);
        }
        if (open) open->last = lines.size();
    }
    const Section* Find(const std::string& section) const {
        const auto it = sections.find(Lower(Trim(section)));
        return it == sections.end() ? nullptr : &it->second;
    }
};

// What tells a file apart from the one parsed: a write by anybody else
// changes its size, time or identity.
struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool operator==(const Identity& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// The parsed copy of the settings file used last.
struct Cache {
    std::string path;
    FileState state = FileState::Missing;
    Identity id;
    Document doc;
    bool valid = false;
} g_cache;

size_t g_reads = 0;

// The state of the file at `path` now, and its identity when it is a regular file.
FileState Probe(const std::string& path, Identity& id) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    // A pipe would block, a device read without end: neither is a settings file.
    if (!S_ISREG(st.st_mode)) return FileState::Unreadable;
    id = Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return FileState::Read;
}

// The parsed file, read from disk only when it is not the copy held. A file
// that exists but cannot be read is told apart from a missing one, so that a
// write never replaces settings it could not read.
const Document& Load(const std::string& path, FileState& state) {
    Identity id;
    state = Probe(path, id);
    if (g_cache.valid && g_cache.path == path && g_cache.state == state &&
        (state != FileState::Read || g_cache.id == id))
        return g_cache.doc;
    g_cache = Cache();
    g_cache.path = path;
    g_cache.state = state;
    g_cache.id = id;
    if (state == FileState::Read) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        if (in) ss << in.rdbuf();
        if (!in || in.bad()) {
            state = g_cache.state = FileState::Unreadable;
        } else {
            ++g_reads;
            g_cache.doc.lines = SplitLines(ss.str()).Strings();
            g_cache.doc.Index();
        }
    }
    // An unreadable file is looked at again next time.
    g_cache.valid = state != FileState::Unreadable;
    return g_cache.doc;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& fallback, const std::string& path) {
    if (path.empty()) return fallback;
    FileState state;
    const Document& doc = Load(path, state);
    if (state != FileState::Read) return fallback;
    const Document::Section* s = doc.Find(section);
    if (!s) return fallback;
    const auto it = s->keys.find(Lower(Trim(key)));
    if (it == s->keys.end()) return fallback;
    std::string k, v;
    KeyValue(doc.lines[it->second], k, v);
    return Unquote(v);
}

size_t ProfileFileReads() { return g_reads; }

std::vector<std::pair<std::string, std::string>> GetProfileSectionFromText(const std::string& section,
                                                                          const std::string& text) {
    std::vector<std::string> lines;
    lines = SplitLines(text).Strings();
    std::vector<std::pair<std::string, std::string>> entries;
    size_t header, first, last;
    if (!FindSection(lines, section, header, first, last)) return entries;
    for (size_t i = first; i < last; ++i) {
        std::string k, v;
        if (KeyValue(lines[i], k, v)) entries.emplace_back(k, Unquote(v));
    }
    return entries;
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int fallback,
                         const std::string& path) {
    const std::string marker = "\x01missing\x01";
    std::string v = GetPrivateProfileString(section, key, marker, path);
    if (v == marker) return fallback;
    size_t i = 0;
    bool neg = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) neg = v[i++] == '-';
    if (i >= v.size() || v[i] < '0' || v[i] > '9') return fallback;
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        if (n > 0x7fffffffLL) n = 0x7fffffffLL;
    }
    return static_cast<int>(neg ? -n : n);
}

std::vector<std::string> GetProfileSectionKeys(const std::string& section, const std::string& path) {
    std::vector<std::string> keys;
    if (path.empty()) return keys;
    FileState state;
    const Document& doc = Load(path, state);
    if (state != FileState::Read) return keys;
    const Document::Section* s = doc.Find(section);
    if (!s) return keys;
    for (size_t i = s->first; i < s->last; ++i) {
        std::string k, v;
        if (KeyValue(doc.lines[i], k, v)) keys.push_back(k);
    }
    return keys;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error,
                         Durability durability) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string tmpl = dir + "/." + base + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return fail("cannot create a file in " + dir);
    const std::string tmp(name.data());
    // Keep the mode of the file being replaced, else the usual one for new files.
    struct stat st {};
    mode_t mode = 0644;
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    ::fchmod(fd, mode);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = saved;
            return fail("cannot write " + path);
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = durability == Durability::Replaceable || ::fsync(fd) == 0;
    const int syncErrno = errno;
    const bool closed = ::close(fd) == 0;  // the handle is released whatever fsync said
    if (!synced) errno = syncErrno;
    if (!synced || !closed) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot write " + path);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot replace " + path);
    }
    return true;
}

bool WriteFileUnlessSame(const std::string& path, const std::string& bytes, std::string* error,
                         Durability durability) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == bytes.size()) {
        std::ifstream in(path, std::ios::binary);
        std::string held(bytes.size(), '\0');
        if (in && in.read(held.data(), static_cast<std::streamsize>(held.size())) && in.peek() == EOF &&
            held == bytes)
            return true;
    }
    return WriteFileAtomically(path, bytes, error, durability);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error) *error = "no settings file";
        return false;
    }
    // An entry is one line: a line break would end it early and the rest would
    // be read as lines of their own (other keys, other sections).
    for (const std::string* part : {&section, &key, &value}) {
        if (part->find_first_of("\r\n") != std::string::npos) {
            if (error) *error = "a line break cannot be stored";
            return false;
        }
    }
    FileState state;
    Load(path, state);
    if (state == FileState::Unreadable) {
        if (error) *error = "cannot read " + path + "; it is left as it is";
        return false;
    }
    // The held copy is changed as the file will be; it is dropped when the
    // write fails, so the next read takes the file as it stayed.
    Document& doc = g_cache.doc;
    std::vector<std::string>& lines = doc.lines;
    const std::string entry = Trim(key) + "=" + value;
    const Document::Section* s = doc.Find(section);
    bool inserted = true;
    if (!s) {
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    } else {
        const auto it = s->keys.find(Lower(Trim(key)));
        if (it != s->keys.end()) {
            std::string k, v;
            KeyValue(lines[it->second], k, v);
            lines[it->second] = k + "=" + value;
            inserted = false;
        } else {
            // After the last non-blank line of the section.
            size_t at = s->last;
            while (at > s->first && Trim(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<long>(at), entry);
        }
    }
    if (inserted) doc.Index();
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    if (!WriteFileUnlessSame(path, bytes, error)) {
        g_cache.valid = false;
        return false;
    }
    Identity id;
    g_cache.state = Probe(path, id);
    g_cache.id = id;
    g_cache.valid = g_cache.state == FileState::Read;
    return true;
}

}  // namespace platform
