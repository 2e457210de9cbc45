#pragma once

#include <QLabel>

// The plain text label of the transfer windows' status lines.
class Static_Text : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};
