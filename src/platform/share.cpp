/*
 * Routes a share request to one installed handler, or logs it and answers with a failure when
 * there is none.
 */
#include "platform/share.h"

#include "platform/log.h"

namespace {
ShareSheet::Handler& Installed() {
  static ShareSheet::Handler handler;
  return handler;
}
}  // namespace

ShareSheet::Pending ShareSheet::Share(const std::filesystem::path& file, const std::string& subject,
                                      const std::string& text) {
  if (Installed()) return Installed()(file, subject, text);
  Debug::Log("Share sheet: no system to hand " + file.string() + " to");
  return Known({false, "nothing here can open it"});
}

void ShareSheet::SetHandler(Handler handler) { Installed() = std::move(handler); }

ShareSheet::Pending ShareSheet::Known(ShareOutcome outcome) {
  // The result is ready at once, and each call returns a copy, so it can be polled repeatedly.
  return [outcome = std::move(outcome)]() -> std::optional<ShareOutcome> { return outcome; };
}
