/*
 * Sets up a stored keymap with its ObjectKinds entry.
 */
#include "model/ObjKeyMapClass.h"

ObjKeyMapClass::ObjKeyMapClass() : StoredObject(ObjectKinds::Of(ObjectType::KeyMap)) {}
