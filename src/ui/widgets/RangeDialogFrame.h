#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QDialog;
class QFont;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class Static_Text;

// The frame the bulk receive and transmit dialogs share: a modal dialog that
// is deleted when it closes, with a heading, a progress bar, a status line and
// the From and To fields, in the dialogs' Arial sizes (pixels).
namespace RangeDialogFrame {

struct Layout {
    QString title;
    QSize size;
    int barWidth = 0;
    QRect status;
    int statusSize = 0;
    int fieldsTop = 0; // the fields' labels stand a pixel lower
};

struct Parts {
    Static_Text* heading = nullptr;
    QProgressBar* bar = nullptr;
    Static_Text* status = nullptr;
    QLabel* fromLabel = nullptr;
    QLineEdit* from = nullptr;
    QLabel* toLabel = nullptr;
    QLineEdit* to = nullptr;
};

QFont Arial(int size);
// Sets the dialog up and makes its parts, in this order.
Parts Build(QDialog& dialog, const Layout& layout);
QPushButton* Button(QWidget* parent, const char* text, QRect at);

} // namespace RangeDialogFrame
