/*
 * Sets up a stored shift pattern with its ObjectKinds entry.
 */
#include "model/ObjPatShiftClass.h"

ObjPatShiftClass::ObjPatShiftClass() : StoredObject(ObjectKinds::Of(ObjectType::ShiftPattern)) {}
