#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class QLineEdit;
class QPushButton;

// The one-line rename pop-up laid exactly over a name display. Return, Enter
// or OK commit (CloseMe); losing the focus hides it and renames nothing.
// Escape is typing like any other key. The function code says what the number is and which object the
// name goes to: "ProgComEdit" (channel), "ProgComRom" (stored program),
// "SetupRom" (stored multi), "LayerEdit" (layer of the current channel).
class RenWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxChars = 16; // printable characters the field takes
    static constexpr int kNameBytes = 20;
    static constexpr int kButtonWidth = 30;

    // The one instance, made on first use.
    static RenWin& instance();
    // The instance if one was made, else null.
    static RenWin* existing();

    int64_t PrNo = 0;
    QString FunctionX;
    QString NameX;

    QLineEdit* RenText;
    QPushButton* BevelB;

    void ShowMe(const QString& functionCode, int64_t number, const QString& name, int textSize,
                const QColor& background, const QColor& textColour, int left, int top, int width, int height);
    // Renames with the typed name and hides.
    void CloseMe();
    // Hides without renaming.
    void HideMe();

    // The typed name as it travels: printable ASCII only (what else was typed
    // goes to refused), its first 16 bytes, NUL-padded to 20.
    static QByteArray NameBytes(const QString& typed, QString* refused = nullptr);
    // The rename a function code performs. Factory and missing objects are
    // refused, and stored objects while the instrument is not connected; a
    // stored object is written only after the user agreed. Notes and
    // questions show over owner. True when something was renamed.
    static bool Rename(const QString& functionCode, int64_t number, const QByteArray& name,
                       QObject* owner = nullptr);

signals:
    // Typed characters a name cannot take were left out.
    void Refused(const QString& note);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit RenWin(QWidget* parent = nullptr);
    bool commitKey(const QKeyEvent* event);
    void textEdited(const QString& text);

    QString m_kept;            // the field's text before the last key
    QPointer<QWidget> m_asker; // the window whose display it covers
};
