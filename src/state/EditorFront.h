#pragma once

#include <QObject>

// Which editor owns the Edit menu. An editor announces its edit code (as in
// Win_Manage_Module::FRMcur: 1 the main window, 0 none) when it comes to the
// front, when what its Edit entries name changes, and when it leaves; the
// shell follows and sets the Edit menu's labels and entries.
class EditorFront : public QObject {
    Q_OBJECT
public:
    static EditorFront& instance();

    static void CameToFront(int code) { emit instance().cameToFront(code); }
    static void Left(int code) { emit instance().left(code); }

signals:
    void cameToFront(int code);
    void left(int code);
};
