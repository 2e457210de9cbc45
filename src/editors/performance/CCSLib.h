#pragma once

#include "windows/frame/EditorWindow.h"
#include "windows/frame/ObjectChooser.h"

#include <cstdint>
#include <optional>

class Button_Class;
class ObjProgramClass;
class MemoryBlock;

// "CC Sequencer": the stored programs, beside the CC-sequencer window. A click
// carries the chosen program's CC sequence into the current channel's edit
// program: its block is installed, shown and sent to the instrument setting by
// setting. A program whose stored image holds no CC sequence changes nothing
// and says so.
class CCSLib : public EditorWindow<CCSLib, ObjectChooser> {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 472;

    static CCSLib& instance();
    ~CCSLib() override;

    int64_t MPr = 0;
    int64_t MBn = 0;

    void ShowMe();
    Button_Class* ButSelNone() const { return m_none; }

    // The CC-sequencer block a stored program's image carries after its pads; none when it holds none.
    static std::optional<MemoryBlock> SequenceOf(const ObjProgramClass& program);

protected:
    void ApplyToTarget(int64_t n) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CCSLib();
    void onActivated() override;
    Button_Class* m_none = nullptr;
};
