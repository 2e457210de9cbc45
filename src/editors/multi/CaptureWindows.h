#pragma once

#include "platform/WaitClock.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class Button_Class;
class KeyZoneClass;
class QLabel;
class ZoneVelClass;

// Learning a key or velocity range from notes played on the instrument.
namespace Capture {

// Two notes make a key range, lowest first; for the root-note kind every note is the value.
struct NoteRange {
    QString TypeX;
    int CIndex = 0;
    int Lindex = 0;
    int ValueL = 0;
    int ValueH = 0;
    int CatchNote1 = 0;
    int CatchNote2 = 0;
    int Count = 0;

    // True when the range changed (a completed pair, or a root note).
    bool SetValue(int note);
};

// The first velocity of a pair is the low end, the second the high end,
// never below the low end.
struct VelocityRange {
    QString TypeX;
    int CIndex = 0;
    int LIndex = 0;
    int ValueL = 0;
    int ValueH = 0;
    std::array<int, 2> ValueN{};
    int INCR = 0;

    // Returns the label text for the velocity taken ("Low 40", "Hi 100").
    QString SetValue(int velocity);
};

// Writes the range into the opener's parameters through their controls (the
// edit path). Returns why nothing was written, or an empty text.
QString ApplyKeyRange(const NoteRange& range);
QString ApplyVelocityRange(const VelocityRange& range);

// The two windows share the frame: no title bar, OK and Cancel, and a close
// 200 ms after losing the focus unless active again by then.
class CaptureWindow : public QWidget {
public:
    static constexpr int kCloseMs = 200;

    Button_Class* ButOK() const { return m_ok; }
    Button_Class* ButCancel() const { return m_cancel; }
    QLabel* StatUse() const { return m_statUse; }
    Platform::WaitTimer& Timer1() { return m_timer; }
    // Closed and waiting to be deleted: a new opening makes a fresh window.
    bool Closed() const { return m_closed; }

protected:
    CaptureWindow(QSize size, int& openFlag, QRect statUse, const QString& hint, QPoint cancelAt);
    ~CaptureWindow() override;
    void showCentred();
    virtual QString apply() = 0;

    void keyPressEvent(class QKeyEvent* event) override;
    bool event(QEvent* event) override;

    QLabel* m_statUse;

private:
    void ok();

    int& m_flag;
    bool m_closed = false;
    Button_Class* m_ok;
    Button_Class* m_cancel;
    Platform::WaitTimer m_timer;
};

class NoteCatch : public CaptureWindow {
public:
    static NoteCatch& instance();
    static NoteCatch* ifOpen();

    NoteRange Range;
    KeyZoneClass* KeyZone() const { return m_keyZone; }

    void ShowMe(const QString& kind, int first, int second, int low, int high);
    void SetValue(int note);

protected:
    void paintEvent(QPaintEvent*) override;
    QString apply() override;

private:
    NoteCatch();
    KeyZoneClass* m_keyZone;
};

class VeloCatch : public CaptureWindow {
public:
    static VeloCatch& instance();
    static VeloCatch* ifOpen();

    VelocityRange Range;
    ZoneVelClass* VelZone() const { return m_velZone; }
    QLabel* StatV() const { return m_statV; }

    void ShowMe(const QString& kind, int first, int second, int low, int high);
    void SetValue(int velocity);

protected:
    void paintEvent(QPaintEvent*) override;
    QString apply() override;

private:
    VeloCatch();
    ZoneVelClass* m_velZone;
    QLabel* m_statV;
};

// Binds the played-note hooks and the openers on the zone and riff panes.
void StartUp();

} // namespace Capture
