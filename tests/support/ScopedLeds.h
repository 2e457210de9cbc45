#pragma once

#include "support/ScopedValue.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

#include <array>

// The LED pictures the start-up loads, loaded for one scope and put back as
// they were at its end: a control drawn with its LEDs shows them whatever ran
// before, and a later test finds the sets as it left them.
class ScopedLeds {
public:
    ScopedLeds() { Visual_Par_Module::LoadLEDs(); }

private:
    using Set = std::array<Visual_Par_Module::PictureRef, 3>;
    ScopedValue<Set> m_red{Visual_Par_Module::LedRd};
    ScopedValue<Set> m_yellow{Visual_Par_Module::LedYe};
    ScopedValue<Set> m_green{Visual_Par_Module::LedGr};
    ScopedValue<Set> m_pink{Visual_Par_Module::LedPi};
    ScopedValue<Set> m_redSmall{Visual_Par_Module::LedRdm};
    ScopedValue<Set> m_yellowSmall{Visual_Par_Module::LedYem};
};
