#pragma once

#include "windows/frame/EditorWindow.h"
#include "params/GEN_StrLayer_Module.h"

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QListWidget;
class QPushButton;

// The favourites organiser: the layer mixer's favourites in a list to put in
// order or thin out. It works on its own copy; OK hands the copy back to the
// mixer, Cancel and the closing keys drop it. With "Browse" on, selecting a
// favourite applies it to the mixer's columns at once.
class LFAVORG : public EditorWindow<LFAVORG> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LFAVORG)

public:
    static constexpr int kWidth = 473;
    static constexpr int kHeight = 377;

    static LFAVORG& instance();

    // Shows the window on a copy of list; the list itself is not kept.
    void ShowMe(const QString& kind, const GEN_StrLayer_Module::Favourites& list);

    QListWidget* ListF() const { return m_list; }
    // 0 "Up", 1 "Down", 2 "Remove", 3 "OK", 4 "Cancel"; null for other indexes.
    QPushButton* PushB(int index) const;
    QCheckBox* CheckB() const { return m_browse; }

    void ListF_Change();
    void PushB_Action(int index);

    // A favourite as a row shows it: the labels of its parameters, " | " between.
    static QString RowText(const GEN_StrLayer_Module::Favourite& favourite);

    GEN_StrLayer_Module::Favourites FAVOR; // the working list
    QString Typex;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LFAVORG();
    // Makes row (or no row, -1) the selected one, reporting it as a user's choice would.
    void select(int row);

    QListWidget* m_list = nullptr;
    std::array<QPushButton*, 5> m_buttons{};
    QCheckBox* m_browse = nullptr;
};
