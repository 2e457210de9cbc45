#include "app/MessageBoxPrompt.h"

#include "windows/frame/MsgWin.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

MessageBoxPrompt& MessageBoxPrompt::instance() {
    static MessageBoxPrompt prompt;
    return prompt;
}

namespace {

// Room the window manager's title bar takes beside the title: its icon, buttons and
// margins, with some to spare for a title font wider than ours.
constexpr int kTitleBarButtons = 160;

// The window manager draws the title with the program's name after it, in a
// bar as wide as the box: a box with a short text is made wide enough that
// the title is not cut.
void widenForTitle(QMessageBox& box) {
    QString title = box.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && !title.endsWith(program))
        title += QStringLiteral(" \u2014 ") + program;
    QFont font = box.font();
    font.setBold(true);
    const int wanted = QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// A box over the window that asks, modal to that window only; code without a
// window gets an application-modal box over the active window. The box goes
// with its window: then no button was pressed.
// Buttons named by the asking code: (text, role); the default one is also Escape's.
struct NamedButtons {
    QList<std::pair<QString, QMessageBox::ButtonRole>> buttons;
    int byDefault = 0;
};

// The box's answer: the standard button pressed, or the named one's index
// (none pressed: NoButton, -1).
struct Pressed {
    QMessageBox::StandardButton standard = QMessageBox::NoButton;
    int named = -1;
};

Pressed runBox(QObject* owner, QMessageBox::Icon icon, const QString& title, const QString& text,
               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
               const NamedButtons& named) {
    QWidget* over = Platform::PromptWindow(owner);
    // Under the title of the window that asks when the question has none of its own.
    QPointer<QMessageBox> box =
        new QMessageBox(icon, title.isEmpty() && over ? over->windowTitle() : title, text, buttons, over);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    QList<QAbstractButton*> namedButtons;
    for (const auto& [name, role] : named.buttons)
        namedButtons << box->addButton(name, role);
    if (!namedButtons.isEmpty()) {
        auto* byDefault = qobject_cast<QPushButton*>(namedButtons.value(named.byDefault));
        box->setDefaultButton(byDefault);
        box->setEscapeButton(byDefault);
    }
    widenForTitle(*box);
    if (owner) {
        box->setWindowModality(Qt::WindowModal);
        // The one who asks went: the question is withdrawn.
        QObject::connect(owner, &QObject::destroyed, box, [box] {
            if (box)
                box->reject();
        });
    }
    box->exec();
    if (!box)
        return {};
    const Pressed pressed{box->standardButton(box->clickedButton()),
                          int(namedButtons.indexOf(box->clickedButton()))};
    delete box.data();
    return pressed;
}

QMessageBox::StandardButton runBox(QObject* owner, QMessageBox::Icon icon, const QString& title,
                                   const QString& text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    return runBox(owner, icon, title, text, buttons, defaultButton, {}).standard;
}

} // namespace

void MessageBoxPrompt::warn(const QString& text) {
    runBox(nullptr, QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void MessageBoxPrompt::message(QObject* owner, const QString& text) {
    runBox(owner, QMessageBox::Information, QString(), text, QMessageBox::Ok);
}

bool MessageBoxPrompt::askYesNo(QObject* owner, const QString& question) {
    return runBox(owner, QMessageBox::Question, QString(), question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool MessageBoxPrompt::askOkCancel(QObject* owner, const QString& question) {
    return runBox(owner, QMessageBox::Question, QString(), question, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

std::optional<bool> MessageBoxPrompt::askActOrKeep(QObject* owner, const QString& question, const QString& act,
                                                   const QString& keep) {
    const NamedButtons named{{{act, QMessageBox::AcceptRole}, {keep, QMessageBox::RejectRole}}, 1};
    const int pressed = runBox(owner, QMessageBox::Question, QString(), question, QMessageBox::NoButton,
                               QMessageBox::NoButton, named)
                            .named;
    // A box the quit closed was answered by no one.
    if (pressed < 0)
        return std::nullopt;
    return pressed == 0;
}

int MessageBoxPrompt::askInBox(QObject* owner, const QString& question, bool withNo) {
    QWidget* over = owner ? Platform::PromptWindow(owner) : nullptr;
    return withNo ? MsgWin::Message(question, over) : MsgWin::Ask(question, over);
}

void MessageBoxPrompt::refuseAndQuit(QObject* owner, const QString& text) {
    runBox(owner, QMessageBox::Warning, QString(), text, QMessageBox::Ok);
    QCoreApplication::exit(0);
}

Platform::UserPrompt::ThreeWay MessageBoxPrompt::askThreeWay(QObject* owner, const QString& title,
                                                             const QString& question) {
    const auto b = runBox(owner, QMessageBox::Question, title, question,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    return b == QMessageBox::Yes ? ThreeWay::Yes : b == QMessageBox::No ? ThreeWay::No : ThreeWay::Cancel;
}
