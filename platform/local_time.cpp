/*
 * Reads the wall clock once and splits it into local calendar fields, milliseconds included.
 */
#include "platform/local_time.h"

#include <time.h>

namespace platform {

LocalTime CurrentLocalTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm parts{};
    localtime_r(&now.tv_sec, &parts);
    LocalTime time;
    time.year = parts.tm_year + 1900;
    time.month = parts.tm_mon + 1;
    time.day = parts.tm_mday;
    time.hour = parts.tm_hour;
    time.minute = parts.tm_min;
    time.second = parts.tm_sec;
    // Truncated, so 999999999 ns gives 999.
    time.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return time;
}

}  // namespace platform
