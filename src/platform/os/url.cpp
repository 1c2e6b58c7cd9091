/*
 * Lets only http and https addresses through to the one installed opener, and logs one line for
 * whichever way the call ends.
 */
#include "platform/os/url.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/os/log.h"

namespace {

Application::Opener& Installed() {
  static Application::Opener opener;
  return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values other than EOF, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsWebAddress(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
  }
  return false;
}

}  // namespace

void Application::OpenURL(const std::string& address) {
  // Checked before the opener is looked at, so a refused address never reaches it.
  if (!IsWebAddress(address)) {
    Debug::Log("Not opened, not a web address: " + address);
  } else if (!Installed()) {
    Debug::Log("No system to open " + address);
  } else if (Installed()(address)) {
    Debug::Log("Opened " + address);
  } else {
    Debug::Log("The system could not open " + address);
  }
}

void Application::SetUrlOpener(Opener opener) { Installed() = std::move(opener); }
