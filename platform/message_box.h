#pragma once

#include <string>

namespace platform {

// A modal error box with an OK button. Returns false when no box could be shown (no
// display); the caller has logged the message already.
bool ShowErrorBox(const std::string& caption, const std::string& text);

}  // namespace platform
