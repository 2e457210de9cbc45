#include "editors/program/PrgCOMM.h"

#include "app/Declaration_Module.h"
#include "editors/program/CMN_ComCon.h"
#include "editors/program/CMN_FXCon.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/Pad_Cntrol.h"
#include "editors/program/Pad_CommonCon.h"
#include "editors/program/PadsCon.h"
#include "midi/NRPN_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "params/ProgCommExtraModule.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "ui/widgets/ButtonLayerClass.h"
#include "ui/widgets/Button_Class.h"
#include "ui/widgets/VtXVirPRGCont.h"
#include "ui/widgets/VtxOwners.h"
#include "windows/main/LCDClass.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace New_ProgramModule;
using TestSupport::OutboundRecorder;

namespace {

namespace D = Declaration_Module;

bool waitFor(const std::function<bool()>& done, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A program on channel 5 in the edit buffer (three layers, or the organ
// fixture), the page tables with their owners, and the window closed again
// after each test.
class ProgramCommonWindow : public ::testing::Test {
protected:
    static constexpr int kChannel = 5;

    void SetUp() override {
        Initialize_VTXCOM();
        Initialize_VTXLAY();
        Initialize_VTXRQ8();
        RegisterOwners();
        PrgCOMM::StartUp();
        load(ProgramFixtures::LayerProgram(3));
    }

    void TearDown() override {
        if (PrgCOMM* w = PrgCOMM::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void load(const ProgramFixtures::ProgramParts& parts) {
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(kChannel);
        ProgramFixtures::Receive(*p, parts);
        Program_Banks_Module::NQ1EDIT[kChannel] = p;
        p->Display_Common(kChannel);
        program = p.get();
    }

    static void activate(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    PrgCOMM& open() {
        EXPECT_TRUE(PrgCOMM::ShowForCurrentChannel());
        PrgCOMM* w = PrgCOMM::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    int asks(ModelOutbound::Part part) const {
        int n = 0;
        for (const auto& a : out.asked)
            n += a.part == part && a.channel == kChannel ? 1 : 0;
        return n;
    }

    ScopedValue<ProgramPageCache> cache{Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock};
    ScopedValue<PrgCOMM::Openers> openers{PrgCOMM::Open};
    OutboundRecorder out;
    std::unique_ptr<QObject> following = FollowModel();
    NQ1ProgClass* program = nullptr;
};

TEST_F(ProgramCommonWindow, OpensOnItsCommonPageWithTheProgram) {
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    PrgCOMM& w = open();
    EXPECT_TRUE(D::PrgCOMM_Win);
    EXPECT_EQ(w.size(), QSize(PrgCOMM::kWidth, PrgCOMM::kHeight));
    EXPECT_EQ(w.minimumSize(), QSize(935, 250));
    EXPECT_EQ(w.ArrType, 1);
    EXPECT_EQ(w.CMN_Com()->geometry(), QRect(12, 60, 900, 100));
    EXPECT_TRUE(w.CMN_Com()->isVisible());
    EXPECT_FALSE(w.CMN_FX()->isVisible());
    EXPECT_TRUE(w.ButVPT()->isVisible());
    EXPECT_FALSE(w.ButC(12)->isVisible()) << "no pads button";
    EXPECT_EQ(w.LSUM()->L_Count, 2);
    EXPECT_EQ(w.LCD()->Caption[3], QStringLiteral("Layers: 3"));

    // The routing page and back; any other page leaves both hidden.
    w.ArrangeComm(2);
    EXPECT_EQ(w.CMN_FX()->geometry(), QRect(12, 60, 820, 100));
    EXPECT_EQ(w.CMN_Com()->geometry(), QRect(-40, -300, 10, 100));
    EXPECT_FALSE(w.CMN_Com()->isVisible());
    w.ArrangeComm(0);
    EXPECT_FALSE(w.CMN_Com()->isVisible());
    EXPECT_FALSE(w.CMN_FX()->isVisible());
    EXPECT_TRUE(w.LSUM()->isVisible());
}

TEST_F(ProgramCommonWindow, GalleryShowsAThreeLayerAndAnOrganProgram) {
    PrgCOMM& w = open();
    const QImage image = Gallery::Render(w, QStringLiteral("PrgCOMM"));
    EXPECT_EQ(image.size(), QSize(955, 600));
    EXPECT_EQ(w.MoonC()->geometry(), QRect(12, 2, 923, 56));
    EXPECT_EQ(w.LSUM()->geometry().topLeft(), QPoint(-4, 158));
    EXPECT_EQ(w.ButC(0)->geometry(), QRect(35, 29, 53, 20));
    EXPECT_EQ(w.ButC(2)->geometry(), QRect(568, 10, 56, 20));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.LSUM()->LYR(i)->isHidden()) << i;
    EXPECT_TRUE(w.LSUM()->LYR(3)->isHidden());
    EXPECT_TRUE(w.LCD()->Caption[0].endsWith(QString::fromLatin1(program->ProgramName())));
    w.ArrangeComm(2);
    Gallery::Render(w, QStringLiteral("PrgCOMM_Routing"));
    w.close();

    // An organ program: the window is not shown for it; its render shows the
    // program on the display and one layer on the strip.
    load(ProgramFixtures::OrganProgram());
    EXPECT_FALSE(PrgCOMM::ShowForCurrentChannel());
    EXPECT_EQ(PrgCOMM::ifOpen(), nullptr);
    PrgCOMM& organ = PrgCOMM::instance();
    organ.resize(955, 600);
    const QImage organImage = Gallery::Render(organ, QStringLiteral("PrgCOMM_Organ"));
    EXPECT_EQ(organImage.size(), QSize(955, 600));
    organ.close();
}

} // namespace
