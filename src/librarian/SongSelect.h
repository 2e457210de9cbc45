#pragma once

#include "windows/frame/EditorWindow.h"
#include "windows/frame/ObjectChooser.h"

#include <QString>

#include <cstdint>

// The song chooser: picks a stored song for the riff of a zone of the edit
// multi ("SSSR"), the song of a channel's program ("PRGR") or the global
// default song ("MSTS"). A click writes the number through that parameter's
// control, which stores, sends and announces it like any edit.
class SongSelect : public EditorWindow<SongSelect, ObjectChooser> {
public:
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 464;

    // The open window, or a new one (view "Found").
    static SongSelect& instance();
    // Binds the song parameters' chooser command while owner lives (null: for the run).
    static void StartUp(QObject* owner = nullptr);
    ~SongSelect() override;

    QString TypeX;
    int64_t MyChannel = 0;
    int64_t C_Layer = 0;
    int64_t MBn = 0;
    int64_t MPr = 0;

    void ShowMe(const QString& code, int64_t channel, int64_t zone, int64_t bank, int64_t program);

protected:
    void ApplyToTarget(int64_t n) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SongSelect();
    void onActivated() override;
};
