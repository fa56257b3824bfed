/*
 * Checks an Ogg file at load by opening a throwaway OggStream on it, logging the stream's reason
 * when that fails.
 */
#include "engine/sound/sound_file_ogg.h"

#include "engine/core/log.h"
#include "engine/sound/ogg_stream.h"

namespace Tov {

bool SoundFileOgg::Load()
{
    OggStream stream;
    if (stream.Open(*this))
        return true;
    Log::Write("×サウンドファイル読み込み失敗 [%s]: %s", GetPath().c_str(), stream.GetError().c_str());
    return false;
}

}  // namespace Tov
