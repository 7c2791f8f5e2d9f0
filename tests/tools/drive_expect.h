#pragma once
// drive --expect: what a script printed, its exit status and its error compared
// with an expected file (the rules are in drive.cpp's header).
#include <QString>
#include <string>
#include <vector>

// Replaces each ${NAME} of text with the environment variable NAME (escaped for
// a JSON string when jsonEscape); false, with the reason, for one not set.
bool ExpandVariables(QString& text, QString& error, bool jsonEscape);

// Returns 0 when everything matches, 1 otherwise (the differences on standard
// error).
int CheckExpectations(const QString& expectedFile, const std::vector<std::string>& output, int status,
                      const QString& error);
