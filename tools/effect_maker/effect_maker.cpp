// Writes the game's effect families as effect files.
//   quill_effect_maker DATA_FOLDER
// reads the atlases' piece lists from DATA_FOLDER/Texture (Sparks, Smoke, Bullet, Laser),
// builds every family from its table (effect_families.h), checks them (effect_checks.h)
// and writes DATA_FOLDER/Effect/<name>.xml. Nothing is written when a check fails: the
// faults are printed and the exit status is 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "tools/effect_maker/effect_checks.h"

namespace {

namespace fs = std::filesystem;

// The keys of the effect files in the folder that the maker does not make.
std::vector<std::string> OtherKeys(const fs::path& folder, const std::vector<MadeEffect>& made)
{
    std::set<std::string> names;
    for (const MadeEffect& effect : made)
        names.insert(effect.effect.name);
    std::vector<std::string> keys;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".xml" && names.count(stem) == 0)
            keys.push_back(stem.substr(0, 7));
    }
    return keys;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quill_effect_maker DATA_FOLDER\n");
        return 2;
    }
    const std::string data = argv[1];
    PieceShelf shelf;
    if (!LoadFamilyShelf(data, shelf)) {
        std::fprintf(stderr, "cannot read the particle atlases under %s/Texture\n", data.c_str());
        return 1;
    }
    std::vector<std::string> missing;
    const std::vector<MadeEffect> made = MakeEffectFamilies(shelf, missing);
    const fs::path folder = fs::path(data) / "Effect";
    std::vector<std::string> faults = CheckEffects(made, OtherKeys(folder, made), RuntimeLimits());
    for (const std::string& piece : missing)
        faults.push_back("no atlas has the piece " + piece);
    for (const std::string& fault : faults)
        std::fprintf(stderr, "%s\n", fault.c_str());
    if (!faults.empty())
        return 1;
    fs::create_directories(folder);
    for (const MadeEffect& effect : made) {
        std::ofstream out(folder / (effect.effect.name + ".xml"), std::ios::binary);
        out << EffectXml(effect.effect);
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / (effect.effect.name + ".xml")).c_str());
            return 1;
        }
    }
    return 0;
}
