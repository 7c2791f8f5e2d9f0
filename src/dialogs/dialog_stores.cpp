/*
 * Builds the single DialogStores on the first call; later calls return that same object.
 */
#include "dialogs/dialog_stores.h"

DialogStores& Stores() {
    static DialogStores stores;
    return stores;
}
