/*
 * Builds the five controls from one table, paints their backdrop once into a picture and hands
 * both to the page host. Values load through get_Values for the channel in m_ref; a change leaves
 * as CommonChanged with the control's index, a press on the program control as
 * ProgramChooserRequested. What a value means for the rest of the page is left to the receiver of
 * these signals.
 */
#include "editors/program/Pad_CommonCon.h"

#include "editors/program/PadsModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/virtual/VtxOwnerKeys.h"

namespace {

struct CommonRow {
    const char* caption;
    int left, top, width;
    int min, max;
    PadsModule::PadParam param;
    int valueLabWidth;
};

// Row order is the control index that CommonChanged reports and PadsCon::setCommParameters
// switches on, so rows cannot be reordered alone. Lefts and widths keep the columns apart: 202 +
// 250 ends at 452, before 472.
constexpr CommonRow kRows[5] = {
    {"Pads Control", 12, 32, 170, -1, 2, PadsModule::kPadsControl, 84},
    {"Pads Channel", 12, 56, 170, -1, 16, PadsModule::kPadsChannel, 84},
    {"Pads Program", 202, 32, 250, 0, 8191, PadsModule::kPadsProgram, 160},
    {"Velocity Mode", 472, 32, 170, -1, 127, PadsModule::kVelocityMode, 70},
    {"Single Pad Mode", 472, 56, 170, 0, 1, PadsModule::kSingleMode, 70},
};

} // namespace

Pad_CommonCon::Pad_CommonCon(LayerRef ref, QWidget* parent) : VtxPageHost(parent), m_ref(ref) {
    resize(kWidth, kHeight);
    SetContextSource([this] { return std::pair<int64_t, int64_t>{m_ref.channel, 0}; });
    Construct_Conttols();
    Punch(kWidth, kHeight);
    SetBackdrop(m_pic);
    std::vector<VtXVirPRGCont*> list;
    for (auto& c : m_controls)
        list.push_back(c.get());
    SetControls(std::move(list));
}

Pad_CommonCon::~Pad_CommonCon() {
    // The host was given raw pointers to controls that m_controls destroys before the base class
    // destructor runs, so its list is emptied first.
    SetControls({});
}

void Pad_CommonCon::Construct_Conttols() {
    for (int i = 0; i < 5; ++i) {
        const CommonRow& row = kRows[i];
        auto c = std::make_unique<VtXCont>();
        c->OnChanged = [this](VtXCont& control) { emit CommonChanged(static_cast<int>(control.xIndex)); };
        c->OnChooseProgram = [this](VtXCont&) { emit ProgramChooserRequested(); };
        c->MapToScreen = [this](QPoint p) { return mapToGlobal(p); };
        // Only Pads Control shows until the values say otherwise.
        c->InitBounds(row.left, row.top, row.width, 24, i == 0, 0);
        c->InitParams(i, QString::fromLatin1(row.caption), VtxOwners::Code(VtxOwners::Domain::Global),
                      row.min, row.max, 1, 5555, 0, row.param, 456, 0);
        c->InitApear(0, row.valueLabWidth, 1, true, true, 100);
        m_controls[static_cast<size_t>(i)] = std::move(c);
    }
}

void Pad_CommonCon::Punch(int w, int h) {
    m_pic = std::make_shared<Picture>(w, h, 32);
    Graphics& g = m_pic->graphics();
    g.setForeColor(Global_Module::GetColor_EDIT());
    g.fillRect(0, 0, w, h);
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(true);
    g.setTextSize(12);
    g.setForeColor(Global_Module::GetGrpCaptionColor());
    g.drawString(QStringLiteral("PAD CONTROLS"), 22, 20);
    g.setBold(false);
}

void Pad_CommonCon::setParValue(int i) {
    if (i < 0 || i >= 5)
        return;
    if (PadPar(i).Visible)
        RefreshControl(&PadPar(i));
    else
        RefreshAll();
}

void Pad_CommonCon::get_Values() {
    // The channel comes from the context source set in the constructor, which reads m_ref when
    // called, so SetRef needs no further step here.
    const int64_t channel = Context().first;
    for (int i = 0; i < 5; ++i)
        PadPar(i).Put_Value(channel);
}
