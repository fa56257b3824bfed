#include <cstddef>
#include <string>
#include <vector>

#include "tools/atlas_maker/style.h"
#include "tools/ship_painter/fighter_animes.h"
#include "tools/ship_painter/ship_kit.h"
#include "tools/ship_painter/ship_strokes.h"

namespace {

// The frames of every fighter Page, in this order.
enum FighterLook { kNormal, kCharge, kDash, kShield, kDamage, kLookCount };

const char* const kLookNames[kLookCount] = {"Normal", "Charge", "Dash", "Shield", "Damage"};

// What each look does to a part's plain strokes: the charge wraps it in a gold glow, the dash
// leaves fading ice-cyan copies behind it, the shield flashes it white in a cyan halo, damage
// tints it red. A half-turned part trails its copies up its cell, which is behind it on screen.
Strokes InLook(const Strokes& plain, int look, float trail)
{
    Strokes strokes;
    if (look == kDash) {
        for (int copy = 2; copy >= 1; --copy) {
            for (const Stroke& stroke : plain) {
                const Rgba ghost = WithAlpha(style::kFighterGlow, 0.7f / static_cast<float>(copy));
                const float behind = 8.0f * static_cast<float>(copy) * trail;
                strokes.push_back({stroke.shape, {ghost, WithAlpha(ghost, 0.2f), 3.0f}, stroke.x, stroke.y + behind});
            }
        }
    }
    for (Stroke stroke : plain) {
        Look& l = stroke.look;
        if (look == kCharge && l.outline.a > 0.0f) {
            l.glow = WithAlpha(style::kFighterTrim, 0.7f);
            l.glow_radius = 5.0f;
            l.core = Mix(l.core, style::kFighterTrim, 0.2f);
        } else if (look == kShield) {
            l.core = style::kWhite;
            l.rim = Mix(l.rim, style::kShield, 0.6f);
            if (l.outline.a > 0.0f) {
                l.glow = WithAlpha(style::kShield, 0.8f);
                l.glow_radius = 5.0f;
            }
        } else if (look == kDamage) {
            l.core = Mix(l.core, style::kWarning, 0.55f);
            l.rim = Mix(l.rim, style::kWarning, 0.7f);
            l.glow = Mix(l.glow, WithAlpha(style::kWarning, l.glow.a), 0.7f);
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

ShipPart InEveryLook(const std::string& piece, int width, int height, const Strokes& plain, bool half_turned = false)
{
    ShipPart part{piece, width, height, {}};
    for (int look = 0; look < kLookCount; ++look)
        part.frames.push_back(InLook(plain, look, half_turned ? -1.0f : 1.0f));
    return part;
}

// A part that every look shows the same.
ShipPart InAllLooksAlike(const std::string& piece, int width, int height, const Strokes& strokes)
{
    return ShipPart{piece, width, height, std::vector<Strokes>(kLookCount, strokes)};
}

// Nose up, the cockpit at the origin.
Strokes Body(const ShipPalette& p)
{
    const Shape hull = Polygon({{0, -22}, {4, -12}, {7, 4}, {6, 14}, {3, 18}, {-3, 18}, {-6, 14}, {-7, 4}, {-4, -12}});
    Strokes body = Hull(hull, p);
    body.push_back(Trim(Polygon({{0, -25}, {2.5f, -18}, {-2.5f, -18}}), p));
    const Look nib = {style::kFighterTrim, Scaled(style::kFighterTrim, 0.7f), 2.0f, style::kInk, 1.0f};
    body.push_back({Polygon({{0, -24}, {2.5f, -18}, {-2.5f, -18}}), nib});
    Append(body, Plate(RoundBox(4.0f, 4.0f, 1.5f), p, 0, 10));
    const Look canopy = {style::kWhite, style::kFighterGlow, 3.0f, style::kInk, 1.0f, WithAlpha(style::kFighterGlow, 0.5f), 3.0f};
    body.push_back({Ellipse(2.6f, 6.0f), canopy, 0, -2});
    return body;
}

// The left wing, swept back from the body's side.
Strokes Wing(const ShipPalette& p)
{
    const Shape wing = Polygon({{7, -9}, {-7, 5}, {-9, 12}, {-2, 11}, {7, 7}});
    Strokes strokes = Hull(wing, p);
    strokes.push_back(Trim(Capsule({-6, 7}, {4, -3}, 0.9f), p));
    strokes.push_back({Circle(1.5f), {style::kWhite, style::kFighterGlow, 1.0f}, -7, 10});
    return strokes;
}

Strokes Engine(const ShipPalette& p)
{
    return Engine(3.0f, p, 0, -3, 1.0f);
}

// The blade the fighter swings: a long gold edge with a white heart, drawn point down from
// its hilt at the origin, so that once half turned it runs up its bone's local +y.
Strokes Blade()
{
    const Shape blade = Polygon({{0, 54}, {4, 44}, {3.5f, 5}, {0, 0}, {-3.5f, 5}, {-3, 44}});
    return {{blade, {style::kWhite, style::kBlade, 3.0f, style::kInk, 1.5f, WithAlpha(style::kBlade, 0.45f), 4.0f}},
            {Capsule({0, 7}, {0, 45}, 0.8f), {style::kWhite, style::kWhite, 1.0f}}};
}

// The hit circle: a white dot of the fighter's hit radius in a red rim, the same in every
// look, so that what can be hit shows among the parts and the shots.
Strokes Core()
{
    return {{Circle(4.5f), {style::kWhite, style::kWarning, 2.5f, style::kInk, 1.5f}}};
}

}  // namespace

ShipAtlas MakeFighterAtlas()
{
    const ShipPalette p = FighterPalette();
    Ship fighter{"Fighter", 0, false, {}, {}, {}, {}, {}};
    // The body's cell reaches far below it, for the dash's trailing copies.
    fighter.parts = {InEveryLook("FBody", 32, 104, Shifted(Body(p), 0, -16)), InEveryLook("FWingL", 32, 56, Shifted(Wing(p), 0, -10)),
                     InEveryLook("FWingR", 32, 56, Shifted(Mirrored(Wing(p)), 0, -10)), InEveryLook("FEngine", 24, 56, Engine(p)),
                     InEveryLook("FBlade", 24, 128, Blade(), true), InAllLooksAlike("FCore", 16, 16, Core())};
    fighter.placements = {{"EngineL", "FEngine", -4, 26}, {"EngineR", "FEngine", 4, 26}, {"WingL", "FWingL", -12, 16},
                          {"WingR", "FWingR", 12, 16},     {"Body", "FBody", 0, 16},     {"Blade", "FBlade", 0, -29, true},
                          {"Core", "FCore", 0, 0}};
    for (int look = 0; look < kLookCount; ++look)
        fighter.looks.push_back({kLookNames[look], look});
    fighter.animes = FighterAnimes();
    return {"Fighter", 256,
            "The fighter's parts, each a Page of its looks: 0 plain, 1 charge glow, 2 dash streak, 3 shield flash, 4 damage tint.",
            {fighter}};
}
