#include "app/Declaration_Module.h"

// All state lives in inline variables of the header; this file anchors the module.
