/*
 * Sets up a range dialog from a Layout: window attributes and flags first, then the child widgets
 * at fixed pixel positions, returned as Parts. Each widget has the dialog as its Qt parent, so the
 * pointers in Parts are valid only as long as the dialog lives. Button is separate because its
 * caller chooses the parent, the text and the place; it uses the same Arial helper, so its text
 * matches the heading's 12 pixels.
 */
#include "ui/widgets/RangeDialogFrame.h"

#include "ui/widgets/canvas/Static_Text.h"

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace RangeDialogFrame {

QFont Arial(int size) {
    QFont f = QFont(QStringLiteral("Arial"));
    // The dialogs' sizes are pixels, as in the owner-drawn windows: as points
    // "From" and a four-digit number no longer fit their boxes.
    f.setPixelSize(size);
    return f;
}

Parts Build(QDialog& dialog, const Layout& layout) {
    // The dialog deletes itself on closing, so it must be created with new and not touched
    // afterwards.
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.setModal(true);
    dialog.setWindowTitle(layout.title);
    // Qt hides a visible window when its flags change, so Build has to run before the dialog is
    // shown.
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint);
    dialog.setFixedSize(layout.size);
    Parts parts;
    parts.heading = new Static_Text(QStringLiteral("-"), &dialog);
    parts.heading->setGeometry(15, 3, 367, 16);
    parts.heading->setFont(Arial(12));
    parts.bar = new QProgressBar(&dialog);
    parts.bar->setGeometry(15, 21, layout.barWidth, 17);
    // Progress is set as a percentage, 0 to 100, not as a program number.
    parts.bar->setRange(0, 100);
    parts.bar->setValue(0);
    parts.bar->setTextVisible(false);
    parts.status = new Static_Text(QStringLiteral("-"), &dialog);
    parts.status->setGeometry(layout.status);
    parts.status->setFont(Arial(layout.statusSize));
    auto label = [&dialog](const char* text, QRect at) {
        auto* l = new QLabel(QString::fromLatin1(text), &dialog);
        l->setGeometry(at);
        l->setFont(Arial(11));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto field = [&dialog](const char* text, QRect at) {
        auto* e = new QLineEdit(QString::fromLatin1(text), &dialog);
        e->setGeometry(at);
        e->setFont(Arial(11));
        e->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
        return e;
    };
    const int top = layout.fieldsTop;
    parts.fromLabel = label("From", {15, top + 1, 33, 18});
    parts.from = field("1", {53, top, 36, 18});
    parts.toLabel = label("To", {94, top + 1, 18, 18});
    parts.to = field("2560", {116, top, 36, 18});
    return parts;
}

QPushButton* Button(QWidget* parent, const char* text, QRect at) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setGeometry(at);
    b->setFont(Arial(12));
    return b;
}

} // namespace RangeDialogFrame
