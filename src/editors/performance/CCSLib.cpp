/*
 * Lists the stored programs and copies the CC sequence of the chosen one into the sequencer of the
 * channel being edited. SequenceOf cuts the block out of the program's image, ApplyToTarget wraps
 * it as a preset image for the edit program's block to install, and sendWhole then reads the
 * settings and steps back from that block and puts them through the edit path one at a time.
 * Installing has to come first, since sendWhole sends whatever the block holds.
 */
#include "editors/performance/CCSLib.h"

#include "state/Declaration_Module.h"
#include "model/CCS_Class.h"
#include "editors/performance/CCSSelect.h"
#include "editors/performance/CCS_Module.h"
#include "editors/performance/ccsWin.h"
#include "files/NQ1Class.h"
#include "model/ObjProgramClass.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

constexpr ObjectChooser::Kind kPrograms{int(ObjectType::Program), "All Presets:", 4096, 8191, 20};

// Turns null when the window is destroyed, and closing destroys it, so a later instance() builds a
// new one.
QPointer<CCSLib> s_window;

const ObjProgramClass* programAt(int64_t n) {
    const auto& store = Declaration_Module::NQ1OBJ;
    return store ? NQ1Class::At(store->Program, n) : nullptr;
}

// Every setting and step of the block, as the instrument takes them one by
// one: the step count first, so the steps that follow have their places.
// Each goes the edit path with the value the block now holds.
void sendWhole(const CCS_Class& b, int channel) {
    // The count travels as one less, the form the Number of Steps control holds: 16 steps go out
    // as 15.
    EditPath::Apply(CCS_Module::SettingEdit(channel, 27, 0, b.get_StepNo() - 1));
    // Lane index 4 stands for the settings the four lanes share.
    for (int p : {15, 23, 31, 35})
        EditPath::Apply(CCS_Module::SettingEdit(channel, p, 0, b.CCS_Value_get(p, 4)));
    for (int lane = 0; lane < 4; ++lane) {
        for (int p : {55, 59, 63, 67, 71, 75, 79})
            EditPath::Apply(CCS_Module::SettingEdit(channel, p, lane, b.CCS_Value_get(p, lane)));
        MemoryBlock steps(65);
        b.get_ccSequencer(lane, steps);
        for (int s = 0; s < b.get_StepNo(); ++s)
            EditPath::Apply(CCS_Module::StepEdit(channel, lane, s, steps.byteAt(s)));
    }
}

} // namespace

CCSLib& CCSLib::instance() {
    if (!s_window)
        s_window = new CCSLib();
    return *s_window;
}

std::optional<MemoryBlock> CCSLib::SequenceOf(const ObjProgramClass& program) {
    const int64_t pads = program.OF_PAD();
    if (!program.OK() || pads < 0)
        return std::nullopt;
    const int64_t at = pads + ObjProgramClass::kPadLen;
    const MemoryBlock& data = program.DATA;
    if (at + CCS_Class::kStepCountByte >= data.size())
        return std::nullopt;
    // The count is checked before it is used to work out the block's length, and the whole block
    // must then fit inside the image.
    const int steps = data.byteAt(at + CCS_Class::kStepCountByte);
    if (steps < 1 || steps > CCS_Class::kMaxSteps || at + CCS_Class::BlockSize(steps) > data.size())
        return std::nullopt;
    return data.mid(at, CCS_Class::BlockSize(steps));
}

CCSLib::CCSLib() : EditorWindow(kPrograms) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CCSLib"));
    setWindowTitle(QStringLiteral("CC Sequencer"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    SetOpenFlag(CCS_Module::CCSLib_on);
    SetCleanUpName("CCSLib");
    SetForgetsEditAddress();
    CCSChooserFrame::SetUp(*this, 0xFF323438, [](int n) {
        const ObjProgramClass* p = programAt(n);
        const auto seq = p ? SequenceOf(*p) : std::nullopt;
        return seq ? QStringLiteral("%1 Steps").arg(seq->byteAt(CCS_Class::kStepCountByte)) : QString();
    });
    ButLib()->hide(); // no browser panel here
    m_none = CCSChooserFrame::SelectNone(*this);
    connect(m_none, &Button_Class::Click, this, [this] { close(); });
    GridShow_Type(1);
    ResizeMe();
}

CCSLib::~CCSLib() {
    CCS_Module::CCSLib_on = false;
}

void CCSLib::ShowMe() {
    Grid()->reDraw(false);
    show();
    raise();
}

void CCSLib::ApplyToTarget(int64_t n) {
    // The bank and program numbers follow the click even when nothing gets copied: 300 gives bank
    // 2, program 44.
    MBn = n / 128;
    MPr = n % 128;
    if (n <= 0)
        return;
    const ObjProgramClass* program = programAt(n);
    const auto sequence = program ? SequenceOf(*program) : std::nullopt;
    const int channel = ccsWin::EditedChannel();
    CCS_Class* block = CCS_Module::BlockOf(channel);
    // Both a source sequence and a target block are needed; lacking either, the edit program stays
    // as it was.
    if (!sequence || !block) {
        Platform::TellUser(this, tr("Program %1 holds no CC sequence in the librarian: nothing was copied.").arg(n));
        return;
    }
    // The image as a preset's: 20 name bytes, then the block.
    MemoryBlock image(20);
    image.resize(20 + sequence->size());
    for (int64_t i = 0; i < sequence->size(); ++i)
        image.setByte(20 + i, sequence->byteAt(i));
    // A refused install ends here, so the instrument is not sent a sequence the editor did not
    // take over.
    if (!block->InstallPreset(image, channel))
        return;
    sendWhole(*block, channel);
}

void CCSLib::closeEvent(QCloseEvent* event) {
    // Cleared here as well as in the destructor because Qt defers deletion on close, and the flag
    // would otherwise stay set until then.
    CCS_Module::CCSLib_on = false;
    QWidget::closeEvent(event);
}

void CCSLib::onActivated() {
    Grid()->setFocus();
}
