/*
 * Serves data files from memory after reading each from disk once. DataFile reads from the
 * resources folder, while catalogueFile tries the catalogue folder first and falls back on
 * DataFile. Both keep their results in one shared table, empty ones included, so a file that
 * changes on disk is seen only after ForgetAll. The named accessors are generated by two macros,
 * one for each path.
 */
#include "files/Resource_Data_Module.h"

#include "files/QRT_FileM_Module.h"
#include "platform/Folders.h"

#include <QFileInfo>
#include <QHash>

namespace Resource_Data_Module {

namespace {
// Being local to the function, the table is built on the first call, so it is ready even for a
// caller that runs during static initialisation.
QHash<QString, QByteArray>& cache() {
    static QHash<QString, QByteArray> texts;
    return texts;
}
} // namespace

QByteArray DataFile(const QString& name) {
    // Searching for the entry, rather than testing its text, tells a file already found empty from
    // one not yet looked for.
    auto it = cache().constFind(name);
    if (it != cache().constEnd())
        return *it;
    // Looked for once: a missing file stays empty for the rest of the run.
    const QByteArray text = QRT_FileM_Module::Load_File(Platform::ResourcePath(name));
    cache().insert(name, text);
    return text;
}

QString CatalogueFolder() {
    return Platform::DataFolder() + QStringLiteral("/NQ2SE_Data");
}

namespace {
QByteArray catalogueFile(const QString& name) {
    // The prefix keeps the two lookups apart: "catalogue/FXAlg_Names.bin" may hold the collected
    // file while "FXAlg_Names.bin" holds the one from the resources folder.
    const QString key = QStringLiteral("catalogue/") + name;
    auto it = cache().constFind(key);
    if (it != cache().constEnd())
        return *it;
    const QString own = CatalogueFolder() + QLatin1Char('/') + name;
    // Existence alone decides: a collected file that is there but empty gives the empty text, with
    // no fallback.
    const QByteArray text = QFileInfo::exists(own) ? QRT_FileM_Module::Load_File(own) : DataFile(name);
    cache().insert(key, text);
    return text;
}
} // namespace

// Texts handed out earlier stay valid, since a QByteArray shares its data by reference count.
void ForgetAll() {
    cache().clear();
}

// Set S with layout 3 reads "algtempS3.nag"; a layout outside 0..7 returns the empty text without
// touching disk or table.
QByteArray AlgTemplate(bool setS, int layout) {
    if (layout < 0 || layout > 7)
        return {};
    return DataFile(QStringLiteral("algtemp%1%2.nag").arg(setS ? 'S' : 'N').arg(layout));
}

// QStringLiteral needs the file name as a literal, so a use of this macro cannot pass a variable.
#define NQ2SE_DATA_FILE(accessor, file)                                                                      \
    QByteArray accessor() {                                                                                  \
        return DataFile(QStringLiteral(file));                                                               \
    }

NQ2SE_DATA_FILE(FXPresetData, "FXPresetData.dat")
#define NQ2SE_CATALOGUE_FILE(accessor, file)                                                                 \
    QByteArray accessor() {                                                                                  \
        return catalogueFile(QStringLiteral(file));                                                          \
    }

NQ2SE_CATALOGUE_FILE(FXAlg_Names, "FXAlg_Names.bin")
NQ2SE_CATALOGUE_FILE(FXAlg_Categories, "FXAlg_Categories.bin")
NQ2SE_CATALOGUE_FILE(FXAlg_ParamNum, "FXAlg_ParamNum.bin")
NQ2SE_CATALOGUE_FILE(FXAlg_ParOffset, "FXAlg_ParOffset.bin")
NQ2SE_CATALOGUE_FILE(FX_Preset_Names, "FX_Preset_Names.bin")
NQ2SE_CATALOGUE_FILE(FXAlg_ParametersDat, "FXAlg_ParametersDat.bin")
NQ2SE_DATA_FILE(NQ2SE_AlgData, "NQ2SE_Alg Data.dat")
NQ2SE_DATA_FILE(NQ2SE_Arp_Data, "NQ2SE_Arp_Data.dat")
NQ2SE_DATA_FILE(NQ2SE_CCS_Data, "NQ2SE_CCS_Data.dat")
NQ2SE_DATA_FILE(NQ2SE_FXChainData, "NQ2SE_FX Chain Data.dat")
NQ2SE_DATA_FILE(NQ2SE_KeyMap_Data, "NQ2SE_KeyMap_Data.dat")
NQ2SE_DATA_FILE(NQ2SE_Pat_Int_Data, "NQ2SE_Pat_Int_Data.dat")
NQ2SE_DATA_FILE(NQ2SE_Pat_Shift_Data, "NQ2SE_Pat_Shift_Data.dat")
NQ2SE_DATA_FILE(NQ2SE_Pat_Vel_Data, "NQ2SE_Pat_Vel_Data.dat")
NQ2SE_DATA_FILE(NQ2SE_ProgramData, "NQ2SE_Program Data.dat")
NQ2SE_DATA_FILE(NQ2SE_SetupData, "NQ2SE_Setup Data.dat")
NQ2SE_DATA_FILE(NQ2SE_Song_Data, "NQ2SE_Song_Data.dat")

#undef NQ2SE_DATA_FILE

} // namespace Resource_Data_Module
