/*
 * Sets up a stored intonation table with its ObjectKinds entry.
 */
#include "model/ObjPatIntClass.h"

ObjPatIntClass::ObjPatIntClass() : StoredObject(ObjectKinds::Of(ObjectType::IntonationTable)) {}
