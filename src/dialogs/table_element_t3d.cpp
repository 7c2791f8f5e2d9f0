// The ternary-3D page of the graph-property dialog. Its handlers and the
// commit of the working copies come with the page's own work; OK and Apply in
// mode 6 call CommitTernary3DPage already.
#include "dialogs/u_table_element.h"

void TDlgTableElement::CommitTernary3DPage() {}
