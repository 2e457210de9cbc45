#include "model/ModelNotifications.h"

ModelNotifications& ModelNotifications::instance() {
    static ModelNotifications* hub = new ModelNotifications; // lives until the program ends
    return *hub;
}
