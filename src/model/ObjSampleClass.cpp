/*
 * Ties a sample object to the Sample row of the kinds table.
 */
#include "model/ObjSampleClass.h"

ObjSampleClass::ObjSampleClass() : StoredObject(ObjectKinds::Of(ObjectType::Sample)) {}
