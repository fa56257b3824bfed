#pragma once

#include <string>
#include <string_view>

// A path as data files write it, ready to open: '\' is read as '/'. Case is kept, so the
// data must name files exactly.
std::string DataPath(std::string_view path);
