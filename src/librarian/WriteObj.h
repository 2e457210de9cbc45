#pragma once

#include "librarian/WriteSlotDialog.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

// "Save <kind>": stores one song, shift or velocity pattern, intonation table,
// arpeggiator or CC-sequencer preset, given as its data (name in bytes 0..19),
// under an id of its kind (use 0), or only chooses an id (use 997). The store
// and its working copy take the object only once the instrument has
// acknowledged it; an id that holds an object is replaced only after asking.
class WriteObj : public WriteSlotDialog {
    Q_OBJECT
public:
    static constexpr int kChooseOnly = 997;

    struct Kind {
        int type;
        const char* name; // for the title: "Save " + name
        int64_t first;
        int64_t last;
    };
    // The kind of an object type; null for a type this dialog does not write.
    static const Kind* KindOf(int type);

    explicit WriteObj(const Kind& kind, QWidget* parent = nullptr);

    int TypeX = 0;
    const Kind& kind() const { return m_kind; }

    // Fills the dialog; a destination of -1 asks for the first free id.
    void Prepare(int64_t destination, int mode, const QByteArray& data, const QByteArray& name);
    // What Write chose: the id and the object's data with the name in place.
    struct Choice {
        int64_t id = 0;
        QByteArray data;
    };
    const std::optional<Choice>& Chosen() const { return m_chosen; }

    // Opens the dialog and, on Write, sends the object to the instrument;
    // saves the kind's working copy when it closes. True when it was stored.
    static bool Open(int64_t destination, int type, const QByteArray& data, const QByteArray& name);

protected:
    void Write_Action() override;

private:
    const Kind& m_kind;
    QByteArray m_data;
    std::optional<Choice> m_chosen;
};
