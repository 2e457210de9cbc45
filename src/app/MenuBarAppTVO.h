#pragma once

#include "app/MenuBarAppNQE.h"

// The sister model's twin of the bar: the same tree and names, three captions
// of its own. The application carries it until the start-up installs its own.
class MenuBarAppTVO : public MenuBarAppNQE {
public:
    static MenuBarAppTVO& instance();

private:
    MenuBarAppTVO() = default;
};
