/*
 * Gives the page host a name, ground colour and fixed size, and passes the switches and redraw
 * requests on to it.
 */
#include "ui/widgets/virtual/CMN_MSTfxallocCon.h"

CMN_MSTfxallocCon::CMN_MSTfxallocCon(QWidget* parent) : VtxPageHost(parent) {
    setObjectName(QStringLiteral("CMN_MSTfxalloc"));
    SetBackColor(0xFF141618);
    resize(kWidth, kHeight);
}

void CMN_MSTfxallocCon::SetSwitches(std::vector<VtXVirPRGCont*> switches) {
    SetControls(std::move(switches));
}

void CMN_MSTfxallocCon::Par_SetValueM(const VtXVirPRGCont* c) {
    RefreshControl(c);
}
