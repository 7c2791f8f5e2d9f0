#pragma once
// Whole text files as lists of lines, the way the program's data files are read:
// each line keeps its bytes; CR LF, LF and CR alone all end a line; a final line
// end does not make an extra empty line.
#include <string>
#include <vector>

namespace platform {

using LineList = std::vector<std::string>;

// Splits bytes into lines.
LineList SplitLines(const std::string& bytes);

// Reads a whole file; throws EFOpenError when it cannot be opened or read, or
// is no regular file (a folder, a pipe, a device).
LineList LoadLines(const std::string& path);

// Joins lines with CR LF after each (the files' own convention).
std::string JoinLinesCrLf(const LineList& lines);

}  // namespace platform
