/*
 * Drives one caption. Init builds its sprite from the file and starts the opening animation.
 * Update advances the sprite and then the state machine. Close moves an open telop to closing, or
 * straight to closed. While open, UpdateOpen checks three close triggers each update; while
 * closing, the telop waits for its close animation to end.
 */
#include "gameplay/stage/telop.h"

#include "engine/core/fatal_error.h"
#include "engine/core/text_buffer.h"
#include "engine/core/text_format.h"
#include "engine/input/config.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_world.h"
#include "gameplay/stage/telop_data.h"
#include "presentation/sprite_frame/sprite_frame.h"

// Ensures that the limit of kMaxTextBytes + 1 which SetText passes to CopyTextCut fits the buffer.
static_assert(Telop::kMaxTextBytes < kTextBufferSize);

Telop::Telop(StageInstance& instance) : instance_(instance) {}

Telop::~Telop() = default;

void Telop::Init(const SpriteFrameFile& file, const TelopData& data, const ShortKey& name, const Matrix& transform)
{
    data_ = &data;
    name_ = name;
    sprite_ = NewOrFatal<SpriteFrame>(instance_.GetWorld().GetSpriteServices());
    if (sprite_) {
        sprite_->Init(&file, transform);
        sprite_->Play(data.anime, 0);
    }
    state_ = kOpen;
    frame_ = 0;
}

void Telop::Update()
{
    // The sprite advances before the state checks, so an animation that ends in this update is
    // seen at once.
    if (sprite_)
        sprite_->Update(nullptr);
    switch (state_) {
    case kOpen:
        UpdateOpen();
        break;
    case kClosing:
        if (!sprite_ || sprite_->IsAnimeEnd())
            state_ = kClosed;
        break;
    default:
        break;
    }
    ++frame_;
}

void Telop::UpdateOpen()
{
    // Several triggers may fire in one update; Close does nothing once the telop has left kOpen.
    if (data_->anime_end_close && sprite_ && sprite_->IsPlaying() && sprite_->IsAnimeEnd())
        Close();
    // For example, with SkipTime 60, a menu key press closes the telop from the 61st update on,
    // where frame_ is 60.
    if (data_->skip && frame_ >= data_->skip_time && instance_.GetWorld().IsMenuKeyPressed())
        Close();
    if (data_->time != 0 && frame_ >= data_->time)
        Close();
}

void Telop::Draw()
{
    if (state_ != kClosed && sprite_)
        sprite_->Draw(Matrix::kIdentity);
}

void Telop::SetText(const ShortKey& bone, const std::string& text)
{
    if (!sprite_)
        return;
    TextBuffer buffer;
    CopyTextCut(buffer, kMaxTextBytes + 1, text.c_str());
    if (const Config* config = Config::Get())
        config->ExpandPlaceholders(buffer);
    sprite_->SetBoneText(bone, buffer);
}

void Telop::PlayAnime(const ShortKey& anime, int frames)
{
    // Ignored once closing, so a script cannot replace a running close animation.
    if (state_ == kOpen && sprite_)
        sprite_->Play(anime, frames);
}

void Telop::Close()
{
    if (state_ != kOpen)
        return;
    // Without a sprite or a close animation the telop closes at once, and its stage removes it in
    // its next telop pass.
    if (sprite_ && sprite_->HasAnime(data_->close_anime)) {
        sprite_->Play(data_->close_anime, 0);
        state_ = kClosing;
    } else {
        state_ = kClosed;
    }
}
