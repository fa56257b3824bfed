#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Durability for files that replace others: the bytes of a file, and a folder's record of a
// rename or a new name, reach the disk before these return true. Without them a power cut
// after a rename can leave the new name pointing at an empty file.

// Flushes the stream and asks the system to write the file's data to the disk.
bool SyncFileToDisk(std::FILE* file);
// Writes the folder's entries to the disk. A file system that cannot sync folders counts as
// synced.
bool SyncFolderToDisk(const std::string& folder);

}  // namespace platform
