/*
 * Writes a ship as sprite-frame XML text. SpriteFrameText writes the header comment, the texture,
 * and a Piece list of the ship's own parts. It then writes the bone tree under Root, followed by
 * an Anime section built from the looks and authored animations and a Collide section, each only
 * when it has entries. Bones and look tracks find each placement's piece in the atlas, so a piece
 * the atlas lacks is left out of the text.
 */
#include "tools/ship_painter/sprite_frame_text.h"

#include <charconv>

#include "tools/ship_painter/piece_list_text.h"

namespace {

std::string Number(float value)
{
    // std::to_chars without a precision writes the shortest text that reads back to the same
    // float, whatever the locale. For example, 2.5f becomes "2.5" and 3.0f becomes "3".
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string LookAnime(const Ship& ship, const PackedAtlas& atlas, const ShipLook& look)
{
    // Each look becomes a one-frame animation named after the look.
    std::string text = "\t\t<" + look.name + " Name=\"" + look.name + "\" End=\"1\">\n";
    for (const Placement& placement : ship.placements) {
        const PieceCell* piece = atlas.Find(placement.piece);
        // A bone gets a track only if its piece has the look's frame. A piece of 2 frames gets no
        // Index key for look frame 3.
        if (piece && piece->count > look.frame)
            text += "\t\t\t<Track Name=\"" + placement.bone + "\">\n\t\t\t\t<Index Frame=\"0\" Index=\"" +
                    std::to_string(look.frame) + "\" />\n\t\t\t</Track>\n";
    }
    return text + "\t\t</" + look.name + ">\n";
}

const char* const kChannelNames[] = {"Pos", "Rot", "Scale", "Index", "Color"};

std::string KeyLine(const AnimeKey& key)
{
    // The channel indexes this table, so channel values must stay 0 to 4 in this order. kAlpha
    // writes a Color element.
    const std::string name = kChannelNames[key.channel];
    std::string line = "\t\t\t\t<" + name + " Frame=\"" + std::to_string(key.frame) + "\" " + name + "=\"";
    switch (key.channel) {
    case AnimeKey::kPos:
    case AnimeKey::kScale:
        line += Number(key.x) + "," + Number(key.y) + "\"";
        break;
    case AnimeKey::kRot:
        // Rotation keys are always written with Loop set to false.
        line += Number(key.x) + "\" Loop=\"false\"";
        break;
    case AnimeKey::kIndex:
        line += std::to_string(static_cast<int>(key.x)) + "\"";
        break;
    case AnimeKey::kAlpha:
        // Alpha is written as white with key.x truncated to an int, so 127.9 becomes 127.
        line += "255,255,255," + std::to_string(static_cast<int>(key.x)) + "\"";
        break;
    }
    return line + " />\n";
}

// The notifications ride on the Root bone's track.
std::string AuthoredAnime(const ShipAnime& anime)
{
    // The Loop attribute is written only for looping animations; otherwise it is left out.
    std::string text = "\t\t<" + anime.name + " Name=\"" + anime.name + "\" End=\"" + std::to_string(anime.end) + "\"" +
                       (anime.loop ? " Loop=\"true\"" : "") + ">\n";
    if (!anime.notifies.empty()) {
        text += "\t\t\t<Track Name=\"Root\">\n";
        for (const AnimeNotify& notify : anime.notifies)
            text += "\t\t\t\t<Notify Frame=\"" + std::to_string(notify.frame) + "\" Key=\"" + notify.key + "\" Value=\"" +
                    notify.value + "\" />\n";
        text += "\t\t\t</Track>\n";
    }
    for (const AnimeTrack& track : anime.tracks) {
        text += "\t\t\t<Track Name=\"" + track.bone + "\">\n";
        for (const AnimeKey& key : track.keys)
            text += KeyLine(key);
        text += "\t\t\t</Track>\n";
    }
    return text + "\t\t</" + anime.name + ">\n";
}

}  // namespace

std::string SpriteFrameText(const Ship& ship, const PackedAtlas& atlas)
{
    const std::string& texture = atlas.Plan().name;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The default text breaks its line with a five-space indent so it lines up under "<!-- ". The
    // closing sentence follows the default text after a space, but follows a custom text on a new
    // indented line.
    const std::string about = ship.about.empty() ? "The ship " + ship.name +
                                                       ", one bone per part about its origin, back to front; pieces that no bone\n"
                                                       "     shows are its debris."
                                                 : ship.about;
    text += "<!-- " + about + (ship.about.empty() ? " " : "\n     ") +
            "Made by quill_ship_painter; run the target quill_data to make it again. -->\n";
    text += "<SpriteFrame>\n\t<Frame Blend=\"ALPHA\" Phase=\"" + std::to_string(ship.phase) + "\" />\n\t<Tex>\n\t\t<" + texture +
            " Path=\"Data/Texture/" + texture + ".png\" />\n\t</Tex>\n\t<Piece>\n";
    // Only parts whose piece the atlas holds are listed.
    for (const ShipPart& part : ship.parts)
        if (const PieceCell* piece = atlas.Find(part.piece))
            text += "\t\t" + PieceListLine(*piece, texture);
    text += "\t</Piece>\n\t<Bone>\n\t\t<Bone Name=\"Root\">\n";
    for (const Placement& placement : ship.placements) {
        const PieceCell* piece = atlas.Find(placement.piece);
        // A placement whose named piece is missing from the atlas gets no bone. An empty piece,
        // such as a cut's mount, still gets a bone, just without Piece or Center.
        if (!piece && !placement.piece.empty())
            continue;
        text += "\t\t\t<Bone Name=\"" + placement.bone + "\"";
        if (piece)
            text += " Piece=\"" + placement.piece + "\" Center=\"" + std::to_string(piece->first.w / 2) + "," +
                    std::to_string(piece->first.h / 2) + "\"";
        text += " Pos=\"" + Number(placement.x) + "," + Number(placement.y) + "\"" +
                (placement.half_turn ? " Rot=\"180\"" : "") + " />\n";
    }
    text += "\t\t</Bone>\n\t</Bone>\n";
    if (!ship.looks.empty() || !ship.animes.empty()) {
        text += "\t<Anime>\n";
        for (const ShipLook& look : ship.looks)
            text += LookAnime(ship, atlas, look);
        for (const ShipAnime& anime : ship.animes)
            text += AuthoredAnime(anime);
        text += "\t</Anime>\n";
    }
    if (!ship.collides.empty()) {
        text += "\t<Collide>\n";
        for (const ShipCollide& collide : ship.collides)
            text += "\t\t<Point Bone=\"" + collide.bone + "\" Radius=\"" + Number(collide.radius) + "\" />\n";
        text += "\t</Collide>\n";
    }
    return text + "</SpriteFrame>\n";
}
