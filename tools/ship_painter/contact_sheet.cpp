/*
 * Lays added ship pictures out in rows on a 1024-wide sheet over a repeated ground and writes the
 * result as a PNG. Write shrinks each ship, flows the thumbnails into rows, tiles the ground under
 * the whole sheet, then draws every ship over it, as flat ink when silhouettes are on. Ships are
 * kept by pointer, so each must outlive Write.
 */
#include "tools/ship_painter/contact_sheet.h"

#include <algorithm>

#include "platform/image_file.h"

namespace {

constexpr int kGroundSide = 256;
constexpr int kSheetWidth = 1024;
constexpr int kGap = 16;

// Unpacks 0xAARRGGBB into floats in 0..1, so 0x80FF0000 gives r 1, g 0, b 0 and a 128/255.
Rgba FromArgb(std::uint32_t argb)
{
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

Rgba Silhouette(Rgba colour)
{
    return colour.a >= 0.5f ? Rgba{0.05f, 0.05f, 0.08f, 1.0f} : Rgba{};
}

// The picture shrunk `times` over, each pixel the average of the block it covers, colours
// weighted by their alpha.
Canvas Shrunk(const Canvas& picture, int times)
{
    // Rounds up, so the edge pixels form a partial block: a width of 50 shrunk 4 times gives 13
    // columns, the last averaging only 2 pixels.
    Canvas small((picture.Width() + times - 1) / times, (picture.Height() + times - 1) / times);
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x) {
            Rgba sum;
            int count = 0;
            for (int py = y * times; py < std::min((y + 1) * times, picture.Height()); ++py)
                for (int px = x * times; px < std::min((x + 1) * times, picture.Width()); ++px, ++count) {
                    const Rgba& c = picture.At(px, py);
                    // Colours are weighted by alpha so clear pixels cannot drag the hue; dividing
                    // by the summed alpha below undoes this, while alpha becomes the mean over
                    // count. One opaque red pixel beside a clear one gives red at alpha 0.5.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            // A block with no alpha at all keeps the canvas's default pixel.
            if (sum.a > 0.0f)
                small.At(x, y) = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / static_cast<float>(count)};
        }
    return small;
}

}  // namespace

bool ContactSheet::ReadGround(const std::string& area_png)
{
    platform::ImageArgb image;
    // Images smaller than 256 on either side are refused, since the copy indexes rows by the
    // image's own width.
    if (!platform::DecodeImageFile(area_png, image) || image.width < kGroundSide || image.height < kGroundSide)
        return false;
    ground_ = Canvas(kGroundSide, kGroundSide);
    for (int y = 0; y < kGroundSide; ++y)
        for (int x = 0; x < kGroundSide; ++x)
            ground_.At(x, y) = FromArgb(image.pixels[static_cast<std::size_t>(y * image.width + x)]);
    return true;
}

void ContactSheet::ShowSilhouettes()
{
    ShowPlain({0.85f, 0.85f, 0.82f, 1.0f});
    silhouettes_ = true;
}

void ContactSheet::ShowPlain(Rgba ground)
{
    ground_ = Canvas(1, 1);
    ground_.At(0, 0) = ground;
}

bool ContactSheet::Write(const std::string& path) const
{
    struct Spot {
        int x, y;
    };
    std::vector<Canvas> pictures;
    for (const ShipPicture* ship : ships_)
        pictures.push_back(Shrunk(ship->picture, shrink_));
    std::vector<Spot> spots;
    int x = kGap, y = kGap, row_height = 0;
    for (const Canvas& picture : pictures) {
        // Wraps when the picture would cross the right margin. The x > kGap test keeps an
        // over-wide picture alone at a row start instead of wrapping again. Three 300-wide
        // thumbnails sit at x 16, 332 and 648, and a fourth would end at 1280, so it wraps.
        if (x + picture.Width() + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += row_height + kGap;
            row_height = 0;
        }
        spots.push_back({x, y});
        x += picture.Width() + kGap;
        row_height = std::max(row_height, picture.Height());
    }
    // The last row's bottom plus a gap; with no ships the sheet is 1024 by 32.
    Canvas sheet(kSheetWidth, y + row_height + kGap);
    for (int py = 0; py < sheet.Height(); ++py)
        for (int px = 0; px < sheet.Width(); ++px)
            sheet.At(px, py) = ground_.At(px % ground_.Width(), py % ground_.Height());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& picture = pictures[i];
        for (int py = 0; py < picture.Height(); ++py)
            for (int px = 0; px < picture.Width(); ++px)
                sheet.Over(spots[i].x + px, spots[i].y + py, silhouettes_ ? Silhouette(picture.At(px, py)) : picture.At(px, py), 1.0f);
    }
    return sheet.WritePng(path);
}
