/*
 * Binds the debug commands to handlers that open the developer windows, and hooks the object
 * window into received objects. The handlers call instance() only when their command runs, so
 * StartUp itself builds none of these windows. They all end in showWindow, which also brings a
 * window that is already open to the front.
 */
#include "debug/Debug_Module.h"

#include "debug/dumps/DebNewVP.h"
#include "debug/dumps/DebVPT.h"
#include "debug/dumps/DumpFrame.h"
#include "debug/fxcatalogue/GetFXAlg.h"
#include "debug/monitor/DebNRPN.h"
#include "debug/objects/DebugIO.h"
#include "midi/ReplyHooks.h"
#include "debug/monitor/Debug_SR.h"
#include "debug/senders/NRPNORAMA.h"
#include "debug/senders/TestXPM.h"
#include "debug/template_designer/TKit.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"

namespace Debug_Module {

namespace {

// Works for any window class with the QWidget calls. It returns true as the handler's result, so a
// binding fits in one expression.
template <class W> bool showWindow(W& window) {
    window.show();
    // Showing a window that is already visible changes nothing, so it is also raised and given the
    // focus.
    window.raise();
    window.activateWindow();
    return true;
}

} // namespace

// Only turns the flag over; no window is opened or closed here.
void DebugNRPNStaturONOFF() {
    DEBUGNRPN_WIN = !DEBUGNRPN_WIN;
}

// The description check's verdict titles the walk window, which comes up.
static void showLiveVPVerdict(const QString& verdict) {
    DebNewVP& w = DebNewVP::instance();
    // Set after instance(), because the constructor titles a new window "Untitled" and would
    // otherwise hide the verdict.
    w.setWindowTitle(verdict);
    showWindow(w);
}

void StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::DebugDebugWindow, nullptr, [] { return showWindow(Debug_SR::instance()); });
    Commands::Register(N::DebugNRPNORama, nullptr, [] { return showWindow(NRPNORAMA::instance()); });
    Commands::Register(N::DebugNRPNMonitor, nullptr, [] { return showWindow(DebNRPN::instance()); });
    Commands::Register(N::DebugToolsRq8Segmentdump, nullptr, [] { return showWindow(DebRQ8::instance()); });
    Commands::Register(N::DebugDebugExtra, nullptr, [] { return showWindow(DebEXTRA::instance()); });
    Commands::Register(N::DebugLiveVP, nullptr, [] { return showWindow(DebNewVP::instance()); });
    // This handler takes the text to show as its argument, unlike the others, and opens the same
    // window as the line above.
    Commands::Register(N::DebugLiveVPTitle, nullptr, &showLiveVPVerdict);
    Commands::Register(N::DebugDebugFX, nullptr, [] { return showWindow(DebFX::instance()); });
    Commands::Register(N::DebugDebugArp, nullptr, [] { return showWindow(DebARP::instance()); });
    Commands::Register(N::DebugXPMIOTest, nullptr, [] { return showWindow(TestXPM::instance()); });
    Commands::Register(N::DebugToolsDebugVPt, nullptr, [] { return showWindow(DebVPT::instance()); });
    Commands::Register(N::DebugObjectIO, nullptr, [] { return showWindow(DebugIO::instance()); });
    Commands::Register(N::ReceiveDataGetFXAlgParam, nullptr, [] { return showWindow(GetFXAlg::instance()); });
    Commands::Register(N::DebugTemplateKit, nullptr, [] { return showWindow(TKit::instance()); });
    // Received programs, multis and chains reach the object window only while it is there.
    ReplyHooks::DebugObject = [](const MemoryBlock& image) {
        // With no object window the image is dropped; this hook keeps nothing for a window opened
        // later.
        if (DebugIO::exists())
            DebugIO::instance().Received(image.toByteArray());
    };
}

} // namespace Debug_Module
