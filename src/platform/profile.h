#pragma once
// INI files read and written the way the Windows profile functions do it:
// sections and keys compare without regard to case, blanks around keys and values
// are ignored, a missing file, section or key yields the default, and writing one
// key leaves every other line of the file as it was. Values are bytes; what they
// encode is the caller's business (CP1252 texts, UTF-8 paths).
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Reads go through a parsed copy of the file used last: the file is read from
// disk again only when it changed since (another size, time or identity), and
// the program's own writes keep the copy in step.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& fallback, const std::string& path);

// How many times a settings file was read from disk and parsed, since start.
size_t ProfileFileReads();

// The key=value entries of a section of INI text held in memory (the bytes of a
// whole file), in text order, read by the same rules (first section of that
// name, blanks trimmed, quotes removed): for texts that are not files on disk,
// and for reading many keys of one file at once.
std::vector<std::pair<std::string, std::string>> GetProfileSectionFromText(const std::string& section,
                                                                          const std::string& text);

// Leading digits of the value (optional sign) as an int; the default when the
// key is missing or its value does not start with a number.
int GetPrivateProfileInt(const std::string& section, const std::string& key, int fallback,
                         const std::string& path);

// Writes key=value into the section, creating file, section or key as needed.
// The file is replaced through a temporary file and a rename, so an interrupted
// write never leaves it truncated. Returns false (and sets `error`) on failure;
// a section, key or value holding a line break is refused and nothing written.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path,
                               std::string* error = nullptr);

// The keys of a section in file order (empty when the section is missing).
std::vector<std::string> GetProfileSectionKeys(const std::string& section, const std::string& path);

// How far a write must have reached when it returns. Durable: on the disk
// before the new file takes the old one's name, so that a crash leaves one of
// the two whole. Replaceable: only renamed into place whole; after a crash the
// file may be empty or short, for files that the program writes anew whenever
// they differ from what it holds (the language files a start extracts).
enum class Durability { Durable, Replaceable };

// Writes `bytes` to `path` through a temporary file in the same folder and a rename.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                         Durability durability = Durability::Durable);

// As WriteFileAtomically, but a regular file that already holds exactly
// `bytes` is left as it is (no write, no flush to the disk): a start that
// writes back what the files hold costs no disk work.
bool WriteFileUnlessSame(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                         Durability durability = Durability::Durable);

}  // namespace platform
