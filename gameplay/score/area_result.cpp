/*
 * Compares two area results on score, averages, items, destroys and frames; a NaN average always
 * makes them differ.
 */
#include "gameplay/score/area_result.h"

int AreaResult::Differs(const AreaResult& other) const
{
    const bool same = score == other.score && rate_average == other.rate_average &&
                      heat_average == other.heat_average && item_count == other.item_count &&
                      destroy_count == other.destroy_count && frame_count == other.frame_count;
    return same ? 0 : 1;
}
