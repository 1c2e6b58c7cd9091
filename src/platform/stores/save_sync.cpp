#include "platform/stores/save_sync.h"

// A write-ahead log with full syncs: a kill at any moment loses no committed write.
const char* SaveSync::JournalPragmas() { return "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"; }

void SaveSync::Committed() {}
