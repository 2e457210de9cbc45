/*
 * Builds the display texts for a program: the panel's lines, its category numbers and the caption
 * of a channel button. Changed looks the program up in the store and hands it to Of, then shortens
 * the result when only the common part came in. ChannelCaption works from the values passed in and
 * does not look at the store. Nothing here keeps state or touches a widget.
 */
#include "windows/main/ProgramPanelPresenter.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"

namespace ProgramPanelPresenter {

namespace {
const QString kOrganMark = QStringLiteral("-RQ8-");
}

ProgramPanel Of(int64_t number, const ObjProgramClass& program) {
    ProgramPanel d;
    // A program the instrument plays (its mixer block names the number) that
    // the working copy does not hold yet: its number, not an empty program's
    // category and layer count.
    if (!program.OK()) {
        const QString line0 = NQ1_Program_Setup_Module::BANKNOPROGNO(number);
        // The list holds this one line here, so a reader of lines cannot count on five entries.
        d.lines << line0;
        d.channelText = line0;
        d.catM = kNoCategory;
        return d;
    }
    d.catM = program.CatM();
    d.catS = program.CatS();
    const QString line0 =
        NQ1_Program_Setup_Module::BANKNOPROGNO(number) + QString::fromLatin1(program.Name());
    // Sub-categories exist for main categories 0..30 only.
    const QString sub = d.catM >= 0 && d.catM < static_cast<int>(Program_Banks_Module::CategoryPrg_S.size())
                            ? Program_Banks_Module::CategoryPrg_S[d.catM].at(d.catS)
                            : QString();
    d.lines << line0 << Program_Banks_Module::CategoryPrg_M.at(d.catM) << sub;
    if (program.RQ8on()) {
        // Both branches add two entries, which keeps the list at five: an organ program gets an
        // empty last line in place of the FM mark.
        d.lines << kOrganMark << QString();
        d.channelText = line0 + QStringLiteral("     ") + kOrganMark;
    } else {
        d.lines << QStringLiteral("Layers: ") + QString::number(program.FUN_Layer_Count())
                << (program.is_FM(0) ? QStringLiteral("FM") : QString());
        d.channelText = line0;
    }
    return d;
}

std::optional<ProgramPanel> Changed(int64_t number, ModelNotifications::PanelChange what) {
    auto store = Declaration_Module::NQ1OBJ;
    const ObjProgramClass* stored = store ? NQ1Class::At(store->Program, number) : nullptr;
    if (stored == nullptr)
        return std::nullopt;
    ProgramPanel panel = Of(number, *stored);
    // The common part alone says nothing of the layers' FM mark.
    if (what == ModelNotifications::PanelChange::CommonReceived)
        panel.lines = panel.lines.mid(0, 4);
    return panel;
}

QString ChannelCaption(int channel, const ModelNotifications::ChannelProgram& program,
                       ModelNotifications::CaptionChange what) {
    // The channel is filled in before the name is appended, so a percent sign in a name is not
    // taken for a placeholder. Channel 0 gives "01:  ".
    QString text = QStringLiteral("%1:  ").arg(channel + 1, 2, 10, QLatin1Char('0')) +
                   NQ1_Program_Setup_Module::BANKNOPROGNO(program.number) + QString::fromLatin1(program.name);
    if (what == ModelNotifications::CaptionChange::ProgramSelected && program.organ)
        text += QStringLiteral("     ") + kOrganMark;
    return text;
}

} // namespace ProgramPanelPresenter
