#pragma once

#include <QString>
#include <QWidget>

#include <array>

class Button_Class;

// The chain chooser's category filter: a row of list buttons ("A...Z",
// "All FX", "Found") over a grid of the 17 effect categories, and a hidden
// "Select None". It keeps no state and filters nothing: each button tells the
// host its number and, for a category, the caption it shows.
class FX_Xat_selector : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 276;
    static constexpr int kHeight = 316;
    static constexpr int kCategories = 17;

    explicit FX_Xat_selector(QWidget* parent = nullptr);

    // 0 "---", 1 to 17 the categories, 99 "Recommended", any other number empty.
    static QString GetFXCatName(int category);

    // 0 "Found", 1 "A...Z", 2 "All FX".
    Button_Class& BFX(int index) const { return *m_list.at(size_t(index)); }
    // 1 to 17.
    Button_Class& BFXcat(int index) const { return *m_cat.at(size_t(index - 1)); }
    Button_Class& BFXselnone() const { return *m_none; }

signals:
    void Action(int index, const QString& name);
    void ActionFound(int index);
    void ActionSelnone();

private:
    std::array<Button_Class*, 3> m_list{};
    std::array<Button_Class*, kCategories> m_cat{};
    Button_Class* m_none = nullptr;
};
