// Paints the fighter, the enemies and the bosses in parts, in the style of
// tools/atlas_maker/style.h.
//   quill_ship_painter DATA_FOLDER [SHEET_FOLDER]
// writes each ship atlas as DATA_FOLDER/Texture/<atlas>.png and .xml (packed_atlas.h) and each ship's
// sprite frame as DATA_FOLDER/Sprite/<ship>.xml. With SHEET_FOLDER it also writes one contact
// sheet per area, "Ships<Area>.png", of that area's ships and the fighter in each of its
// looks over the area's ground, read from DATA_FOLDER/Texture/<Area>.png, and
// "ShipsSilhouettes.png" of every ship as a flat shape, and the bosses alone on "Bosses.png", shrunk
// on "BossesSmall.png" and flat on "BossesSilhouettes.png". When a check fails nothing is written.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tools/atlas_maker/style.h"
#include "tools/ship_painter/contact_sheet.h"
#include "tools/ship_painter/ship_kit.h"
#include "tools/ship_painter/sprite_frame_text.h"

namespace {

using Atlases = std::vector<std::unique_ptr<PackedAtlas>>;

Atlases PaintAll()
{
    Atlases atlases;
    atlases.push_back(std::make_unique<PackedAtlas>(MakeFighterAtlas()));
    for (int area = 0; area < style::kAreaCount; ++area)
        atlases.push_back(std::make_unique<PackedAtlas>(MakeEnemyAtlas(area)));
    for (int boss = 0; boss < kBossCount; ++boss)
        atlases.push_back(std::make_unique<PackedAtlas>(MakeBossAtlas(boss)));
    atlases.push_back(std::make_unique<PackedAtlas>(MakeAncientGarrisonAtlas()));
    // Area 2 (Arsenal)
    atlases.push_back(std::make_unique<PackedAtlas>(MakeArsenalGarrisonAtlas()));
    // Relict
    atlases.push_back(std::make_unique<PackedAtlas>(MakeRelictGarrisonAtlas()));
    // The third area's swarm, diver, mine and skiff.
    atlases.push_back(std::make_unique<PackedAtlas>(MakeEschataSwarmAtlas()));
    return atlases;
}

void Take(std::vector<std::string>& problems, const std::vector<std::string>& more)
{
    problems.insert(problems.end(), more.begin(), more.end());
}

// Bone names are unique in a sprite frame and every bone shows a piece of the atlas; only a
// cut has bare bones, its mounts.
std::vector<std::string> CheckBones(const Ship& ship, const PackedAtlas& atlas, bool cut)
{
    std::vector<std::string> problems, bones = {"Root"};
    for (const Placement& placement : ship.placements) {
        bones.push_back(placement.bone);
        if (!atlas.Find(placement.piece) && !(cut && placement.piece.empty()))
            problems.push_back(ship.name + ": bone " + placement.bone + " shows no piece of its atlas");
    }
    Take(problems, CheckKeys("bone of " + ship.name, bones));
    return problems;
}

std::vector<std::string> CheckAll(const Atlases& atlases)
{
    std::vector<std::string> problems, textures, sprites, pieces;
    std::vector<BossSpan> bosses;
    for (const auto& atlas : atlases) {
        for (const std::string& problem : atlas->Check())
            problems.push_back(atlas->Plan().name + ": " + problem);
        textures.push_back(atlas->Plan().name);
        for (const PieceCell& piece : atlas->Cells())
            pieces.push_back(piece.name);
        for (const Ship& ship : atlas->Plan().ships) {
            Take(problems, CheckBones(ship, *atlas, false));
            sprites.push_back(ship.name);
            if (ship.boss)
                bosses.push_back({ship.name, OpaqueSpan(AssembleShip(ship, *atlas).picture)});
        }
        for (const Ship& cut : atlas->Plan().cuts) {
            Take(problems, CheckBones(cut, *atlas, true));
            sprites.push_back(cut.name);
        }
    }
    Take(problems, CheckKeys("texture", textures));
    Take(problems, CheckKeys("sprite frame", sprites));
    // Unique across atlases too, so a file may copy the piece lists of several.
    Take(problems, CheckKeys("piece", pieces));
    Take(problems, CheckBossSpans(bosses));
    return problems;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool WriteAll(const Atlases& atlases, const std::string& data)
{
    for (const auto& atlas : atlases) {
        if (!atlas->Write(data + "/Texture"))
            return false;
        for (const auto* ships : {&atlas->Plan().ships, &atlas->Plan().cuts})
            for (const Ship& ship : *ships)
                if (!WriteText(data + "/Sprite/" + ship.name + ".xml", SpriteFrameText(ship, *atlas)))
                    return false;
    }
    return true;
}

// The bosses side by side on a plain ground, as they are and shrunk to thumbnails, and as
// flat shapes, so each can be told from the others at a glance.
bool WriteBossSheets(const Atlases& atlases, const std::string& sheets)
{
    std::vector<ShipPicture> bosses;
    for (const auto& atlas : atlases)
        for (const Ship& ship : atlas->Plan().ships)
            if (ship.boss)
                bosses.push_back(AssembleShip(ship, *atlas));
    ContactSheet whole, thumbnails, silhouettes;
    whole.ShowPlain({0.16f, 0.17f, 0.2f, 1.0f});
    thumbnails.ShowPlain({0.16f, 0.17f, 0.2f, 1.0f});
    thumbnails.ShrinkBy(4);
    silhouettes.ShowSilhouettes();
    silhouettes.ShrinkBy(4);
    for (const ShipPicture& boss : bosses)
        for (ContactSheet* sheet : {&whole, &thumbnails, &silhouettes})
            sheet->Add(boss);
    return whole.Write(sheets + "/Bosses.png") && thumbnails.Write(sheets + "/BossesSmall.png") &&
           silhouettes.Write(sheets + "/BossesSilhouettes.png");
}

bool WriteSheets(const Atlases& atlases, const std::string& data, const std::string& sheets)
{
    std::vector<std::unique_ptr<ShipPicture>> pictures;
    std::vector<ContactSheet> areas(style::kAreaCount);
    for (int area = 0; area < style::kAreaCount; ++area)
        if (!areas[static_cast<std::size_t>(area)].ReadGround(data + "/Texture/" + style::kAreas[area].name + ".png"))
            return false;
    for (const auto& atlas : atlases) {
        for (const Ship& ship : atlas->Plan().ships) {
            // A ship with looks shows each of them, and over every area.
            const std::size_t looks = std::max<std::size_t>(ship.looks.size(), 1);
            for (std::size_t look = 0; look < looks; ++look) {
                const int frame = ship.looks.empty() ? 0 : ship.looks[look].frame;
                pictures.push_back(std::make_unique<ShipPicture>(AssembleShip(ship, *atlas, frame)));
                for (int area = 0; area < style::kAreaCount; ++area)
                    if (area == ship.area || !ship.looks.empty())
                        areas[static_cast<std::size_t>(area)].Add(*pictures.back());
            }
        }
    }
    for (int area = 0; area < style::kAreaCount; ++area)
        if (!areas[static_cast<std::size_t>(area)].Write(sheets + "/Ships" + style::kAreas[area].name + ".png"))
            return false;
    ContactSheet silhouettes;
    silhouettes.ShowSilhouettes();
    for (const auto& picture : pictures)
        silhouettes.Add(*picture);
    return silhouettes.Write(sheets + "/ShipsSilhouettes.png") && WriteBossSheets(atlases, sheets);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: quill_ship_painter DATA_FOLDER [SHEET_FOLDER]\n");
        return 2;
    }
    const Atlases atlases = PaintAll();
    const std::vector<std::string> problems = CheckAll(atlases);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "quill_ship_painter: %s\n", problem.c_str());
    if (!problems.empty())
        return 1;
    if (!WriteAll(atlases, argv[1])) {
        std::fprintf(stderr, "quill_ship_painter: cannot write into %s\n", argv[1]);
        return 1;
    }
    if (argc == 3 && !WriteSheets(atlases, argv[1], argv[2])) {
        std::fprintf(stderr, "quill_ship_painter: cannot write the contact sheets into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
