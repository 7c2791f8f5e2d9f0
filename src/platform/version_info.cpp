/*
 * Looks up version entries by exact, case-sensitive key in the generated table, unless g_present
 * has been switched off.
 */
#include "platform/version_info.h"

#include "platform/version_table.h"

namespace platform {

namespace {

bool g_present = true;

}  // namespace

bool VersionResourceValue(const std::string& key, std::string& value) {
    if (!g_present) return false;
    for (int i = 0; i < kVersionTableSize; ++i) {
        if (key == kVersionTable[i].key) {
            value = kVersionTable[i].value;
            return true;
        }
    }
    // On either false return, value keeps what the caller had in it.
    return false;
}

bool SetVersionResourcePresent(bool present) {
    const bool previous = g_present;
    g_present = present;
    return previous;
}

}  // namespace platform
