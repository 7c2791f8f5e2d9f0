#pragma once
// The program's forms, created once at start-up in their fixed order and kept
// until the end; tests build and tear them down the same way.
#include <QStringList>
#include <vector>

class QWidget;
class TDiagram;

extern TDiagram* Diagram;

// Creates every form, the main form first. `arguments` is the command line
// without the program. The main form is created but not shown.
void CreateForms(const QStringList& arguments);
// Frees every form, the last created first (the main form last, which runs its
// FormDestroy).
void DestroyForms();
// Every form of the program, in creation order (for the translation walk).
std::vector<QWidget*> AllForms();
