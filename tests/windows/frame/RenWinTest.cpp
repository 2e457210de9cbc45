#include "windows/frame/RenWin.h"

#include "state/Declaration_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "windows/main/BankFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace D = Declaration_Module;
using Write = ModelOutbound::Write;

// A user store (programs 4096, 4100, multis 4097, 4200), an edit program with
// three layers on the current channel, the outbound recorded.
class RenamePopUp : public ::testing::Test {
protected:
    static constexpr int kChannel = 5;

    void SetUp() override {
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(kChannel);
        ProgramFixtures::Receive(*p, ProgramFixtures::LayerProgram(3));
        Program_Banks_Module::NQ1EDIT[kChannel] = p;
    }
    void TearDown() override {
        if (RenWin* pop = RenWin::existing())
            pop->HideMe();
    }

    BankFixture::Scope store;
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    TestSupport::OutboundRecorder out;
    RecordingPrompt prompt;
};

TEST_F(RenamePopUp, NamesTravelAsSixteenPrintableBytesPaddedWithNulToTwenty) {
    struct Case {
        QString typed;
        QByteArray kept; // before the padding
        QString refused;
    };
    const Case cases[] = {
        {QStringLiteral("Warm Pad"), "Warm Pad", {}},
        {QStringLiteral("Sixteen Letters!"), "Sixteen Letters!", {}},
        {QStringLiteral("Twenty Letters Long!"), "Twenty Letters L", {}},
        {QString(), {}, {}},
        {QStringLiteral("Caf\u00e9\tBells"), "CafBells", QStringLiteral("\u00e9\t")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString refused;
        const QByteArray name = RenWin::NameBytes(c.typed, &refused);
        EXPECT_EQ(name, c.kept + QByteArray(20 - c.kept.size(), '\0'));
        EXPECT_EQ(refused, c.refused);
    }
}

// Each function code calls its routine with its number; numbers that name no
// user object rename nothing, a factory number with a note; stored objects
// only after the user agreed.
TEST_F(RenamePopUp, FunctionCodesRenameWhatTheirNumberNames) {
    struct Case {
        const char* code;
        int64_t number;
        std::optional<Write> what; // the routine; none: nothing renamed
        bool asked;
        bool told;
    };
    const Case cases[] = {
        {"ProgComEdit", kChannel, Write::ProgramNameEdit, false, false},
        {"progcomedit", kChannel, Write::ProgramNameEdit, false, false},
        {"ProgComEdit", kChannel + 1, std::nullopt, false, false}, // no edit program there
        {"ProgComRom", 4100, Write::ProgramNameStored, true, false},
        {"ProgComRom", 0, std::nullopt, false, false},
        {"ProgComRom", -3, std::nullopt, false, false},
        {"ProgComRom", 7, std::nullopt, false, true},
        {"ProgComRom", 4095, std::nullopt, false, true},
        {"ProgComRom", 5000, std::nullopt, false, false}, // an empty user slot
        {"SetupRom", 4097, Write::SetupNameStored, true, false},
        {"SETUPROM", 4200, Write::SetupNameStored, true, false},
        {"SetupRom", 0, std::nullopt, false, false},
        {"SetupRom", 2, std::nullopt, false, true},
        {"LayerEdit", 2, Write::LayerNameEdit, false, false},
        {"LayerEdit", 3, std::nullopt, false, false}, // the program has three layers
        {"Other", 4100, std::nullopt, false, false},
    };
    const QByteArray name = RenWin::NameBytes(QStringLiteral("New Name"));
    prompt.answer = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " " << c.number);
        out.writes.clear();
        prompt.questions.clear();
        prompt.messages.clear();
        EXPECT_EQ(RenWin::Rename(QString::fromLatin1(c.code), c.number, name), c.what.has_value());
        EXPECT_EQ(prompt.questions.size(), c.asked ? 1 : 0);
        EXPECT_EQ(prompt.messages.size(), c.told ? 1 : 0);
        if (!c.what) {
            EXPECT_TRUE(out.writes.empty());
            continue;
        }
        ASSERT_EQ(out.writes.size(), 1u);
        const auto& w = out.writes[0];
        EXPECT_EQ(w.what, *c.what);
        EXPECT_EQ(w.data, name);
        switch (*c.what) {
        case Write::ProgramNameEdit:
            EXPECT_EQ(w.channel, c.number);
            break;
        case Write::LayerNameEdit:
            EXPECT_EQ(w.channel, kChannel) << "the current channel";
            EXPECT_EQ(w.index, c.number);
            break;
        default:
            EXPECT_EQ(w.id, c.number);
        }
    }
    // No to the question writes nothing.
    prompt.answer = false;
    out.writes.clear();
    EXPECT_FALSE(RenWin::Rename(QStringLiteral("ProgComRom"), 4100, name));
    EXPECT_TRUE(out.writes.empty());
}

// Return, keypad Enter and OK commit; losing the focus hides it and renames
// nothing, and the next opening starts from the given name. Escape is typing
// like any other key: it neither closes the pop-up nor renames.
TEST_F(RenamePopUp, CommitsOnlyOnReturnEnterOrOk) {
    RenWin& pop = RenWin::instance();
    EXPECT_EQ(&pop, &RenWin::instance()) << "one instance";
    struct Case {
        const char* way;
        std::function<void()> out;
        bool renamed;
    };
    const Case cases[] = {
        {"Return", [&] { QTest::keyClick(pop.RenText, Qt::Key_Return); }, true},
        {"keypad Enter", [&] { QTest::keyClick(pop.RenText, Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {"OK", [&] { pop.BevelB->click(); }, true},
        {"focus lost",
         [&] {
             QEvent e(QEvent::WindowDeactivate);
             QApplication::sendEvent(&pop, &e);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        out.writes.clear();
        pop.ShowMe(QStringLiteral("LayerEdit"), 1, QStringLiteral("  Old Name  "), 14, QColor(0x848ADD),
                   QColor(0xFFFFFF), 100, 200, 300, 22);
        EXPECT_EQ(pop.NameX, QStringLiteral("Old Name"));
        EXPECT_EQ(pop.RenText->text(), QStringLiteral("Old Name"));
        EXPECT_EQ(pop.geometry(), QRect(100, 200, 300, 22));
        EXPECT_EQ(pop.RenText->geometry(), QRect(0, 0, 270, 22));
        EXPECT_EQ(pop.BevelB->geometry(), QRect(270, 0, 30, 22));
        pop.RenText->selectAll();
        QTest::keyClicks(pop.RenText, QStringLiteral("Bright Layer Name!"));
        EXPECT_EQ(pop.RenText->text(), QStringLiteral("Bright Layer Nam")) << "a 17th character is refused";
        c.out();
        EXPECT_FALSE(pop.isVisible());
        ASSERT_EQ(out.writes.size(), c.renamed ? 1u : 0u);
        if (c.renamed) {
            EXPECT_EQ(out.writes[0].data, RenWin::NameBytes(QStringLiteral("Bright Layer Nam")));
        }
    }
    pop.ShowMe(QStringLiteral("LayerEdit"), 1, QStringLiteral("Old Name"), 14, QColor(0x848ADD),
               QColor(0xFFFFFF), 100, 200, 300, 22);
    out.writes.clear();
    QTest::keyClick(pop.RenText, Qt::Key_Escape);
    EXPECT_TRUE(pop.isVisible());
    EXPECT_EQ(pop.RenText->text(), QStringLiteral("Old Name"));
    EXPECT_TRUE(out.writes.empty());
    pop.HideMe();
    EXPECT_TRUE(prompt.messages.isEmpty());
}

} // namespace
