#pragma once

#include "tools/atlas_maker/canvas.h"

// An area's decoration, 64x64, in the area's own shape language. Indexes: 0 pillar (a broken
// fluted column, a flanged pipe, a worn sand spire, a twisted girder), 1 lamp (a brazier, a
// caged warning lamp, a sea-glass lantern, a beacon), 2 emblem (a carved star, a gear, a
// spiral shell, a broken ring), 3 rubble (stone chunks, scrap plates, worn rocks, hull shards).
void PaintDecoration(Canvas& canvas, const Cell& cell, int area, int index);
