#include "editors/program/Cnt_VtxCont.h"

#include "editors/program/VtXCont.h"
#include "ui/widgets/Speech_Module.h"

#include <QKeyEvent>
#include <QLineEdit>

Cnt_VtxCont::Cnt_VtxCont(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The text stays as typed: each change applies what the user typed so far.
    setCompleter(nullptr);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        ChangeValue(text);
        Speech_Module::SpeakNow(text);
    });
}

bool Cnt_VtxCont::Set_Cont(VtXCont& control, int64_t channel, int64_t layer, int64_t value, QObject* host) {
    BlockMe = true;
    m_control = &control;
    m_host = host;
    m_hosted = host != nullptr;
    xChan = channel;
    xLay = layer;
    MinX = control.Min;
    MaxX = control.Max;
    OldValue = value;
    clear();
    m_capt.clear();
    m_valInx.clear();
    if (control.Group != 457) {
        m_control = nullptr;
        return false;
    }
    Make_PAD();
    clearEditText();
    BlockMe = false;
    return true;
}

void Cnt_VtxCont::Make_PAD() {
    for (int64_t v = MinX; v <= MaxX; ++v) {
        const QString t = m_control->getLabel(v);
        if (t.isEmpty())
            continue;
        m_capt.push_back(t);
        m_valInx.push_back(v);
        addItem(t);
    }
}

void Cnt_VtxCont::ChangeValue(const QString& text) {
    if (BlockMe || !m_control || (m_hosted && !m_host))
        return;
    QString s = text.trimmed();
    if (s.startsWith(QLatin1Char('.')))
        s.prepend(QLatin1Char('0'));
    if (s.isEmpty())
        return;
    for (size_t i = 0; i < m_capt.size(); ++i) {
        if (m_capt[i].left(s.size()).compare(s, Qt::CaseInsensitive) == 0) {
            m_control->set_Value(xChan, m_valInx[i]);
            return;
        }
    }
}

void Cnt_VtxCont::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ChangeValue(currentText());
        emit Done();
        event->accept();
        return;
    case Qt::Key_Escape:
        emit Done();
        event->accept();
        return;
    default:
        QComboBox::keyPressEvent(event);
    }
}
