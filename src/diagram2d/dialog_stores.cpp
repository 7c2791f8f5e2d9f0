/*
 * Keeps the program's one set of dialog data and rebuilds the author list from the records. The
 * list holds labels and not the records themselves, so clearing the records leaves it as it was
 * until FillAuthorList runs.
 */
#include "diagram2d/dialog_stores.h"

DialogStores& Stores() {
    static DialogStores stores;
    return stores;
}

void ClearAuthorRecords(PointsStore& store) { store.AuthorRecords.clear(); }

void FillAuthorList(PointsStore& store) {
    store.AuthorList.clear();
    store.SelectedAuthor = -1;
    // Counted before the early return, so that a list that became empty is noticed too.
    ++store.Revision;
    store.ListFrom3D = false;
    if (store.AuthorRecords.empty()) return;
    for (const auto& r : store.AuthorRecords) store.AuthorList.push_back(r->Label);
    store.SelectedAuthor = 0;
    const SUnAuteur& first = *store.AuthorRecords.front();
    store.Journal = first.Reference;
    store.ColorValue = first.EdgeColor;
    store.SymbolValue = first.Symbol;
}

std::string TemperatureUnitEntry(int index) {
    // The literals are split after \xB0 because a hex escape would take the following C or F as
    // another digit.
    static const char* const kEntries[] = {"T/K - Temperature", "t/\xB0" "C - Temperature", "t/\xB0" "F - Temperature"};
    return index >= 0 && index < 3 ? kEntries[index] : "";
}

void TransitionUnitChange(TableElementStore& store) {
    store.TitreAxeTempTransition = TemperatureUnitEntry(store.UniteTempTransitionIndex);
}
