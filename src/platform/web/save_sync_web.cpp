#include <emscripten.h>

#include "platform/stores/save_sync.h"

// The browser's files are in memory and single-threaded: a rollback journal needs no shared memory,
// and a commit is lasting once the page has copied the files to IndexedDB.
const char* SaveSync::JournalPragmas() { return "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"; }

// The page copies the files after the current frame, once however many commits it held.
void SaveSync::Committed() {
  EM_ASM({
    if (Module.sumfallSaveSoon) Module.sumfallSaveSoon();
  });
}
