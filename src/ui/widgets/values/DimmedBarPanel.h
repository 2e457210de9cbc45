#pragma once

#include <QWidget>

#include <memory>

class Picture;
class QLineEdit;

// A panel laid over the whole host window: it dims the host and shows one
// skinned bar with a text field. Return or Enter (in the panel or the field)
// confirm; a press outside the bar dismisses.
class DimmedBarPanel : public QWidget {
public:
    virtual void HideMe() = 0;
    virtual void ExecuteMe() = 0;

protected:
    DimmedBarPanel(QWidget* host, int dimLevel);

    // Makes the bar (a child drawing the skin it is given) and the text field.
    void makeBar();
    // Places the bar and paints a fresh group skin of its size for it.
    void placeBar(int left, int top, int width, int height);
    // The text field, a child of the bar, confirming with Return or Enter.
    QLineEdit* makeField();

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* m_bar = nullptr;
    QLineEdit* m_edit = nullptr;

private:
    int m_dimLevel;
    std::shared_ptr<Picture> m_skin;
};
