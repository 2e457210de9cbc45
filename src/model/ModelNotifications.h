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

    // The parts of an edit program besides its layers.
    enum class ProgramPart { Common, Organ, Info, ControlMap, Arp, Extra, Pads };
    Q_ENUM(ProgramPart)
    // The master's blocks as the instrument sends them.
    enum class MasterBlock { Midi, Effects, Edit, Mixer };
    Q_ENUM(MasterBlock)
    // Where a transfer's status text is shown.
    enum class StatusLine { MultiReceive, Multi };
    Q_ENUM(StatusLine)

    // One button of the program common window's layer strip, from a layer summary.
    struct LayerSummaryButton {
        QByteArray name; // 20 bytes as received
        int keyLow = 0;
        int keyHigh = 0;
        int asr[6] = {};
        QString gain;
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
    // A program was selected on a channel (also by a channel change).
    void programSelected(int channel, int program);
    void layerChanged(int channel, int layer);
    // One parameter of an edit program changed on a page: a layer parameter,
    // a program-common parameter or an organ parameter.
    void layerParameterChanged(int channel, int layer, int parameter);
    void commonParameterChanged(int channel, int parameter);
    void organParameterChanged(int channel, int parameter);
    // The solo or mute switches of a channel's layers changed.
    void layerSoloMuteChanged(int channel);
    // The layer's algorithm (layout, stage inputs and outputs, wiring) was decoded.
    void algorithmChanged(int channel, int layer);
    // A layer summary of the shown channel while the program common window is open.
    void layerSummaryArrived(int channel, int layer, const ModelNotifications::LayerSummaryButton& button);
    void channelCaptionChanged(int channel, const QString& caption);
    // The main window's program display: lines and category.
    void programPanelChanged(const QStringList& lines, int catM, int catS);
    // The stored program the property window shows, while it is open.
    void programPropertiesChanged(int number);

    // The edit multi.
    void multiBaseChanged();
    void multiZoneChanged(int zone);
    void multiEffectsChanged();
    void multiSummaryChanged(const ModelNotifications::ZoneSummary& zones);

    void masterBlockChanged(ModelNotifications::MasterBlock block);

    // A stored object of an object-protocol type; number -1 for several of them.
    void storedObjectChanged(int type, int number);

    void transferStatus(ModelNotifications::StatusLine line, const QString& text);
    // The multi window skips its next dump request: one has just come or is asked for.
    void multiNoDump(bool noDump);
    // A note the instrument played, for the display that shows incoming notes
    // (acceptNote: which display, as Declaration_Module::Accept_Note).
    void noteArrived(int acceptNote, int channel, int note);

private:
    ModelNotifications() = default;
};

// Known to Qt's meta-type system, so queued connections can carry them.
Q_DECLARE_METATYPE(ModelNotifications::LayerSummaryButton)
Q_DECLARE_METATYPE(ModelNotifications::ZoneSummary)
