/*
 * Parses a WAV file held in memory into its format and whole-frame sample bytes, or into an error
 * text. ReadWave checks the RIFF header and limits the form to its declared size. FindChunk then
 * walks the chunks with one shared cursor: first to the fmt chunk, then onward to the data chunk,
 * so a data chunk placed before fmt is not found. ParseFormat reads the fields, and CheckFormat
 * accepts only the PCM layouts it lists. The sample bytes are copied, so the result does not refer
 * to the input.
 */
#include "engine/sound/wave_reader.h"

#include "engine/core/little_endian.h"

#include <cstring>

namespace Tov {
namespace {

// The "RIFF" tag, the form size and the "WAVE" tag.
constexpr std::size_t kFormHeader = 12;
// A four-byte tag followed by a four-byte little-endian size.
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kMinFormat = 16;
constexpr std::size_t kStoredFormat = 18;
constexpr std::size_t kExtensibleFormat = 40;
// Where an extensible chunk keeps its sub-format, whose first two bytes are compared with the PCM
// tag.
constexpr std::size_t kSubFormatOffset = 24;

bool IsTag(const std::uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

struct Chunk {
    std::size_t offset = 0;  // of the chunk's contents
    std::size_t size = 0;
};

// Walks the chunks of the form from `from` on. False with `error` set when a chunk claims
// more than the form holds; an absent chunk gives true with `found` unset.
bool FindChunk(std::span<const std::uint8_t> form, std::size_t& from, const char* tag,
               std::optional<Chunk>& found, std::string& error)
{
    // from is kept at or below form.size(), so the subtraction cannot wrap; the walk ends when
    // fewer than 8 bytes remain.
    while (form.size() - from >= kChunkHeader) {
        const std::uint8_t* header = form.data() + from;
        std::size_t size = ReadLittle32(header + 4);
        std::size_t contents = from + kChunkHeader;
        // The size is compared with the bytes that remain, instead of being added to the offset,
        // so a huge size cannot overflow the check.
        if (size > form.size() - contents) {
            error = "a chunk is larger than the file";
            return false;
        }
        // An odd-sized chunk skips a pad byte: 5 bytes of contents at offset 20 make the next
        // chunk start at 26.
        std::size_t next = contents + size + (size & 1);
        // A final odd chunk whose pad byte is missing moves the cursor to the end, not past it.
        from = next < form.size() ? next : form.size();
        // The cursor already points past the found chunk, so the next search starts after it.
        if (IsTag(header, tag)) {
            found = Chunk{contents, size};
            return true;
        }
    }
    return true;
}

bool IsPcm(std::span<const std::uint8_t> chunk, std::uint16_t tag)
{
    if (tag == SoundFormat::kPcm)
        return true;
    // An extensible chunk shorter than 40 bytes has no sub-format to read and is refused.
    return tag == SoundFormat::kExtensible && chunk.size() >= kExtensibleFormat &&
           ReadLittle16(chunk.data() + kSubFormatOffset) == SoundFormat::kPcm;
}

std::string CheckFormat(const SoundFormat& format, std::span<const std::uint8_t> chunk)
{
    if (!IsPcm(chunk, format.format_tag))
        return "not PCM";
    if (format.channels < 1 || format.channels > 2)
        return "not 1 or 2 channels";
    if (format.bits_per_sample != 8 && format.bits_per_sample != 16)
        return "not 8 or 16 bits";
    if (!SoundFormat::IsRateSupported(format.samples_per_sec))
        return "a rate outside 1000-384000 Hz";
    // Stereo 16-bit needs 4, mono 8-bit needs 1; avg_bytes_per_sec is not checked.
    if (format.block_align != format.channels * format.bits_per_sample / 8)
        return "a block align that does not fit the format";
    return {};
}

SoundFormat ParseFormat(std::span<const std::uint8_t> chunk)
{
    const std::uint8_t* p = chunk.data();
    SoundFormat format;
    format.format_tag = ReadLittle16(p);
    format.channels = ReadLittle16(p + 2);
    format.samples_per_sec = ReadLittle32(p + 4);
    format.avg_bytes_per_sec = ReadLittle32(p + 8);
    format.block_align = ReadLittle16(p + 12);
    format.bits_per_sample = ReadLittle16(p + 14);
    if (chunk.size() >= kStoredFormat)
        format.extra_size = ReadLittle16(p + 16);
    return format;
}

WaveReadResult Refuse(std::string why)
{
    WaveReadResult result;
    result.error = std::move(why);
    return result;
}

}  // namespace

WaveReadResult ReadWave(std::span<const std::uint8_t> file)
{
    if (file.size() < kFormHeader || !IsTag(file.data(), "RIFF") || !IsTag(file.data() + 8, "WAVE"))
        return Refuse("not a RIFF WAVE file");
    // The size counts from after the size field, so the form spans 8 + form_size bytes and must at
    // least hold the "WAVE" tag.
    std::size_t form_size = ReadLittle32(file.data() + 4);
    // The file is at least 12 bytes here, so the subtraction cannot wrap.
    if (form_size < 4 || form_size > file.size() - kChunkHeader)
        return Refuse("the RIFF form is larger than the file");
    // Bytes after the form are ignored.
    std::span<const std::uint8_t> form = file.subspan(0, kChunkHeader + form_size);

    std::string error;
    std::size_t cursor = kFormHeader;
    std::optional<Chunk> fmt;
    if (!FindChunk(form, cursor, "fmt ", fmt, error))
        return Refuse(error);
    if (!fmt)
        return Refuse("no fmt chunk");
    if (fmt->size < kMinFormat)
        return Refuse("a fmt chunk shorter than 16 bytes");
    std::span<const std::uint8_t> fmt_bytes = form.subspan(fmt->offset, fmt->size);
    SoundFormat format = ParseFormat(fmt_bytes);
    if (std::string why = CheckFormat(format, fmt_bytes); !why.empty())
        return Refuse(why);

    std::optional<Chunk> data;
    if (!FindChunk(form, cursor, "data", data, error))
        return Refuse(error);
    if (!data)
        return Refuse("no data chunk after the fmt chunk");
    // CheckFormat ensures block_align is at least 1; 1003 bytes with block_align 4 keep 1000.
    std::size_t whole_frames = data->size - data->size % format.block_align;
    if (whole_frames == 0)
        return Refuse("no samples");

    WaveReadResult result;
    result.contents.emplace();
    result.contents->format = format;
    auto begin = form.begin() + static_cast<std::ptrdiff_t>(data->offset);
    result.contents->data.assign(begin, begin + static_cast<std::ptrdiff_t>(whole_frames));
    return result;
}

}  // namespace Tov
