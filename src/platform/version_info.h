#pragma once
// The program's version resource: its entries are generated at build time from
// the project's version (FileVersion with four numbers, a missing one 0), its
// internal name and its legal notice.
#include <string>

namespace platform {

// The value of an entry of the program's version resource; false when the
// build has no such resource or the resource has no such entry.
bool VersionResourceValue(const std::string& key, std::string& value);

// Tests: whether the build is seen to carry its version resource (true unless
// a test says otherwise). Returns the previous setting.
bool SetVersionResourcePresent(bool present);

}  // namespace platform
