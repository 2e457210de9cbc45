#pragma once

// Loads a kind's factory set from the resources folder into the main store,
// for a kind whose working copy is missing or empty. A missing factory file
// leaves the kind as it is.
namespace Preset_Module {

// The factory set of an object-protocol type; false when the type has none.
bool Load_Factory_Presets(int typeId);

void Load_Factory_Presets_Programs();
void Load_Factory_Presets_Setups();
void Load_Factory_Presets_FXChains();
void Load_Factory_Presets_Songs();
void Load_Factory_Presets_KeyMaps();
void Load_Factory_Presets_Algs();
void Load_Factory_Presets_PatVel();
void Load_Factory_Presets_PatShift();
void Load_Factory_Presets_Arp();
void Load_Factory_Presets_CCS();
void Load_Factory_Presets_PatInt();

} // namespace Preset_Module
