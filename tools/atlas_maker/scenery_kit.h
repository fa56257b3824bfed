#pragma once

#include <vector>

#include "tools/atlas_maker/background_check.h"
#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/style.h"

// What the areas' walls and decorations are built from: each area's palette brought under
// the background limit, the shapes that make stone break, metal tear and sand wear, and the
// looks of the materials. Scenery pieces stay clear on their cells' outermost rows and
// columns: their shapes keep about 30 pixels from the middle of a 64-pixel cell.
enum AreaKind { kAncient, kArsenal, kEschata, kRelict };

// The brightest a scenery colour may be: a little under the limit leaves room for rounding.
constexpr float kSceneryBrightest = kBackgroundLimit - 0.01f;

// The area's palette with every colour brought under the background limit.
style::AreaPalette Scenery(int area);
// A seed of its own for each piece of each area.
unsigned SeedOf(int area, int piece);

// The shape grown (by < 0) or shrunk (by > 0) by `by` pixels all round.
Shape Inset(Shape shape, float by);
// Diagonal stripes of `period` pixels, half of each period filled.
Shape Stripes(float period);
// A rough lump of `corners` corners about `radius` across, each corner up to `spread` of the
// radius nearer the middle.
Shape Chunk(unsigned seed, Point centre, float radius, int corners, float spread);
// A square plate of `half` whose sides named in `torn` (a bit each: top, right, bottom, left)
// are ripped into jags.
Shape TornPlate(unsigned seed, float half, unsigned torn);
// A crack that starts near an edge, wanders towards the middle, turning by up to `wander`
// radians a step, and forks twice on its way.
Shape Crack(unsigned seed, float width, float wander);
// Two rails that twist round each other along x, `sway` pixels off the middle at the most,
// a full twist every `twist` pixels, held by braces across at `braces`.
Shape TwistedGirder(float half_length, float sway, float twist, float rail, const std::vector<float>& braces);
// A line across at height `y`, swaying by `sway` pixels.
Shape Wavy(unsigned seed, float y, float sway, float half_length, float radius);

// A block lit from the top left: the body, a light lip along its upper-left edge and a shade
// along its lower-right one.
void PaintLit(Canvas& p, const Cell& cell, const Shape& block, const Look& body, Rgba light, Rgba shade, float lip);
// A crack cut into a surface: dark, with its lower lip catching the light; `softness` fades
// its edge.
void PaintCrack(Canvas& p, const Cell& cell, const Shape& crack, const style::AreaPalette& c, float softness);
// Four rivets `at` pixels from the middle along both axes.
void PaintRivets(Canvas& p, const Cell& cell, const style::AreaPalette& c, float at);

Look Stone(const style::AreaPalette& c, unsigned seed);
Look Gold(const style::AreaPalette& c, unsigned seed);
Look Steel(const style::AreaPalette& c, unsigned seed);
// Eroded stone: its edge fades in over a few pixels and its face is speckled like sand.
Look Sandstone(const style::AreaPalette& c, unsigned seed);
Look Hull(const style::AreaPalette& c, unsigned seed);
// A wreck's girders and ribs, edged `outline_width` pixels wide in `outline`.
Look Girder(const style::AreaPalette& c, Rgba outline, float outline_width);
// A light in the area's accent colour, kept as dim as the rest of the scenery.
Look Lamp(const style::AreaPalette& c, float glow_radius);
// Sea glass, Eschata's lights.
Rgba SeaGlass(const style::AreaPalette& c);
