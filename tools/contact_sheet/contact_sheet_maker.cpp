// Writes contact sheets of the game's pictures, for looking at them by eye.
//   quill_contact_sheet ROOT OUT_FOLDER
// For every PNG under ROOT/Data/Texture and ROOT/Data/Font, OUT_FOLDER/Texture/<Name>.png or
// OUT_FOLDER/Font/<Name>.png: the picture scaled up 4 times (2 times when a side passes 512
// pixels) over a checkerboard, with every piece of the atlas's piece list (<Name>.xml beside
// it) or every glyph cell of the font outlined. A font's key colour (Trans) shows as clear.
// A picture that cannot be read fails the run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/xml_element.h"
#include "platform/image_file.h"
#include "tools/contact_sheet/contact_sheet.h"
#include "tools/contact_sheet/sheet_cells.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kPieceLine = 0xFFFF30FF;
constexpr std::uint32_t kGlyphLine = 0xFF30C0FF;

int ScaleFor(const platform::ImageArgb& picture)
{
    return std::max(picture.width, picture.height) > 512 ? 2 : 4;
}

std::vector<fs::path> PngsIn(const fs::path& folder)
{
    std::vector<fs::path> pngs;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            pngs.push_back(entry.path());
    }
    std::sort(pngs.begin(), pngs.end());
    return pngs;
}

bool WriteSheet(const fs::path& png, const std::string& root, bool font, const fs::path& out)
{
    platform::ImageArgb picture;
    if (!platform::DecodeImageFile(png.string(), picture)) {
        std::fprintf(stderr, "cannot read %s\n", png.string().c_str());
        return false;
    }
    XmlElement description;
    const bool described = description.Load(fs::path(png).replace_extension(".xml").string());
    const XmlElement* header = font && described ? description.FindChild("Header") : nullptr;
    const std::string trans = header ? header->AttributeOr("Trans", "") : "";
    ContactSheet sheet(picture, ScaleFor(picture), trans.empty() ? 0 : ParseColor(trans).Argb());
    if (described) {
        const auto cells = font ? FontCells(description, root, picture.width, picture.height)
                                : AtlasCells(description, picture.width, picture.height);
        for (const SheetCell& cell : cells)
            sheet.Outline(cell, font ? kGlyphLine : kPieceLine);
    }
    const fs::path target = out / png.filename();
    if (!sheet.WritePng(target.string())) {
        std::fprintf(stderr, "cannot write %s\n", target.string().c_str());
        return false;
    }
    return true;
}

bool WriteSheets(const std::string& root, const char* kind, const fs::path& out_folder)
{
    const fs::path out = out_folder / kind;
    std::error_code error;
    fs::create_directories(out, error);
    bool all = true;
    for (const fs::path& png : PngsIn(fs::path(root) / "Data" / kind))
        all = WriteSheet(png, root, std::string(kind) == "Font", out) && all;
    return all;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quill_contact_sheet ROOT OUT_FOLDER\n");
        return 2;
    }
    const bool textures = WriteSheets(argv[1], "Texture", argv[2]);
    const bool fonts = WriteSheets(argv[1], "Font", argv[2]);
    return textures && fonts ? 0 : 1;
}
