#include "app/Win_Manage_Module.h"

// All state lives in inline variables of the header; this file anchors the module.
