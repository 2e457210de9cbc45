#include "ui/widgets/popups/ValueEntryCombo.h"

#include "platform/NestedLoop.h"
#include "platform/PromptGuard.h"
#include "ui/widgets/skin/Speech_Module.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QWindow>

namespace {

bool isCloseKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

ValueEntryCombo::ValueEntryCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    m_model = new QStringListModel(this);
    setModel(m_model);
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ValueEntryCombo::edited);
    connect(this, qOverload<int>(&QComboBox::activated), this, &ValueEntryCombo::picked);
}

ValueEntryCombo::~ValueEntryCombo() = default;

void ValueEntryCombo::showList() {
    QStringList rows;
    rows.reserve(m_list.size());
    for (const QString& caption : m_list.captions())
        rows << caption;
    m_model->setStringList(rows);
    setCurrentIndex(-1);
    clearEditText();
    m_pickedRow = -1;
}

void ValueEntryCombo::bind(std::function<void(int64_t)> apply, int64_t oldValue) {
    m_apply = std::move(apply);
    OldValue = oldValue;
    NewValue = -9888;
    m_pickedRow = -1;
}

void ValueEntryCombo::unbind() {
    m_apply = nullptr;
    m_pickedRow = -1;
    onUnbind();
}

void ValueEntryCombo::applyValue(int64_t value) {
    if (!m_apply)
        return;
    NewValue = value;
    m_apply(value);
}

std::optional<int64_t> ValueEntryCombo::ChangeValue(const QString& text) {
    // A row picked from the drop-down stands for itself, even when an earlier
    // caption begins with the same text.
    if (m_pickedRow >= 0 && m_pickedRow < m_list.size() && text == m_list.caption(m_pickedRow)) {
        const int64_t v = m_list.value(m_pickedRow);
        applyValue(v);
        return v;
    }
    const std::optional<int64_t> v = m_list.matchValue(text);
    if (v)
        applyValue(*v);
    return v;
}

void ValueEntryCombo::picked(int row) {
    m_pickedRow = row;
    if (row < 0 || row >= m_list.size())
        return;
    if (applyWhileTyping)
        applyValue(m_list.value(row));
    Speech_Module::Talk(m_list.caption(row));
}

void ValueEntryCombo::edited(const QString& text) {
    m_pickedRow = -1;
    if (text.isEmpty())
        return;
    if (applyWhileTyping)
        ChangeValue(text);
    Speech_Module::Talk(text);
}

bool ValueEntryCombo::handleKey(int key) {
    // Escape applies nothing more: what typing applied stays.
    if (key != Qt::Key_Escape)
        ChangeValue(currentText());
    emit closeRequested();
    return true;
}

bool ValueEntryCombo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == lineEdit() || watched == this)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isCloseKey(key->key()))
            return handleKey(key->key());
    }
    return QComboBox::eventFilter(watched, event);
}

ValueEntryWindow::ValueEntryWindow(bool modal, ValueEntryCombo* combo, QWidget* parent)
    : QWidget(parent, modal ? Qt::Dialog | Qt::FramelessWindowHint : Qt::Tool | Qt::FramelessWindowHint),
      m_combo(combo) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Holding the keyboard over its editor, it is a box: a key acts on it or on nothing.
    Platform::CountAsABox(*this);
    setWindowTitle(QStringLiteral("Value"));
    if (modal)
        setWindowModality(Qt::ApplicationModal);
    setMinimumSize(modal ? 20 : 10, modal ? 20 : 18);
    resize(292, 20);
    m_combo->setParent(this);
    m_combo->setObjectName(QStringLiteral("Combo"));
    m_combo->setGeometry(0, 0, 80, 20);
    if (modal)
        m_combo->setToolTip(QStringLiteral("Press Enter to apply change"));
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (TheForm) {
            TheForm->show();
            TheForm->raise();
            TheForm->activateWindow();
        }
    });
    connect(m_combo, &ValueEntryCombo::closeRequested, this, [this] {
        m_combo->unbind();
        close();
    });
}

ValueEntryWindow::~ValueEntryWindow() {
    // The base's destructor announces this window's end: a strip that
    // followed itself would hear it half destroyed.
    disconnect(m_followedGone);
}

void ValueEntryWindow::ShowAt(int left, int top, int width) {
    setGeometry(left, top, width, 20);
    m_combo->setGeometry(0, 0, width, 20);
    if (!m_guard && TheForm)
        m_guard = std::make_unique<PromptGuard>(TheForm, PromptGuard::Kind::Beside);
    followForm();
    // The strip belongs to the window it edits: over a modal one (the effect
    // chain editor) Qt would block a window it does not own, and the strip
    // would lie under it taking no key and no click.
    winId();
    if (QWindow* own = windowHandle())
        own->setTransientParent(TheForm ? TheForm->window()->windowHandle() : nullptr);
    show();
    raise();
    activateWindow();
    m_combo->setFocus();
    m_combo->clearEditText();
}

void ValueEntryWindow::followForm() {
    if (m_followed == TheForm)
        return;
    if (m_followed)
        m_followed->removeEventFilter(this);
    disconnect(m_followedGone);
    m_followed = TheForm;
    if (!m_followed)
        return;
    m_followed->installEventFilter(this);
    m_followedGone = connect(m_followed, &QObject::destroyed, this, [this] { formGone(); });
}

void ValueEntryWindow::formGone() {
    m_timer->stop();
    TheForm = nullptr;
    m_combo->unbind();
    hide();
}

bool ValueEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_followed && event->type() == QEvent::Hide)
        formGone();
    return QWidget::eventFilter(watched, event);
}

void ValueEntryWindow::Event_Deactivate() {
    hide();
    m_timer->start();
}

void ValueEntryWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The drop-down list of the combo box is a pop-up of the strip, not another window.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        QApplication::activeWindow() != nullptr && QApplication::activePopupWidget() == nullptr)
        Event_Deactivate();
}

void ValueEntryWindow::hideEvent(QHideEvent* event) {
    // What is up over the strip (its text field's menu, the combo's list, a
    // menu over that) goes with it, from the top down.
    const auto ours = [this](const QWidget* up) {
        for (const QWidget* w = up; w; w = w->parentWidget())
            if (w == this)
                return true;
        return false;
    };
    while (QWidget* up = QApplication::activePopupWidget()) {
        if (!ours(up))
            break;
        up->close();
        if (QApplication::activePopupWidget() == up)
            break; // it refused to close
    }
    // A hidden pop-up no longer edits its control.
    m_combo->unbind();
    m_guard.reset();
    QWidget::hideEvent(event);
}

void ValueEntryWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the window past the combo box: as in the combo box.
    if (isCloseKey(event->key())) {
        // Escape applies the text again only where typing applied it
        // already, so the control keeps the value the user has seen.
        if (event->key() != Qt::Key_Escape || m_combo->applyWhileTyping)
            m_combo->ChangeValue(m_combo->currentText());
        m_combo->unbind();
        hide();
        event->setAccepted(event->key() == Qt::Key_Escape);
        return;
    }
    QWidget::keyPressEvent(event);
}
