#pragma once
// The entries of the version resource, generated into the build tree
// (version_table.cpp.in).
namespace platform {

struct VersionEntry {
    const char* key;
    const char* value;
};
extern const VersionEntry kVersionTable[];
extern const int kVersionTableSize;

}  // namespace platform
