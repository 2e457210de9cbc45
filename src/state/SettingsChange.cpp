/*
 * Holds the single hub, built at the first call to instance.
 */
#include "state/SettingsChange.h"

SettingsChange& SettingsChange::instance() {
    static SettingsChange hub;
    return hub;
}
