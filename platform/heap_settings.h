#pragma once

namespace platform {

// glibc's default heap gives memory back to the system as soon as a few hundred kilobytes
// lie free at its top, and serves large blocks from fresh mappings that are unmapped when
// freed. A frame's drawing allocates and frees megabytes in the driver, so every frame
// would touch new pages again, one fault per page. Keeping freed memory in the heap makes a
// steady frame fault-free; the heap then stays at the size of the largest frame. Called once
// at start-up, before anything is drawn.
void KeepFreedMemoryForReuse();

}  // namespace platform
