/*
 * Loops over short writes until every byte is out; a write error or a zero-byte write drops the
 * rest.
 */
#include "platform/debug_output.h"

#include <unistd.h>

namespace platform {

void WriteDebugOutput(const char* text, std::size_t size)
{
    while (size > 0) {
        ssize_t written = write(STDERR_FILENO, text, size);
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace platform
