#pragma once

#include <QString>

#ifndef Q_MOC_RUN // moc cannot read the standard library's concepts
#include <compare>
#endif
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

// The value texts of every domain, asked of one table. A label family gives
// the texts of one (domain, format); the module that owns those texts installs
// it at start-up. Controls ask their owner (VtxOwner::Label), which reads the
// family here unless it gives texts of its own; value lists and the canvas
// controls read the families directly. A family not installed gives no text.
namespace LabelFamilies {

// What a family formats, within its domain.
enum class Format : int64_t {
    Value,          // the domain's value of a parameter (or label format id)
    EditedLayer,    // a layer value on the channel being edited (canvas controls)
    Block,          // a DSP-block parameter
    ParameterName,  // the catalogue's label of a layer parameter (canvas controls)
    CatalogueLabel, // the catalogue's label of a layer parameter (virtual controls)
    ModSource,      // a control-source name
    KeyTrack,       // cents per key
    VelTrack,       // cents
    AsrMode,
    AsrTime,
    Percent,
    LfoRate,
    LfoShape,
    LfoPhase,
    Arpeggiator,
    BoxName,     // a box of the edited effect chain, box 0 first
    ModValue,    // an effect-modulation row's value
    ChainCommon, // a value of the effect chain's common page
};

struct Key {
    int64_t domain = 0;
    Format format = Format::Value;
    friend auto operator<=>(const Key&, const Key&) = default;
};

// What a family reads besides the value; each family names the fields it uses.
struct Query {
    int64_t channel = 0;
    int64_t layer = 0;
    int64_t parameter = 0; // parameter number, label format id or modulation column
    int64_t value = 0;
    int64_t display = 0;       // effect parameter display type
    int64_t unit = 0;          // effect parameter unit type
    int64_t exception = 0;     // effect-modulation exception code
    int64_t effect = 0;        // effect algorithm id (modulated box, named parameter)
    int64_t box = 0;           // the DSP block of a block parameter
    bool programNames = false; // control sources named by the program's control map
};

using Family = std::function<QString(const Query&)>;

// The families and what each reads besides the value, by the domain codes of the controls.
inline constexpr Key kLayer{709, Format::Value};                   // channel, layer, parameter
inline constexpr Key kEditedLayer{709, Format::EditedLayer};       // layer, parameter
inline constexpr Key kBlock{709, Format::Block};                   // box = block, parameter
inline constexpr Key kParameterName{709, Format::ParameterName};   // parameter
inline constexpr Key kCatalogueLabel{709, Format::CatalogueLabel}; // parameter
inline constexpr Key kModSource{709, Format::ModSource}; // channel, programNames; the value is the source
inline constexpr Key kKeyTrack{709, Format::KeyTrack};
inline constexpr Key kVelTrack{709, Format::VelTrack};
inline constexpr Key kAsrMode{709, Format::AsrMode};
inline constexpr Key kAsrTime{709, Format::AsrTime};
inline constexpr Key kPercent{709, Format::Percent};
inline constexpr Key kLfoRate{709, Format::LfoRate};
inline constexpr Key kLfoShape{709, Format::LfoShape};
inline constexpr Key kLfoPhase{709, Format::LfoPhase};
inline constexpr Key kCommon{701, Format::Value};                      // channel, parameter
inline constexpr Key kArpeggiator{701, Format::Arpeggiator};           // parameter = format
inline constexpr Key kEffectFunctions{703, Format::ModValue};          // effect, parameter = column, display,
                                                                       // unit, exception
inline constexpr Key kEffectRack{705, Format::Value};                  // display, unit
inline constexpr Key kCCSequencer{801, Format::Value};                 // parameter = the value-text family
inline constexpr Key kEffectModSource{705, Format::ModSource};         // the value is the source
inline constexpr Key kEffectParameterName{705, Format::ParameterName}; // effect; the value is the index
inline constexpr Key kEffectBoxName{705, Format::BoxName};             // the value is the box
inline constexpr Key kEffectChainCommon{705, Format::ChainCommon};     // parameter = page (0)
inline constexpr Key kOrgan{707, Format::Value};                       // channel, parameter = format
inline constexpr Key kMaster{711, Format::Value};                      // parameter = format
inline constexpr Key kSetup{713, Format::Value};                       // parameter = format

// The installed families (module state; tests use Scoped).
std::map<Key, Family>& Table();
// Installs family for key (null removes it).
void Install(Key key, Family family);
bool Has(Key key);
// The family's text; none when no family is installed.
std::optional<QString> Find(Key key, const Query& query);
// The family's text, or an empty text.
QString Text(Key key, const Query& query);
// The family's text, or the value as a plain number, so a value never shows as nothing.
QString TextOrNumber(Key key, const Query& query);

// Installs a family for one scope and puts the previous one back at its end.
class Scoped {
public:
    Scoped(Key key, Family family);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Key m_key;
    Family m_previous;
};

} // namespace LabelFamilies
