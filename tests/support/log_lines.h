#pragma once

#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The lines of a log file that hold the given text.
inline std::vector<std::string> LogLinesWith(const std::filesystem::path& log, std::string_view part)
{
    std::istringstream text(ReadFile(log));
    std::vector<std::string> found;
    for (std::string line; std::getline(text, line);)
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}
