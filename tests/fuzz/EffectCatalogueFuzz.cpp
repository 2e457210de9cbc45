// The effect catalogue's six files, read from the catalogue folder as the
// start-up reads them; then every name, count, offset and parameter entry
// asked for. A set read without damage has an entry for each parameter its
// counts give.
#include "FuzzSupport.h"

#include "files/Resource_Data_Module.h"
#include "model/FX_Alg_Class.h"

#include <QDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::array kFiles{"FXAlg_Names.bin",     "FXAlg_Categories.bin", "FXAlg_ParamNum.bin",
                            "FXAlg_ParOffset.bin", "FX_Preset_Names.bin",  "FXAlg_ParametersDat.bin"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    QDir().mkpath(Resource_Data_Module::CatalogueFolder());
    return 0;
}

// Five 4-byte lengths (little-endian) and the first five files after them;
// the rest is the parameter file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = Fuzz::Bytes(data, size);
    std::array<QByteArray, kFiles.size()> files;
    qsizetype at = 20;
    for (size_t i = 0; i + 1 < kFiles.size(); ++i) {
        uint32_t length = 0;
        if (size >= 20)
            std::memcpy(&length, data + 4 * i, 4);
        const qsizetype taken =
            std::min<qsizetype>(qsizetype(length), std::max<qsizetype>(0, input.size() - at));
        files[i] = input.mid(at, taken);
        at += taken;
    }
    files.back() = input.mid(std::min(at, input.size()));
    for (size_t i = 0; i < kFiles.size(); ++i) {
        const QString path = Resource_Data_Module::CatalogueFolder() + "/" + kFiles[i];
        if (files[i].isEmpty())
            QFile::remove(path);
        else
            Fuzz::Write(path, files[i]);
    }
    Resource_Data_Module::ForgetAll();
    FX_Alg_Class catalogue;
    catalogue.Constructor();
    const bool whole = catalogue.Damage().isEmpty();
    int64_t sum = 0;
    for (int n = -1; n <= FX_Alg_Class::kIds; ++n) {
        sum += catalogue.algName(n).size() + catalogue.algCategory(n).size() +
               catalogue.PresetName(n).size() + catalogue.algParOffset(n);
        const int count = catalogue.algParCount(n);
        for (int k = -1; k <= count; ++k) {
            sum += catalogue.get_Param_Name(n, k).size() + catalogue.get_Param_Min(n, k) +
                   catalogue.get_Param_Max(n, k) + catalogue.get_Param_DisplayType(n, k) +
                   catalogue.get_Param_UnitType(n, k);
            // 600 has five parameters without a table.
            if (whole && n != 600 && n >= 0 && n < FX_Alg_Class::kRecords && k >= 0 && k < count &&
                catalogue.Get_Alg_Param(n, k).size() != FX_Alg_Class::kEntrySize)
                Fuzz::Failed("a catalogue read without damage lacks a parameter its counts give",
                             QByteArray::number(n) + " " + QByteArray::number(k));
        }
    }
    if (sum == INT64_MIN)
        std::abort(); // keeps the walk
    return 0;
}
