/*
 * Encodes the 16-byte event; its fourth word is written as zero and Decode skips it.
 */
#include "gameplay/replay/replay_event.h"

#include "engine/core/little_endian.h"

void ReplayEvent::AppendTo(std::string& bytes) const
{
    AppendLittle32(bytes, frame);
    AppendLittle32(bytes, kind);
    AppendLittle32(bytes, value);
    AppendLittle32(bytes, 0);
}

ReplayEvent ReplayEvent::Decode(const unsigned char* bytes)
{
    return ReplayEvent{ReadLittle32(bytes), ReadLittle32(bytes + 4), ReadLittle32(bytes + 8)};
}
