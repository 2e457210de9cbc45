#include "debug/objects/DebugIO.h"

#include "debug/Debug_Module.h"
#include "files/NQ1Class.h"
#include "midi/IOClass.h"
#include "midi/ObjectModule.h"
#include "model/ModelNotifications.h"
#include "model/ObjAlgClass.h"
#include "model/ObjProgramClass.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "state/Declaration_Module.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <exception>

namespace {
QPointer<DebugIO> s_window;

// A whole decimal number 1..16383, else nothing.
std::optional<int> number(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < 1 || v > DebugIO::kMaxNumber)
        return std::nullopt;
    return v;
}
} // namespace

DebugIO& DebugIO::instance() {
    if (!s_window)
        s_window = new DebugIO();
    return *s_window;
}

bool DebugIO::exists() {
    return !s_window.isNull();
}

DebugIO::DebugIO() {
    s_window = this;
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpForm(this, QStringLiteral("Object IO"), QSize(800, 464),
              Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    SetOpenFlag(Debug_Module::DebugOb_Win);
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setRange(10, 200);
    ScrollBar1->setValue(100);
    ScrollBar1->setPageStep(20);
    ScrollBar1->setGeometry(0, 4, 14, 70);
    BevelButton1 = new QPushButton(QStringLiteral("Open Obj"), this);
    BevelButton1->setGeometry(16, 24, 80, 24);
    auto* typeLabel = new QLabel(QStringLiteral("Type"), this);
    typeLabel->setGeometry(106, 4, 60, 18);
    EType = new QComboBox(this);
    EType->setEditable(true);
    EType->setEditText(QStringLiteral("138"));
    EType->setGeometry(106, 24, 80, 24);
    auto* idLabel = new QLabel(QStringLiteral("Idno"), this);
    idLabel->setGeometry(196, 4, 60, 18);
    EId = new QLineEdit(QStringLiteral("1"), this);
    EId->setGeometry(196, 24, 80, 24);
    BevelButton2 = new QPushButton(QStringLiteral("Dump Obj"), this);
    BevelButton2->setGeometry(286, 24, 80, 24);
    Stat = new QLabel(QStringLiteral("-"), this);
    Stat->setGeometry(16, 54, 760, 20);
    Stat1 = new QLabel(QStringLiteral("-"), this);
    Stat1->setGeometry(16, 76, 760, 20);
    const auto view = [this](int y, QLineEdit*& hex, QLineEdit*& raw, QScrollBar*& bar, QLabel*& label, bool o) {
        hex = new QLineEdit(this);
        hex->setGeometry(16, y, 768, 22);
        raw = new QLineEdit(this);
        raw->setGeometry(16, y + 26, 768, 22);
        bar = new QScrollBar(Qt::Horizontal, this);
        bar->setRange(0, 0);
        bar->setPageStep(20);
        bar->setGeometry(16, y + 52, 700, 18);
        label = new QLabel(QStringLiteral("0"), this);
        label->setGeometry(724, y + 52, 60, 18);
        connect(bar, &QScrollBar::valueChanged, this, [this, o](int v) { draw(o, v); });
    };
    view(104, TextO, TextO1, ScrollBO, OfsLabO, true);
    view(184, TextP, TextP1, ScrollP, OfsLabP, false);
    auto* up = new QPushButton(QStringLiteral("Up"), this);
    up->setGeometry(16, 270, 60, 24);
    OKLab = new QLabel(QStringLiteral("-"), this);
    OKLab->setGeometry(86, 270, 120, 24);
    auto* find50 = new QPushButton(QStringLiteral("Find"), this);
    find50->setGeometry(216, 270, 60, 24);
    auto* find15 = new QPushButton(QStringLiteral("Find"), this);
    find15->setGeometry(286, 270, 60, 24);
    BevelButton3 = new QPushButton(QStringLiteral("Compare"), this);
    BevelButton3->setGeometry(356, 270, 80, 24);
    BevelButton4 = new QPushButton(QStringLiteral("Untitled"), this);
    BevelButton4->setGeometry(16, 420, 80, 24);
    for (size_t i = 0; i < Cap.size(); ++i) {
        Cap[i] = new QLabel(QStringLiteral("-"), this);
        Cap[i]->setGeometry(106 + int(i) * 170, 420, 160, 24);
    }
    connect(BevelButton1, &QPushButton::clicked, this, [this] { OpenObject(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int v) { ScrollBar1_ValueChanged(v); });
    connect(BevelButton2, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });
    connect(BevelButton4, &QPushButton::clicked, this, [this] { BevelButton4_Action(); });
    connect(up, &QPushButton::clicked, this, [this] {
        ScrollBO->setValue(ScrollBO->value() + 20);
        ScrollP->setValue(ScrollP->value() + 20);
    });
    connect(find50, &QPushButton::clicked, this, [this] { Find(0, 50); });
    connect(find15, &QPushButton::clicked, this, [this] { Find(9, 15); });
}

DebugIO::~DebugIO() {
    Debug_Module::DebugOb_Win = false;
    s_window = nullptr;
}

QString DebugIO::OpenObject() {
    const std::optional<int> type = number(EType->currentText());
    const std::optional<int> id = number(EId->text());
    if (!type || !id) {
        Stat->setText(QStringLiteral("Not sent: type and id are whole numbers from 1 to 16383."));
        return Stat->text();
    }
    if (!ObjectModule::I_O_I) {
        Stat->setText(QStringLiteral("Not sent: the object transfer is not running."));
        return Stat->text();
    }
    // The main window's status line is emptied for what the request brings.
    emit ModelNotifications::instance().statusNote(QString());
    try {
        Stat->setText(ObjectModule::I_O_I->Open_Object_Test(*type, *id));
    } catch (const std::exception& e) {
        Stat->setText(QStringLiteral("Not sent: ") + QString::fromUtf8(e.what()));
    }
    return Stat->text();
}

void DebugIO::ScrollBar1_ValueChanged(int value) {
    EType->setEditText(QString::number(value));
    OpenObject();
}

void DebugIO::BevelButton2_Action() {
    if (number(EType->currentText()) && number(EId->text()))
        emit ModelNotifications::instance().statusNote(QString());
}

void DebugIO::BevelButton4_Action() {
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store || !Alg_Fun_Module::AlgCnt) {
        Stat1->setText(QStringLiteral("No diagram test: the object store is not there."));
        return;
    }
    const ObjProgramClass& program = store->Program.peek(1);
    if (!program.OK()) {
        Stat1->setText(QStringLiteral("No diagram test: stored program 1 holds no data."));
        return;
    }
    const int a = program.get_Mod_A_Box(0, 14), b = program.get_Mod_B_Box(0, 14);
    const int c = program.get_Mod_C_Box(0, 14), d = program.get_Mod_D_Box(0, 14);
    const int id = program.FUN_Alg_Layer_ID(0);
    if (id < 0 || id > NQ1Class::kLastNumber) {
        Stat1->setText(
            QStringLiteral("No diagram test: program 1 names algorithm %1, outside the store.").arg(id));
        return;
    }
    AlgControl& diagram = *Alg_Fun_Module::AlgCnt;
    diagram.AlgTypeNo = store->Alg.peek(size_t(id)).AlgTypeNo();
    diagram.ALGTYPECONFIG(a, b, c, d);
    for (size_t i = 0; i < Cap.size(); ++i)
        Cap[i]->setText(Alg_Fun_Module::DSPType[i][0]);
}

void DebugIO::onActivated() {
    EType->setEditText(QStringLiteral("138"));
}

QString DebugIO::HexLine(const QByteArray& buffer, int offset) {
    QString text;
    for (qsizetype i = std::max(0, offset); i <= offset + 100 && i < buffer.size(); ++i)
        text += QString::asprintf("%02X  ", static_cast<unsigned char>(buffer.at(i)));
    return text;
}

void DebugIO::Received(const QByteArray& image) {
    if (!m_testOB.isEmpty())
        SetPC(m_testOB, 0);
    SetOB(image, 0);
}

void DebugIO::SetOB(const QByteArray& buffer, int offset) {
    m_testOB = buffer; // a copy: the stored object may change or go
    ScrollBO->setMaximum(std::max<int>(0, static_cast<int>(buffer.size()) - 1));
    draw(true, offset);
}

void DebugIO::SetPC(const QByteArray& buffer, int offset) {
    m_testOP = buffer;
    ScrollP->setMaximum(std::max<int>(0, static_cast<int>(buffer.size()) - 1));
    draw(false, offset);
}

void DebugIO::draw(bool o, int offset) {
    const QByteArray& buffer = o ? m_testOB : m_testOP;
    // Both lines show from the offset, not from where the cursor was left.
    for (QLineEdit* line : {o ? TextO : TextP, o ? TextO1 : TextP1}) {
        line->setText(line == TextO || line == TextP ? HexLine(buffer, offset)
                                                     : QString::fromLatin1(buffer.mid(offset, 100)));
        line->setCursorPosition(0);
    }
    (o ? OfsLabO : OfsLabP)->setText(QString::number(offset));
    const int n = o ? 80 : -1;
    OKLab->setText(TextO->text().left(n) == TextP->text().left(n) && !TextO->text().isEmpty() ? QStringLiteral("OK")
                                                                                               : QString());
}

int DebugIO::Find(int from, int length) {
    const QByteArray pattern = m_testOP.mid(from, length);
    const int m = pattern.isEmpty() ? -1 : static_cast<int>(m_testOB.indexOf(pattern));
    if (m >= 0)
        ScrollBO->setValue(m);
    OKLab->setText(QStringLiteral("Found ") + QString::number(m));
    return m;
}

void DebugIO::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
