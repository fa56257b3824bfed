// Draws the game's texture atlases in the style of style.h.
//   quill_atlas_maker KIND OUT_FOLDER
// KIND is bullet, laser, spark, smoke, item, meters, menu, telop, area1 to area4 or picture;
// each writes its PNG and its texture and piece lists (atlas.h), and none is written when a
// piece breaks the atlas's rules (a glow on its cell's border, for one). Every picture is a pure
// function of the code, so a run reproduces the committed files.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/atlas_maker/atlas_kinds.h"

int main(int argc, char** argv)
{
    const std::map<std::string, std::function<Atlas()>> kinds = {
        {"bullet", MakeBulletAtlas}, {"laser", MakeLaserAtlas},   {"spark", MakeSparkAtlas},
        {"smoke", MakeSmokeAtlas},   {"item", MakeItemAtlas},     {"meters", MakeMetersAtlas},
        {"menu", MakeMenuAtlas},     {"telop", MakeTelopAtlas},   {"picture", MakePictureAtlas},
        {"area1", [] { return MakeAreaAtlas(0); }}, {"area2", [] { return MakeAreaAtlas(1); }},
        {"area3", [] { return MakeAreaAtlas(2); }}, {"area4", [] { return MakeAreaAtlas(3); }},
    };
    const auto kind = argc == 3 ? kinds.find(argv[1]) : kinds.end();
    if (kind == kinds.end()) {
        std::fprintf(stderr, "usage: quill_atlas_maker KIND OUT_FOLDER\n  KIND:");
        for (const auto& [name, make] : kinds)
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const Atlas atlas = kind->second();
    const std::vector<std::string> problems = atlas.EdgeProblems();
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    if (!problems.empty())
        return 2;
    if (!atlas.Write(argv[2])) {
        std::fprintf(stderr, "cannot write the %s atlas into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
