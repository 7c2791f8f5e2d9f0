#pragma once
// Language files, translation of the forms by tag, and messages by number.
#include <QString>
#include <string>

class QWidget;

// Writes the two language files (base + ".eng" and ".fra") into the settings folder.
void ExtractLanguageFiles(const std::string& base);

// The text of message n of a language file; "Message N° n" when it is missing.
QString MessageText(const QString& languageFile, int n);

// Sets the captions of a form's controls from the language file by their tags.
void TranslateForm(const QString& languageFile, QWidget* form);
