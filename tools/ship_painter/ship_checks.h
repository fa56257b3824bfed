#pragma once

#include <string>
#include <vector>

#include "tools/atlas_maker/canvas.h"

// The rules every ship atlas keeps, checked before anything is written. Each check returns
// one line per problem found, and none when all is well.

// A piece as an atlas lists it: a rectangle, or a Page of `count` cells `columns` to a row.
struct PieceCell {
    std::string name;
    Cell first;
    int count = 1;
    int columns = 1;
};

// Pictures are at most this many pixels on each side.
constexpr int kMaxAtlasSide = 1024;
// A boss is at least this many pixels across.
constexpr int kMinBossSpan = 160;

// Each cell of each piece lies inside the picture, on the grid, with alpha 0 along its
// outermost rows and columns (the room its glow fades in, so the sampler never pulls in a
// neighbour); the picture is at most kMaxAtlasSide on each side; piece names are 1 to 7
// characters and unique in the atlas.
std::vector<std::string> CheckAtlas(const Canvas& picture, const std::vector<PieceCell>& pieces);

// Names of one kind of file (textures, sprite frames) are 1 to 7 characters, so the name is
// the resource key, and no two are alike.
std::vector<std::string> CheckKeys(const std::string& kind, const std::vector<std::string>& names);

// A boss's span: the width of its opaque pixels, tip to tip.
struct BossSpan {
    std::string name;
    int span = 0;
};

// Every boss is at least kMinBossSpan across and the last is wider than every other.
std::vector<std::string> CheckBossSpans(const std::vector<BossSpan>& bosses);
