/*
 * Looks up a preset's algorithm in the shared effect catalogue for display, and hands its writes
 * to the common stored-object queueing, either on the current queue or on a fresh one.
 */
#include "model/ObjFXPresetClass.h"

#include "model/FXALGModule.h"
#include "model/FX_Alg_Class.h"
#include "model/ModelOutbound.h"

QByteArray ObjFXPresetClass::AlgType() const {
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    const int alg = Algorithm();
    return alg >= 0 && catalogue ? catalogue->algCategory(alg) : QByteArray();
}

QByteArray ObjFXPresetClass::AlgName() const {
    const int alg = Algorithm();
    if (alg < 0)
        return {};
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    // Id 7 gives "0007 " and the name; without a catalogue the digits and the blank remain.
    return QByteArray::number(alg).rightJustified(4, '0') + ' ' +
           (catalogue ? catalogue->algName(alg) : QByteArray());
}

void ObjFXPresetClass::Spool_Object(int64_t number) {
    QueueStoredObject(*this, kObjectType, "FX Preset: ", true, number, false);
}

void ObjFXPresetClass::SendMe(int64_t number) {
    if (!OK())
        return;
    SendOnFreshQueue([&] { Spool_Object(number); });
}
