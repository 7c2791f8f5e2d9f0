// The isotherm page of the graph-property dialog. Its handlers and the writing
// of the page into the model come with the page's own work; OK and Apply call
// ApplyIsothermPage already.
#include "dialogs/u_table_element.h"

void TDlgTableElement::ApplyIsothermPage() {}
