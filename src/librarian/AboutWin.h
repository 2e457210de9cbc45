#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;

// The about box: the splash picture with the version, a slowly scrolling list
// of credits and two lines at the foot. It closes on a press, on Escape or
// Command-W, or 100 ms after it stops being the active window (unless it is
// active again by then).
class AboutWin : public QWidget {
public:
    static constexpr QSize kDesignSize{509, 359};
    static constexpr QRect kCredits{367, 116, 166, 138};
    static constexpr int kTickMs = 120;
    static constexpr int kCloseMs = 100;

    // The open box, or a new one.
    static AboutWin& instance();
    static AboutWin* ifOpen();
    // Binds Help > About while owner lives (null: for the run); version is the
    // application's short version.
    static void StartUp(const QString& version, QObject* owner = nullptr);
    static inline QString ShortVersion;

    int g3 = 0;
    QStringList NSS{QString()};

    QLabel* VerLab() const { return m_ver; }
    QLabel* Regfff() const { return m_caption; }
    QLabel* LabelDS() const { return m_developer; }
    QLabel* LabCp() const { return m_legal; }
    QTimer& Timer2() { return m_scroll; }
    QTimer& TimerClose() { return m_close; }
    const QImage& P() const { return m_credits; }

    void Timer2_Action();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    AboutWin();
    void Event_Open();

    QLabel* m_caption;
    QLabel* m_ver;
    QLabel* m_developer;
    QLabel* m_legal;
    QTimer m_scroll;
    QTimer m_close;
    QImage m_credits;
};
