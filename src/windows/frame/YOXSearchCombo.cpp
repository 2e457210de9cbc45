/*
 * Searches a store's entries by typed text and emits SearchResult with the number found.
 * PREPARESEARCH fills the list and must run before a search can find anything. Choosing an entry
 * or pressing Return reports even a repeated number, while typing and leaving the box skip the one
 * last reported.
 */
#include "windows/frame/YOXSearchCombo.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

YOXSearchCombo::YOXSearchCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typed text must not become an item: an item's index is also its index in Entries.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    if (QCompleter* c = completer()) {
        c->setCompletionMode(QCompleter::PopupCompletion);
        // Matches anywhere in the text, so "ass" offers "Bass".
        c->setFilterMode(Qt::MatchContains);
        c->setCaseSensitivity(Qt::CaseInsensitive);
    }
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Entries with a number of 0 or less can be chosen but report nothing.
        if (index >= 0 && index < int(Entries.size()) && Entries[size_t(index)].number > 0)
            report(Entries[size_t(index)].number);
    });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) { TextChanged(text); });
}

void YOXSearchCombo::report(int number) {
    m_lastReported = number;
    emit SearchResult(number);
}

void YOXSearchCombo::TextChanged(const QString& text) {
    // A negative index means the text selects no entry yet, the usual state halfway through
    // typing.
    const int index = VMAIN_Module::FindSelected(Entries, text);
    if (index < 0 || SearchMode == VMAIN_Module::SearchMode::None)
        return;
    const int number = Entries[size_t(index)].number;
    if (number > 0 && number != m_lastReported)
        report(number);
}

void YOXSearchCombo::PREPARESEARCH(const NQ1Class& store, VMAIN_Module::SearchMode mode) {
    hide();
    clear();
    SearchMode = VMAIN_Module::SearchMode::None; // the fill's own text changes report nothing
    Entries = VMAIN_Module::SearchEntries(store, mode);
    QStringList texts;
    texts.reserve(int(Entries.size()));
    for (const auto& e : Entries)
        texts << e.text;
    addItems(texts);
    setCurrentIndex(-1);
    clearEditText();
    SearchMode = mode;
    // Cleared so that a new search can report the number the previous one ended on.
    m_lastReported = 0;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void YOXSearchCombo::Search(const QString& typed) {
    if (const int number = VMAIN_Module::FindEntry(Entries, SearchMode, typed); number > 0)
        report(number);
}

void YOXSearchCombo::keyPressEvent(QKeyEvent* event) {
    // Return is handled here and not passed on to QComboBox.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Search(currentText());
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void YOXSearchCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Not while the box's own completion list takes the focus.
    // Leaving the box after a text that reported already reports nothing more.
    if (isVisible() && event->reason() != Qt::PopupFocusReason)
        if (const int number = VMAIN_Module::FindEntry(Entries, SearchMode, currentText());
            number > 0 && number != m_lastReported)
            report(number);
}
