#pragma once

// How the save files reach lasting storage. On the desktop a committed SQLite transaction is on the
// disk already. In the browser the files live in memory and are copied to the browser's own storage
// after each commit, a moment later, so a reload or a closed tab loses nothing that was committed.
namespace SaveSync {

// The journal settings every save file opens with.
const char* JournalPragmas();

// Called after each committed write to a save file, from any thread.
void Committed();

}  // namespace SaveSync
