#pragma once

#include <QByteArray>
#include <QString>

// The data files beside the program (algorithm templates, factory effect
// presets, effect-algorithm tables, factory object sets). Each is read from
// the resources folder on its first use only and kept, unchanged, for the run;
// a missing file gives the empty text until the program restarts.
namespace Resource_Data_Module {

// The content of the resource file name, read once per run.
QByteArray DataFile(const QString& name);
// Forgets what was read (tests point the resources folder elsewhere).
void ForgetAll();

// Where the effect catalogue tool writes the catalogue files it collected
// from the instrument: "NQ2SE_Data" in the program's data folder. The six
// catalogue files are read from there first, else from the resources folder.
QString CatalogueFolder();

// Algorithm templates: set N (stage 4 without inputs) or S, layout 0..7.
QByteArray AlgTemplate(bool setS, int layout);

QByteArray FXPresetData();
QByteArray FXAlg_Names();
QByteArray FXAlg_Categories();
QByteArray FXAlg_ParamNum();
QByteArray FXAlg_ParOffset();
QByteArray FX_Preset_Names();
QByteArray FXAlg_ParametersDat();

QByteArray NQ2SE_AlgData();
QByteArray NQ2SE_Arp_Data();
QByteArray NQ2SE_CCS_Data();
QByteArray NQ2SE_FXChainData();
QByteArray NQ2SE_KeyMap_Data();
QByteArray NQ2SE_Pat_Int_Data();
QByteArray NQ2SE_Pat_Shift_Data();
QByteArray NQ2SE_Pat_Vel_Data();
QByteArray NQ2SE_ProgramData();
QByteArray NQ2SE_SetupData();
QByteArray NQ2SE_Song_Data();

} // namespace Resource_Data_Module
