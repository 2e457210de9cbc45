#include "ui/widgets/canvas/Static_Text.h"
