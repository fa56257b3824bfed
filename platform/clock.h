#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the runtime started.
std::uint32_t Milliseconds();
void SleepMilliseconds(std::uint32_t milliseconds);

}  // namespace platform
