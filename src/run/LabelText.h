#pragma once

#include <string>

#include "platform/ref.h"
#include "platform/ui.h"

// Sets a label's text when the setup gave one.
inline void Show(const Ref<Label>& label, const std::string& text) {
  if (label) label->text = text;
}
