/*
 * Reads a colour code from the preferences and parses it, falling back to the default code.
 */
#include "ship/LookNames.h"

#include <string>

#include "platform/stores/prefs.h"

Color StoredColor(std::string_view key, std::string_view defaultCode) {
  const std::string code = PlayerPrefs::GetString(key, defaultCode);
  if (const auto color = ColorUtility::ParseHtmlString("#" + code)) return *color;
  // The default must itself parse, as value() has no further fallback.
  return ColorUtility::ParseHtmlString("#" + std::string(defaultCode)).value();
}
