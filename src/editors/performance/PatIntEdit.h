#pragma once

#include "windows/frame/EditorWindow.h"
#include "windows/frame/ObjectChooser.h"

#include <cstdint>

// The intonation table chooser: the stored intonation tables; a click puts
// the table's id into the parameter that opened it (the global "Intonation",
// 711, or the program's "Intonation Map", 701), which stores and sends it.
class PatIntEdit : public EditorWindow<PatIntEdit, ObjectChooser> {
public:
    static constexpr int kWidth = 384;
    static constexpr int kHeight = 400;

    static PatIntEdit& instance();
    static void StartUp();

    int64_t MBn = 0;
    int64_t MPr = 0;
    int64_t DomX = 0;
    int64_t ModeX = 0;

    void ShowMe(int64_t domain, int64_t mode);

    Button_Class* ButSelNone() const { return m_none; }

protected:
    void ApplyToTarget(int64_t id) override;
    void onActivated() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PatIntEdit();
    Button_Class* m_none = nullptr;
};
