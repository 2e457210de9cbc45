#include "ui/widgets/Static_Text.h"
