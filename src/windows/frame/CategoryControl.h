#pragma once

#include <QWidget>

#include <array>

class Button_Class;

// The "CATEGORY" frame: one button per main category of the program list
// and one for the FM programs. A click reports the button's category; the
// host lists it.
class CategoryControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtons = 20;

    explicit CategoryControl(QWidget* parent = nullptr);

    // 0: on the main window; 1: on the program chooser.
    int LocationType = 0;

    // Buttons 1..20; null for any other index.
    Button_Class* BCat(int index) const;

signals:
    void CategoryChosen(int category);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<Button_Class*, kButtons + 1> m_buttons{};
};
