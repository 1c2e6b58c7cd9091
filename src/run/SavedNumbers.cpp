/*
 * Reads counters from the store, turning a negative into 0 for the caller without rewriting the
 * stored value.
 */
#include "run/SavedNumbers.h"

#include <string>

#include "platform/os/log.h"
#include "platform/stores/prefs.h"

int StoredTally(std::string_view key, int defaultValue) {
  const int value = PlayerPrefs::GetInt(key, defaultValue);
  if (value >= 0) return value;
  Debug::Log("prefs: \"" + std::string(key) + "\" holds " + std::to_string(value) + ", read as 0");
  return 0;
}
