#pragma once

#include <QString>
#include <QWidget>

// A small routing switch drawn as a picture (Main/Sub, Post/Pre,
// Auto/Main/Sub, Program/Post/Pre by kind); a click inside steps it to the
// next setting and raises ChangeValue.
class ButtonComClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 34;
    static constexpr int kHeight = 11;

    explicit ButtonComClass(QWidget* parent = nullptr);

    int TypeX = 0;      // kind 0..3
    int Value = 0;      // index of the setting shown
    QString ValueLabel; // caption of the setting last drawn released
    bool mDown = false;

    // Shows v; no check, no event.
    void SetValue(int v);
    // Shows v and raises ChangeValue when the kind has that setting.
    void PutValue(int v);
    void reDraw(bool erase);

    // The highest setting of a kind (0 for an unknown kind).
    static int HighestState(int kind);
    // The caption of a kind's setting; empty when it has none.
    static QString Caption(int kind, int value);

signals:
    void ChangeValue(int value);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
};
