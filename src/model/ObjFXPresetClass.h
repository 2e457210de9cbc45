#pragma once

#include "midi/ProtocolCodes.h"
#include "model/StoredImage.h"

#include <QByteArray>

#include <cstdint>

// A stored effect preset: its 20-byte name followed by the object's bytes as the
// instrument's object protocol carries them (an effect box, whose bytes 2 and
// 3, image bytes 22 and 23, hold the algorithm).
class ObjFXPresetClass : public StoredImage {
public:
    static constexpr int kObjectType = codeOf(ObjectType::EffectPreset);

    ObjFXPresetClass() = default;

    // The algorithm's id; -1 without one.
    int Algorithm() const { return DATA.size() >= 24 ? DATA.uint16BE(22) : -1; }
    // The category code of the preset's algorithm; empty without data.
    QByteArray AlgType() const;
    // The algorithm as four digits, a blank and its name; empty without data.
    QByteArray AlgName() const;
    // Queues the write of the preset under number (its name apart, labelled
    // "FX Preset: ", the number and the name) on the current transmit queue;
    // the store's preset of that number takes it once the instrument has
    // acknowledged the save. Nothing without data.
    void Spool_Object(int64_t number);
    // The same on a fresh transmit queue, started at once.
    void SendMe(int64_t number);
};
