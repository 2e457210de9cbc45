#pragma once

// Notices another program's hand on the working copies while the program
// runs (a file written over, cut, replaced or removed), whenever it comes,
// and asks about it once over the main window: "Load it" or "Keep these" (a
// file removed or emptied is told so, and the other answer says what the
// bank becomes). A box the quit closes with no button pressed answers
// nothing: the file stays as the other program left it.
// The folder and its files are watched; a change is looked at once the disk
// has been quiet a moment and the program's own write, which renames new
// files in, has ended (a change made under that write is left as it is and
// found then). The question waits for any box or wait that is up to end,
// and for the program to be the one the user works in, so that it is met.
namespace WorkingCopyWatch {

// Follows the working copies' folder from now on (after the start-up's load).
void Start();
// Follows nothing more (the quit).
void Stop();

} // namespace WorkingCopyWatch
