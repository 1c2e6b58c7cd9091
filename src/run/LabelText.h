#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/ui.h"

// Sets a label's text when the setup gave one.
inline void Show(const Ref<Label>& label, const std::string& text) {
  if (label) label->text = text;
}
