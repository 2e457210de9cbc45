#pragma once

#include "params/AlgDiagram.h"

#include <QByteArray>

#include <vector>

// The thumbnail of a stored algorithm: decodes the 24-byte record into the
// table form and draws it at thumbnail size. Every record starts afresh, so
// nothing of the record drawn before shows in the next.
class AlgSmControl {
public:
    static constexpr int kRecordSize = 24;

    AlgDiagram::Model Fields;  // as the last record gave them
    AlgDiagram::Points Points; // of the last drawing
    bool Drawn = false;        // the last record was drawn; else the picture is background only

    void Constructor();
    // Decodes record and draws it. An empty record changes nothing; a short
    // one, or one whose join bytes make no layout (4 or more), leaves the
    // background only.
    void SetMe(const QByteArray& record);
    const std::vector<AlgDiagram::Segment>& Segments() const { return m_drawing.segments; }

    // The decoding alone, for the record's bytes: false for a record that
    // gives no drawing.
    static bool Decode(const QByteArray& record, AlgDiagram::Model& fields);

private:
    AlgDiagram::SegmentList m_drawing;
};
