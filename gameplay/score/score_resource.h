#pragma once

#include "gameplay/score/score_data.h"
#include "presentation/resource/resource_kind.h"
#include "presentation/resource/resource_template.h"

// A score file in the cache.
using ScoreResource = ResourceTemplate<ScoreData, RESOURCE_SCORE>;
