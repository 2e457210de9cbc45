#include "debug/objects/DebugIO.h"

#include "debug/Debug_Module.h"
#include "midi/IOClass.h"
#include "midi/ObjectModule.h"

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
    SetUpForm(this, QStringLiteral("Object IO"), QSize(800, 300),
              Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    SetOpenFlag(Debug_Module::DebugOb_Win);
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
    Stat = new QLabel(QStringLiteral("-"), this);
    Stat->setGeometry(16, 54, 760, 20);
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
    view(84, TextO, TextO1, ScrollBO, OfsLabO, true);
    view(164, TextP, TextP1, ScrollP, OfsLabP, false);
    auto* up = new QPushButton(QStringLiteral("Up"), this);
    up->setGeometry(16, 250, 60, 24);
    OKLab = new QLabel(QStringLiteral("-"), this);
    OKLab->setGeometry(86, 250, 120, 24);
    auto* find50 = new QPushButton(QStringLiteral("Find"), this);
    find50->setGeometry(216, 250, 60, 24);
    auto* find15 = new QPushButton(QStringLiteral("Find"), this);
    find15->setGeometry(286, 250, 60, 24);
    connect(BevelButton1, &QPushButton::clicked, this, [this] { OpenObject(); });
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
    try {
        Stat->setText(ObjectModule::I_O_I->Open_Object_Test(*type, *id));
    } catch (const std::exception& e) {
        Stat->setText(QStringLiteral("Not sent: ") + QString::fromUtf8(e.what()));
    }
    return Stat->text();
}

QString DebugIO::HexLine(const QByteArray& buffer, int offset) {
    QString text;
    for (qsizetype i = std::max(0, offset); i <= offset + 100 && i < buffer.size(); ++i)
        text += QString::asprintf("%02X  ", static_cast<unsigned char>(buffer.at(i)));
    return text;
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
    (o ? TextO : TextP)->setText(HexLine(buffer, offset));
    (o ? TextO1 : TextP1)->setText(QString::fromLatin1(buffer.mid(offset, 100)));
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
