#pragma once

// The look of Quillomant, stated once; every atlas is drawn from these.
//
// Palette. Each of the four areas keeps to one hue family, dark and of middle saturation, so
// that what moves over it reads at once:
//   Ancient    obsidian black-violet stone with tarnished gold inlay   (hue ~270 and ~45)
//   Industrial gunmetal blue-grey plates with rust-orange warning marks (hue ~215 and ~25)
//   Eschata    dusty teal sea under a sand-coloured haze                (hue ~180 and ~40)
//   Relict     deep navy void with pale cyan starlight                  (hue ~230 and ~190)
// The fighter is white and ice-cyan with a gold nib (the icon's colours); enemies are
// crimson and magenta hulls with amber lights. Backgrounds never rise above about 45% of
// full brightness; bullets, items and the fighter are the only things near white.
//
// Shape language. Clean vector shapes: circles, capsules, stars and straight-edged plates
// with rounded corners, painted from signed distances, so every edge is anti-aliased. A lit
// object has a bright core that falls off to a saturated rim; glows are soft halos in the
// object's own colour. Every enemy bullet has a white core, a saturated rim, a dark outline
// of at least one pixel and a glow: brightness and outline separate it from any background.
// Particles are white (the effect tints them) and fade to transparent edges.
//
// Grid. Pieces sit on an 8-pixel grid and are multiples of 8 on each side (16, 32 and 64 for
// sprites; 256 for tiles), so piece lists address them with whole numbers and Page strides.

#include "tools/atlas_maker/canvas.h"

namespace style {

constexpr int kGrid = 8;

constexpr Rgba kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kInk = {0.04f, 0.03f, 0.08f, 0.9f};  // outlines
constexpr Rgba kClear = {};

// The six bullet colours, in the order of a bullet Page's indexes.
constexpr int kBulletColourCount = 6;
constexpr Rgba kBulletColours[kBulletColourCount] = {
    {1.00f, 0.20f, 0.25f, 1.0f},  // 0 red
    {1.00f, 0.62f, 0.10f, 1.0f},  // 1 amber
    {0.35f, 1.00f, 0.30f, 1.0f},  // 2 green
    {0.20f, 0.85f, 1.00f, 1.0f},  // 3 cyan
    {0.35f, 0.40f, 1.00f, 1.0f},  // 4 blue
    {0.95f, 0.30f, 1.00f, 1.0f},  // 5 violet
};

constexpr Rgba kFighterBody = {0.92f, 0.97f, 1.00f, 1.0f};
constexpr Rgba kFighterGlow = {0.55f, 0.90f, 1.00f, 1.0f};
constexpr Rgba kFighterTrim = {1.00f, 0.75f, 0.25f, 1.0f};
constexpr Rgba kEnemyHull = {0.70f, 0.08f, 0.22f, 1.0f};
constexpr Rgba kEnemyHullDark = {0.30f, 0.04f, 0.18f, 1.0f};
constexpr Rgba kEnemyAccent = {0.85f, 0.20f, 0.75f, 1.0f};
constexpr Rgba kEnemyLight = {1.00f, 0.72f, 0.20f, 1.0f};

// Gauges: the fighter's shield, blade and overdrive, and an enemy's life.
constexpr Rgba kShield = {0.30f, 0.85f, 1.00f, 1.0f};
constexpr Rgba kBlade = {1.00f, 0.78f, 0.25f, 1.0f};
constexpr Rgba kOverdrive = {0.95f, 0.35f, 0.95f, 1.0f};
constexpr Rgba kEnemyLife = {1.00f, 0.28f, 0.22f, 1.0f};

// Menus and telops: night-blue glass with an ice-cyan edge.
constexpr Rgba kPanel = {0.05f, 0.08f, 0.18f, 0.82f};
constexpr Rgba kPanelEdge = {0.55f, 0.85f, 1.00f, 1.0f};
constexpr Rgba kWarning = {1.00f, 0.25f, 0.15f, 1.0f};

struct AreaPalette {
    const char* name;  // the atlas's name
    Rgba deep;         // shadows and the far background
    Rgba base;         // the ground
    Rgba light;        // lit edges
    Rgba accent;       // inlay, marks, lights
};

constexpr int kAreaCount = 4;
constexpr AreaPalette kAreas[kAreaCount] = {
    {"Ancient", {0.05f, 0.03f, 0.08f, 1}, {0.15f, 0.11f, 0.21f, 1}, {0.32f, 0.26f, 0.42f, 1}, {0.62f, 0.48f, 0.20f, 1}},
    {"Arsenal", {0.04f, 0.05f, 0.08f, 1}, {0.14f, 0.17f, 0.22f, 1}, {0.30f, 0.35f, 0.42f, 1}, {0.70f, 0.32f, 0.10f, 1}},
    {"Eschata", {0.03f, 0.08f, 0.09f, 1}, {0.10f, 0.22f, 0.23f, 1}, {0.26f, 0.40f, 0.38f, 1}, {0.58f, 0.50f, 0.34f, 1}},
    {"Relict", {0.02f, 0.03f, 0.09f, 1}, {0.07f, 0.09f, 0.22f, 1}, {0.20f, 0.26f, 0.45f, 1}, {0.55f, 0.85f, 0.95f, 1}},
};

}  // namespace style
