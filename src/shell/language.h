#pragma once
// Language files, translation of the forms by tag, and messages by number.
//
// A language file is INI text (CP1252, CR LF) with one section LANGUE: the tags
// of controls map to their captions or hints, numbers from 20000 up to message
// texts. Both files are compiled into the program and written into the
// settings folder at every start. A language-file path may also name the
// compiled-in text itself (BuiltInLanguageFile), which serves when the folder
// cannot be written; an empty path reads the compiled-in text of the current
// language.
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

// Writes the two language files (base + ".eng" and base + ".fra") into the
// settings folder from the compiled-in texts named base + "_eng" and
// base + "_fra", replacing existing files, each through a temporary file and a
// rename. False when the folder is not accessible or a file could not be
// written (reported once per start); true when both files hold the texts.
// A base without compiled-in texts throws.
bool ExtractLanguageFiles(const std::string& base);

// The compiled-in language text of a language (0 English, any other French),
// as a language-file path.
QString BuiltInLanguageFile(int language);

// The text of message n of a language file; "Message N° n" when it is missing.
QString MessageText(const QString& languageFile, int n);

// A message text with each "%s" replaced, in order, by the next argument (an
// argument's own "%s" stays as it is).
QString FillMessage(const QString& text, const QStringList& arguments);

// Sets the captions of a form's controls from the language file by their tags.
// Forms and controls without a tag, or whose key is missing, keep their texts.
void TranslateForm(const QString& languageFile, QWidget* form);

// The toolkit's own texts (its file, colour and print dialogs, standard
// buttons) in a language: French loads Qt's translations, any other language
// drops them. False when the French translations are not installed.
bool UseToolkitLanguage(int language);

// The help file chosen last by Help (the application's help file), "" before.
QString ApplicationHelpFile();
