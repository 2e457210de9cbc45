#pragma once

#include "platform/MenuBar.h"

#include <QString>

#include <map>

// The application's menu bar of the NQ2 SE: File, Edit, Mode, MIDI, Options,
// View and Help, every entry reached by its unique name.
class MenuBarAppNQE : public Platform::MenuBar {
public:
    // The one instance, built on the first call.
    static MenuBarAppNQE& instance();
    static bool exists();

protected:
    MenuBarAppNQE() = default;
    // Builds the shared tree with the captions of captionFor where it names an item.
    void Constructor(const std::map<QString, QString>& captionFor = {});
};
