#pragma once

#include <QLabel>
#include <QString>

class QPaintEvent;

// The plain text label of the transfer windows' status lines.
class Static_Text : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Shows whole as the label's text, cut at its end to the label's width
    // (and then whole in the tool tip) when the label next paints: a run of
    // lines between two paints is measured once, the line painted last.
    void setElidedText(const QString& whole);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_whole;
    QString m_shown; // what the label was given for m_whole
    bool m_elidePending = false;
};
