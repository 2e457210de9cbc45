#pragma once

#include <QWidget>

#include <array>
#include <memory>

class Button_Class;
class ButtonChanClass;
class QLabel;

// The program channel picker: laid over the whole bank browser, dimming it,
// with a panel of 16 channel buttons (each showing its channel's program)
// and "OK". A channel button makes its channel the program channel and the
// picker stays open; "OK" or a press beside the panel closes it.
class ChannelCon : public QWidget {
    Q_OBJECT
public:
    explicit ChannelCon(QWidget* parent = nullptr);
    ~ChannelCon() override;

    QWidget* BarCan4;
    QLabel* Lab;
    Button_Class* ExitC;
    // Channel 0..15; null for any other index.
    ButtonChanClass* ChanBut(int index) const;

    // Covers a host of that size; the panel is centred, never left of 320.
    void ShowMe(QSize host);
    void HideMe();
    // Marks the current channel's button and unmarks the others.
    void MarkChannel(int channel);

    // A command of the channel bar: 0 opens the mixer, 1 fills it from the
    // instrument, 3 opens the write dialog for the current program.
    void BarButClick(int code);

    static int ButtonTop(int index) { return 145 + 25 * index + 3 * (index / 4); }

signals:
    void ChannelChosen(int channel);
    void Shown();
    void Hidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::array<ButtonChanClass*, 16> m_buttons{};
};
