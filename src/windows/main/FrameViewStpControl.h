#pragma once

#include <QWidget>

#include <array>

class Button_Class;
class YOXSearchCombo;

// The multi list's "VIEW" frame: five view buttons by view code, "USER", and
// the search box laid over the "By ID" button.
class FrameViewStpControl : public QWidget {
    Q_OBJECT
public:
    explicit FrameViewStpControl(QWidget* parent = nullptr);

    // View codes 0 "All Multis", 1 "A...Z", 2 "Found", 3 "By Name", 4 "By ID".
    Button_Class* BOrg(int index) const;
    Button_Class* BUser;
    YOXSearchCombo* SearchBox_mlt;

signals:
    void ViewChosen(int code);
    void UserChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<Button_Class*, 5> m_org{};
};
