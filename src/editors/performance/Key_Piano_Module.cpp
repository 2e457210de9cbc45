#include "editors/performance/Key_Piano_Module.h"
