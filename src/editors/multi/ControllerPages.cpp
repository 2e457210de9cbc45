/*
 * Builds no page: any page number and parent give nullptr.
 */
#include "editors/multi/ControllerPages.h"

QWidget* MakeControllerPage(int, QWidget*) {
    return nullptr;
}
