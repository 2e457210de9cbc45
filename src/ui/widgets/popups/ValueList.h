#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The rows of a value-entry list: a caption per row, shown as the editors show
// the value, and the value the row stands for. Both value-entry combo boxes
// (virtual and canvas controls) keep their list in one of these.
class ValueList {
public:
    ValueList() {
        // The longest lists (every stored program) hold 8192 rows.
        m_captions.reserve(8192);
        m_values.reserve(8192);
    }

    void clear() {
        m_captions.clear();
        m_values.clear();
    }
    // Appends a row; an empty caption is not offered and adds nothing.
    void add(const QString& caption, int64_t value) {
        if (caption.isEmpty())
            return;
        m_captions.push_back(caption);
        m_values.push_back(value);
    }

    int size() const { return static_cast<int>(m_values.size()); }
    bool isEmpty() const { return m_values.empty(); }
    // Index of the last row, -1 for an empty list.
    int Count() const { return size() - 1; }
    const QString& caption(int row) const { return m_captions.at(static_cast<size_t>(row)); }
    int64_t value(int row) const { return m_values.at(static_cast<size_t>(row)); }
    const std::vector<QString>& captions() const { return m_captions; }

    // Typed text as it is compared: trimmed, and ".5" read as "0.5".
    static QString Normalized(const QString& typed);
    // The first row whose caption begins with the typed text, letter case
    // ignored; none for an empty text or when no caption begins with it.
    std::optional<int> matchRow(const QString& typed) const;
    std::optional<int64_t> matchValue(const QString& typed) const;

private:
    std::vector<QString> m_captions;
    std::vector<int64_t> m_values;
};
