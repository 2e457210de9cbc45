#pragma once

// Identity bytes of the SysEx header; the start-up sequence sets the family
// and the model of this build, nothing changes the device byte.
namespace Model_Module {

inline int Family_ID = 0; // 70 (0x46) after start-up
inline int Model_ID = 0;  // 3 after start-up
inline int Device_ID = 0;

// Sets the identity of the NQ2 SE: model 3 of family 70.
void Set_Model_NQE();

} // namespace Model_Module
