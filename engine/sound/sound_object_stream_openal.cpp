/*
 * Streams a file through one AlOutput voice with 16 decode buffers used in turn. Create opens the
 * decoder and the voice and sizes the buffers. Rewind restarts the decoder and queues buffers
 * until all 16 are queued or the stream ends. Update runs once per frame: for each buffer the
 * voice has finished, it decodes a buffer again and queues it. It also restarts a voice that ran
 * dry while still wanted. Play and Stop record that wish for Update.
 */
#include "engine/sound/sound_object_stream_openal.h"

#include "platform/al_output.h"

namespace Tov {

SoundObjectStreamOpenAl::SoundObjectStreamOpenAl(platform::AlOutput& output, const SoundFile& file, bool loop)
    : SoundObjectOpenAl(output, file, loop)
{
}

bool SoundObjectStreamOpenAl::Create()
{
    if (!stream_.Open(GetFile()) || !MakeSource(stream_.GetFormat()))
        return false;
    for (StreamBuffer& buffer : buffers_)
        buffer.data.assign(kBufferBytes, 0);
    return true;
}

bool SoundObjectStreamOpenAl::Play()
{
    wanted_playing_ = true;
    return source_->Play();
}

bool SoundObjectStreamOpenAl::Stop()
{
    wanted_playing_ = false;
    return source_->Pause();
}

bool SoundObjectStreamOpenAl::Rewind()
{
    stream_.Rewind();
    if (!source_->Rewind())
        return false;
    next_ = 0;
    ended_ = false;
    for (int i = 0; i < kBufferCount && !ended_; ++i) {
        if (!QueueNext())
            return false;
    }
    return true;
}

bool SoundObjectStreamOpenAl::QueueNext()
{
    StreamBuffer& buffer = buffers_[next_];
    stream_.Decode(buffer, IsLooping());
    // Buffers are reused in ring order; next_ wraps after 16.
    next_ = (next_ + 1) % kBufferCount;
    ended_ = buffer.end;
    // An empty decode queues nothing, but its end flag has already been recorded above.
    if (buffer.filled == 0)
        return true;
    return source_->Queue(buffer.data.data(), buffer.filled);
}

void SoundObjectStreamOpenAl::Update()
{
    int processed = source_->TakeProcessed();
    // Once the end has been queued, finished buffers are not refilled again.
    for (int i = 0; i < processed && !ended_; ++i)
        QueueNext();
    // Only a voice that Play asked for and that still has stream left is restarted; a paused voice
    // stays paused.
    if (wanted_playing_ && !ended_ && !source_->IsPlaying())
        source_->Play();
}

}  // namespace Tov
