#pragma once
// The database index (.dia): line 0 names the database's elements joined by
// '-', every further line names one system by its first word. The data files
// of system A-B lie in the folder A/B of the index's folder, which has the
// index's name without extension.
#include "platform/textfile.h"

#include <string>
#include <vector>

struct DiaIndex {
    std::vector<std::string> Elements;  // symbols of line 0, in order
    std::vector<std::string> Systems;   // first word of each further line holding one
};

// False for an empty list. A line holding no word names no system.
bool ParseDiaLines(const platform::LineList& lines, DiaIndex& index);

// The index's folder: its path without extension, its last part matched
// without regard to case (an index is made for a file system that ignores
// case); "" when there is no such folder.
std::string DatabaseFolder(const std::string& indexPath);

// The folder of a system inside the database folder, one level per '-' field,
// each matched without regard to case; "" when a level is missing or a field
// could leave the tree (empty, ".", "..", or holding a separator).
std::string SystemFolder(const std::string& databaseFolder, const std::string& system);
