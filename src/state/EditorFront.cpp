/*
 * Creates the one hub on first use, so senders and listeners share it.
 */
#include "state/EditorFront.h"

EditorFront& EditorFront::instance() {
    static EditorFront hub;
    return hub;
}
