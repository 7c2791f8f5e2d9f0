#pragma once
// Texts of data and language files are CP1252 bytes; widgets show QStrings.
// File-system paths are the platform's local 8-bit encoding (UTF-8).
#include <QString>
#include <string>

namespace platform {

QString FromCp1252(const std::string& bytes);
std::string ToCp1252(const QString& text);  // characters outside CP1252 become '?'

QString FromPath(const std::string& path);
std::string ToPath(const QString& path);

}  // namespace platform
