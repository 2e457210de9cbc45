#pragma once

#include "windows/main/VMAIN_Module.h"

#include <QComboBox>

#include <vector>

class NQ1Class;

// The search box of the bank lists: a combo box listing the stored programs
// or multis by name, or by number and name, completing what is typed. A
// picked entry, Return, or leaving the box with a text that names an object
// reports that object's number.
class YOXSearchCombo : public QComboBox {
    Q_OBJECT
public:
    explicit YOXSearchCombo(QWidget* parent = nullptr);

    VMAIN_Module::SearchMode SearchMode = VMAIN_Module::SearchMode::None;
    std::vector<VMAIN_Module::SearchEntry> Entries;

    // Fills the list for mode from the store, then shows the box empty with
    // the keyboard focus.
    void PREPARESEARCH(const NQ1Class& store, VMAIN_Module::SearchMode mode);
    // Reports the object the typed text names, if any.
    void Search(const QString& typed);
    // Text typed or completed that is an entry's whole text reports that
    // entry at once; the same object is not reported twice in a row this way.
    void TextChanged(const QString& text);

signals:
    void SearchResult(int number);

protected:
    void report(int number);
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_lastReported = 0;
};
