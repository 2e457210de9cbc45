#pragma once

#include "model/ModelNotifications.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class ObjProgramClass;

// The texts of the main window's program panel and channel buttons, built
// from the stored or edit program the model names.
namespace ProgramPanelPresenter {

// The program panel's five lines (number and name, main and sub-category,
// layer count or "-RQ8-", "FM" when layer 0 is an FM layer), its categories
// and the channel button's text of a stored program.
// The category of a program the working copy does not hold: no category
// strip (not the "unassigned" one).
inline constexpr int kNoCategory = -1;
struct ProgramPanel {
    QStringList lines;
    int catM = 0;
    int catS = 0;
    QString channelText;
};
ProgramPanel Of(int64_t number, const ObjProgramClass& program);

// The panel after a change of the stored program `number`: all five lines
// when it was selected, the first four when its common part arrived; none
// when the store does not hold it.
std::optional<ProgramPanel> Changed(int64_t number, ModelNotifications::PanelChange what);

// A channel button's caption: the channel + 1 as two digits, ":  ", the
// program's number and name; a selected organ program is marked "-RQ8-".
QString ChannelCaption(int channel, const ModelNotifications::ChannelProgram& program,
                       ModelNotifications::CaptionChange what);

} // namespace ProgramPanelPresenter
