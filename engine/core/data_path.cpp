/*
 * Turns a data-file path into one that can be opened by converting every backslash to a slash.
 */
#include "engine/core/data_path.h"

#include <algorithm>

std::string DataPath(std::string_view path)
{
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}
