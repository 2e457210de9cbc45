#include "midi/Model_Module.h"

namespace Model_Module {

void Set_Model_NQE() {
    Model_ID = 3;
    Family_ID = 70;
}

} // namespace Model_Module
