#pragma once

#include <QWidget>

class Button_Class;
class YOXSearchCombo;

// The program list's "VIEW" frame: six view buttons and the search box that
// the name and number searches show over the title strip.
class FrameViewPrgControl : public QWidget {
    Q_OBJECT
public:
    // What the buttons ask for.
    enum class ViewCode { AtoZ = 1, Found = 2, ByName = 3, ById = 4, User = 5, All = 6 };

    explicit FrameViewPrgControl(QWidget* parent = nullptr);

    Button_Class *BBank3, *ButAZ, *ButFOUND, *ButSEARCH, *ButSEARCHID, *BUser;
    YOXSearchCombo* SearchBox_prg;

signals:
    void ViewChosen(FrameViewPrgControl::ViewCode view);

protected:
    void paintEvent(QPaintEvent* event) override;
};
