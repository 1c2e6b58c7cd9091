#pragma once

#include <functional>
#include <string>

// Opening an address with the system: a web page or the game's store page, in the browser.
class Application {
 public:
  // Opens the address, answering whether the system took it.
  using Opener = std::function<bool(const std::string& address)>;

  // Only web addresses (http and https) are opened; anything else, a file or a program's own
  // scheme, is refused. Logs one line with what happened.
  static void OpenURL(const std::string& address);
  // The window installs the system's opener; without one an address is only logged. An empty
  // function removes it.
  static void SetUrlOpener(Opener opener);
};
