#pragma once

#include <string>
#include <vector>

#include "tools/atlas_maker/painter.h"
#include "tools/atlas_maker/shapes.h"

// One layer of a ship part: a shape painted with a look, centred (x, y) from the cell's centre.
struct Stroke {
    Shape shape;
    Look look;
    float x = 0, y = 0;
};

// A part of a ship: one atlas piece, a Page when it has several frames. Each frame is painted
// from its strokes in order, every glow first, so no glow covers another stroke's outline.
// The cell is sized by hand on the grid; the painter's checks refuse a part whose paint
// reaches the cell's border.
struct ShipPart {
    std::string piece;  // its name in the atlas, at most 7 characters
    int width = 0;
    int height = 0;
    std::vector<std::vector<Stroke>> frames;
};

// Where a part shows on the assembled ship: its cell's centre from the ship's origin. Ships
// are listed back to front. A half-turned part is shown turned by 180 degrees about its
// centre, so its bone's local +y points up the screen.
struct Placement {
    std::string bone;
    std::string piece;  // empty for a bare bone, a mount that shows nothing
    float x = 0, y = 0;
    bool half_turn = false;
};

// One key of a bone's track in an authored animation. Pos and Scale use x and y, Rot uses x
// (degrees, interpolated as written, never the short way round), Index uses x as the frame of
// the bone's Page, Alpha sets the bone's colour to white with that alpha.
struct AnimeKey {
    enum Channel { kPos, kRot, kScale, kIndex, kAlpha };
    Channel channel = kPos;
    int frame = 0;
    float x = 0, y = 0;
};

struct AnimeTrack {
    std::string bone;
    std::vector<AnimeKey> keys;
};

// A notification the animation raises at a frame, such as the dash's "Warp".
struct AnimeNotify {
    int frame = 0;
    std::string key;
    std::string value;
};

// An animation of a ship's bones beyond its looks: poses over time and notifications.
struct ShipAnime {
    std::string name;
    int end = 1;
    bool loop = false;
    std::vector<AnimeTrack> tracks;
    std::vector<AnimeNotify> notifies;
};

// An animation an enemy script plays: one bone turns from 0 to `turn` degrees over `end`
// frames (looping when `loop` is set), with the notification `notify`, when named, at
// `notify_frame`.
inline ShipAnime TurningAnime(const std::string& name, int end, bool loop, const std::string& bone, float turn,
    const std::string& notify = "", int notify_frame = 0)
{
    ShipAnime anime{name, end, loop, {{bone, {{AnimeKey::kRot, 0, 0, 0}, {AnimeKey::kRot, end, turn, 0}}}}, {}};
    if (!notify.empty())
        anime.notifies.push_back({notify_frame, notify, ""});
    return anime;
}

// A named frame of every part that has it, such as the fighter's shield flash.
struct ShipLook {
    std::string name;
    int frame = 0;
};

// A collision circle on a bone, for an enemy whose body is its sprite frame's bones.
struct ShipCollide {
    std::string bone;
    float radius = 0;
};

// A ship as its sprite-frame file shows it: the parts, where they sit, the looks that switch
// the frames of all its Pages at once, and the animations it is played with. Parts that are
// placed nowhere are its debris.
struct Ship {
    std::string name;  // the sprite-frame file's name, at most 7 characters
    int area = 0;      // index into style::kAreas: the ground it is seen over
    bool boss = false;
    std::vector<ShipPart> parts;
    std::vector<Placement> placements;
    std::vector<ShipLook> looks;
    std::vector<ShipAnime> animes;
    std::vector<ShipCollide> collides;
    std::string about = {};  // what its sprite-frame file says of it, when not the ship's usual words
    int phase = 0;           // its draw priority: lower draws first
};

// An atlas of ships, packed from their parts, and the cuts of its ships: sprite frames that
// show some of a ship's pieces and pack none of their own (ship_cut.h).
struct ShipAtlas {
    std::string name;
    int width = 0;
    std::string about;
    std::vector<Ship> ships;
    std::vector<Ship> cuts = {};
};
