#pragma once

#include <cstddef>

namespace platform {

// Where log lines are echoed for a developer watching the program: standard error.
void WriteDebugOutput(const char* text, std::size_t size);

}  // namespace platform
