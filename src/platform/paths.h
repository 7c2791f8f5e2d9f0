#pragma once
// Path pieces, with '/' as the separator.
#include <string>
#include <vector>

namespace platform {

std::string ExtractFileExt(const std::string& path);   // ".bin" of "/a/b.c/x.bin"; "" when the name has no dot
std::string ExtractFileName(const std::string& path);  // "x.bin"
std::string ExtractFileDir(const std::string& path);   // "/a/b.c" (no trailing separator)
std::string ChangeFileExt(const std::string& path, const std::string& ext);
// Folder, and name without extension: "/db/base.dia" -> "/db/base".
std::string StripExtension(const std::string& path);

bool FileExists(const std::string& path);       // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);

// Names (not paths) of the entries of `folder` whose name matches the wildcard
// `pattern` ('*' and '?', compared without regard to case, as the desktop's own
// file search does), in directory order.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern);

// The name of the subfolder of `folder` called `name` without regard to case
// (the exact spelling first, else the first in directory order); "" when there
// is none.
std::string FindSubfolder(const std::string& folder, const std::string& name);

// Folder of the running program, without a trailing separator.
std::string ProgramFolder();

std::string UpperAscii(std::string s);
std::string LowerAscii(std::string s);

}  // namespace platform
