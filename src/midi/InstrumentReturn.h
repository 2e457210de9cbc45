#pragma once

// The instrument switched off (or unplugged) and on again while the program
// runs. Gone: edits from now on stay in the edit objects and the status says
// so. Back (its start-up answers all in): the user is asked once what becomes
// of the edits made meanwhile (the edited programs sent, or the instrument's
// taken), then every open window asks again for what it shows. Edits go only
// into the buffer of the program they were made on: a channel back on
// another program selects the edited one again first.
namespace InstrumentReturn {

// Follows the edit path's first edit while away; once at start-up.
void StartUp();
// Forgets that the instrument answered: a first answer not yet told to the
// windows is not told, and the next answer is a first one again.
void Forget();
void Gone();
// The start-up answers are in; nothing unless the instrument had gone.
void Back();

} // namespace InstrumentReturn
