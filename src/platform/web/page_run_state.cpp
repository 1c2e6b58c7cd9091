/*
 * Drops a state equal to the last one passed on, and forwards a changed one to the page's hook if
 * defined.
 */
#include "platform/web/page_run_state.h"

#include <emscripten.h>

#include <string>

namespace {

// clang-format off
EM_JS(void, CallPageRunState, (const char* state), {
  if (Module.sumfallRunState) Module.sumfallRunState(UTF8ToString(state));
});
// clang-format on

}  // namespace

void TellPageRunState(const char* state) {
  static std::string told;
  if (told == state) return;
  told = state;
  CallPageRunState(state);
}
