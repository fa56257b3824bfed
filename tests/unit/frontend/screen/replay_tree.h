#pragma once

#include "gameplay/replay/replay_header.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A replay file as the browser lists it: a header with these values and input_count input
// bytes, no events. Folders on the way are made.
struct ReplayTreeFile {
    std::string path;
    int play_id = 1;
    int arrival = 10;
    int score = 0;
    std::uint32_t input_count = 60;
    int rewrite_count = 0;
    std::string date = "2026/12/16 13:30:00";
};

inline void WriteReplayTreeFile(const ReplayTreeFile& file)
{
    ReplayHeader header;
    header.Stamp();
    header.SetDate(file.date);
    header.input_count = file.input_count;
    header.play_id = file.play_id;
    header.arrival = file.arrival;
    header.score = file.score;
    header.rewrite_count = file.rewrite_count;
    std::string bytes;
    header.AppendTo(bytes);
    bytes.append(file.input_count, '\0');
    const std::filesystem::path path(file.path);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
