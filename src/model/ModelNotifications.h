#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// How the model tells the windows what changed: one hub of typed signals.
// A window connects with itself as the context object, so Qt drops the
// connection when the window goes; any number of windows may follow the same
// change, and with none connected an announcement costs nothing. The model
// never waits for an answer here: questions to a window stay with the code
// that asks them.
class ModelNotifications : public QObject {
    Q_OBJECT
public:
    static ModelNotifications& instance();

    // The parts of an edit program besides its layers. CCSequencer: a CC
    // sequencer block was installed (in multi mode the zone's, under the zone
    // as channel).
    enum class ProgramPart { Common, Organ, Info, ControlMap, Arp, Extra, Pads, CCSequencer };
    Q_ENUM(ProgramPart)
    // The master's blocks as the instrument sends them.
    enum class MasterBlock { Midi, Effects, Edit, Mixer };
    Q_ENUM(MasterBlock)
    // Where a transfer's status text is shown.
    enum class StatusLine { MultiReceive, Multi };
    Q_ENUM(StatusLine)
    // A step of a transfer, for its status line.
    struct TransferStep {
        enum class Kind { MultiBaseReceived, ZoneReceived };
        Kind kind = Kind::MultiBaseReceived;
        int zone = 0;      // the zone that came
        int64_t bytes = 0; // the size of its reply
    };
    // Why the main window's program panel shows a stored program anew: it was
    // selected, or its common part arrived.
    enum class PanelChange { Selected, CommonReceived };
    Q_ENUM(PanelChange)
    // Why a channel button names its program anew: a program was selected on
    // the channel, the mixer dump named the channel's programs, or the edit
    // program's common part arrived.
    enum class CaptionChange { ProgramSelected, MixerDump, EditProgram };
    Q_ENUM(CaptionChange)
    // The program a channel button names.
    struct ChannelProgram {
        int64_t number = 0;
        QByteArray name; // as stored, empty when the store does not hold it
        bool organ = false;
    };

    // One layer of a layer summary, for the program common window's layer strip.
    struct LayerSummary {
        QByteArray name; // 20 bytes as received
        int keyLow = 0;
        int keyHigh = 0;
        int asr[6] = {};
        int gain = 0; // signed
        int keymap1 = 0;
        int keymap2 = 0; // 0: no second keymap
        int fxMode = 0;
        int alt = 0;
    };
    // The zone strips of a multi summary: five values a zone, at most 16 zones.
    using ZoneSummary = std::vector<std::array<int64_t, 5>>;

signals:
    // Edit programs, by MIDI channel.
    void programPartChanged(int channel, ModelNotifications::ProgramPart part);
    // Another channel became the current program channel, before its program shows.
    void channelSelected(int channel);
    // A program was selected on a channel (also by a channel change).
    void programSelected(int channel, int program);
    // The channel holds `program`, asked from the instrument: until it arrives
    // the edit program holds nothing of it.
    void programArriving(int channel, int program);
    void layerChanged(int channel, int layer);
    // One parameter of an edit program changed on a page: a layer parameter,
    // a program-common parameter or an organ parameter.
    void layerParameterChanged(int channel, int layer, int parameter);
    void commonParameterChanged(int channel, int parameter);
    void organParameterChanged(int channel, int parameter);
    // A CC-sequencer setting of a channel's edit program (in multi mode: of a
    // zone) was stored: its parameter number (lane parameters by lane 0's) and
    // lane (4 for the settings all lanes share); a step value as parameter 99
    // with the step in step.
    void ccsParameterChanged(int channel, int parameter, int lane, int step);
    // An arpeggiator parameter (1..23) of a channel's edit program changed by an edit.
    void arpParameterChanged(int channel, int parameter);
    // An FM parameter of a layer changed by an edit: of the FM block, or of
    // the layer block (inLayerBlock: the id is its byte there).
    void fmParameterChanged(int channel, int layer, int id, bool inLayerBlock);
    // The instrument's FM part of a layer arrived and replaced its FM block.
    void fmPartArrived(int channel, int layer);
    // The solo or mute switches of a channel's layers changed.
    void layerSoloMuteChanged(int channel);
    // The layer's algorithm (layout, stage inputs and outputs, wiring) was decoded.
    void algorithmChanged(int channel, int layer);
    // A layer summary of the shown channel while the program common window is open.
    void layerSummaryArrived(int channel, int layer, const ModelNotifications::LayerSummary& summary);
    // A whole layer of the shown channel's edit program changed (it arrived,
    // was pasted, renamed or brought with its program) while the program
    // common window is open on a standard program: its strip row shows it again.
    void layerSummaryChanged(int channel, int layer);
    void channelCaptionChanged(int channel, const ModelNotifications::ChannelProgram& program,
                               ModelNotifications::CaptionChange what);
    // The main window's program display shows the stored program `number`.
    void programPanelChanged(int64_t number, ModelNotifications::PanelChange what);
    // The stored program the property window shows, while it is open.
    void programPropertiesChanged(int number);

    // The edit multi.
    void multiBaseChanged();
    // The instrument's edit multi base has arrived (after multiBaseChanged).
    void multiBaseReceived();
    void multiZoneChanged(int zone);
    // The zone the multi editor edits was chosen (also zone 1 again when a
    // stored multi replaced the edit multi): the windows that edit a zone
    // take it, before the zone is shown.
    void zoneSelected(int zone);
    // A zone of the edit multi is about to be duplicated: the multi editor
    // shows the zone pane alone, with no page of its own.
    void zoneDuplicating();
    void multiEffectsChanged();
    void multiSummaryChanged(const ModelNotifications::ZoneSummary& zones);
    // One parameter of a zone changed by an edit (group and index as the multi grid's row).
    void multiZoneParameterChanged(int zone, int group, int index);

    void masterBlockChanged(ModelNotifications::MasterBlock block);
    // One global setting (master parameter number) changed by an edit.
    void masterParameterChanged(int number);

    // Edit effect chains (0..500): a whole chain stored, one box stored, one
    // box parameter changed by an edit.
    void effectChainChanged(int chain);
    void effectBoxChanged(int chain, int box);
    void effectBoxParameterChanged(int chain, int box, int parameter);
    // One modulation field (its chain-block offset) of an edit chain changed by an edit.
    void effectChainFieldChanged(int chain, int offset);
    // The information page of an edit chain arrived (or was sent).
    void effectChainInfoChanged(int chain);

    // A stored object of an object-protocol type; number -1 for several of them.
    void storedObjectChanged(int type, int number);
    // The receive window of a bank transfer of this type closed after its scan began.
    void objectTransferClosed(int type);

    void transferStatus(ModelNotifications::StatusLine line, const ModelNotifications::TransferStep& step);
    // The multi window skips its next dump request: one has just come or is asked for.
    void multiNoDump(bool noDump);
    // Notes the instrument played wait in NQ1_MIDI_Module::PRMC for the displays.
    void notesQueued();
    // A note the instrument played, for the display that shows incoming notes
    // (acceptNote: which display, as Declaration_Module::Accept_Note).
    void noteArrived(int acceptNote, int channel, int note);
    // A second after the last note shown: that display's marks go.
    void notesCleared(int acceptNote);

    // The first edit since the instrument went away: it is kept in the edit
    // objects and is not on the instrument.
    void editsKeptWhileAway();
    // The instrument answered again after it went away (and the user chose
    // what becomes of the edits made meanwhile): open windows ask again for
    // what they show.
    void instrumentReturned();
    // The instrument answered for the first time since the start: windows
    // opened before ask for what they show.
    void instrumentAnsweredFirst();
    // A word for the user, said on the window where the user acted
    // (Platform::SayWhereTheUserActs): something the user did or asked for
    // was refused, or found nothing, and why.
    void statusNote(const QString& text);

private:
    ModelNotifications() = default;
};

// Known to Qt's meta-type system, so queued connections can carry them.
Q_DECLARE_METATYPE(ModelNotifications::LayerSummary)
Q_DECLARE_METATYPE(ModelNotifications::ChannelProgram)
Q_DECLARE_METATYPE(ModelNotifications::TransferStep)
Q_DECLARE_METATYPE(ModelNotifications::ZoneSummary)
