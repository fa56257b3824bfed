#pragma once

#include <cstring>
#include <string>
#include <vector>

// The benchmark programs' own arguments, taken out before Google Benchmark reads the rest.

// Takes "--name=value" out of the arguments; true when it was there.
inline bool TakeFlag(std::vector<char*>& arguments, const char* name, std::string& value)
{
    const std::string prefix = std::string("--") + name + "=";
    for (auto it = arguments.begin() + 1; it != arguments.end(); ++it) {
        if (std::strncmp(*it, prefix.c_str(), prefix.size()) != 0)
            continue;
        value = *it + prefix.size();
        arguments.erase(it);
        return true;
    }
    return false;
}

// Takes "--name" out of the arguments; true when it was there.
inline bool TakeSwitch(std::vector<char*>& arguments, const char* name)
{
    const std::string flag = std::string("--") + name;
    for (auto it = arguments.begin() + 1; it != arguments.end(); ++it) {
        if (flag != *it)
            continue;
        arguments.erase(it);
        return true;
    }
    return false;
}
