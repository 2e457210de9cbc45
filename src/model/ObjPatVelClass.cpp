/*
 * Sets up a stored velocity pattern with its ObjectKinds entry.
 */
#include "model/ObjPatVelClass.h"

ObjPatVelClass::ObjPatVelClass() : StoredObject(ObjectKinds::Of(ObjectType::VelocityPattern)) {}
