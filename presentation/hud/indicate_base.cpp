#include "presentation/hud/indicate_base.h"

#include <cstdarg>

#include "engine/core/text_buffer.h"
#include "engine/core/text_format.h"
#include "engine/input/config.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

constexpr float kFullTurn = 6.2831855f;

}  // namespace

void IndicateBase::Update()
{
    SpriteFrame* sprite = GetSprite();
    if (sprite == nullptr)
        return;
    for (const auto& [bone, scale] : scales_)
        sprite->SetBoneScale(bone, scale.x, scale.y);
    for (const auto& [bone, position] : positions_)
        sprite->SetBonePosition(bone, position.x, position.y);
    for (const auto& [bone, angle] : angles_)
        sprite->SetBoneRotation(bone, angle);
}

void IndicateBase::Draw(const Matrix&) {}

const Config* IndicateBase::GetConfig() const { return Config::Get(); }

void IndicateBase::SetColor(const Color& color)
{
    if (SpriteFrame* sprite = GetSprite())
        sprite->SetColor(color);
}

void IndicateBase::PlayAnime(const ShortKey& anime, int blend_frames)
{
    if (SpriteFrame* sprite = GetSprite())
        sprite->Play(anime, blend_frames);
}

ShortKey IndicateBase::GetAnime() const
{
    const SpriteFrame* sprite = GetSprite();
    return sprite ? sprite->GetAnimeName() : ShortKey();
}

void IndicateBase::SetText(const ShortKey& bone, const char* format, ...)
{
    TextBuffer text;
    va_list arguments;
    va_start(arguments, format);
    FormatTextCutV(text, sizeof text, format, arguments);
    va_end(arguments);
    if (const Config* config = GetConfig())
        config->ExpandPlaceholders(text);
    SetBoneText(bone, text);
}

void IndicateBase::SetBoneText(const ShortKey& bone, const std::string& text)
{
    if (SpriteFrame* sprite = GetSprite())
        sprite->SetBoneText(bone, text);
}

void IndicateBase::SetBoneVisible(const ShortKey& bone, bool visible)
{
    if (SpriteFrame* sprite = GetSprite())
        sprite->SetBoneVisible(bone, visible);
}

void IndicateBase::SetBoneColor(const ShortKey& bone, const Color& color)
{
    if (SpriteFrame* sprite = GetSprite())
        sprite->SetBoneColor(bone, color);
}

void IndicateBase::SetBonePiece(const ShortKey& bone, int index)
{
    if (SpriteFrame* sprite = GetSprite())
        sprite->SetBoneIndex(bone, index);
}

void IndicateBase::SetBoneRingRate(const ShortKey& bone, float rate)
{
    if (SpriteFrame* sprite = GetSprite())
        sprite->SetBoneAngle(bone, rate * kFullTurn);
}

void IndicateBase::SetBonePosition(const ShortKey& bone, float x, float y) { positions_[bone] = Vec2(x, y); }

void IndicateBase::SetBoneScale(const ShortKey& bone, float x, float y) { scales_[bone] = Vec2(x, y); }

void IndicateBase::SetBoneAngle(const ShortKey& bone, float angle) { angles_[bone] = angle; }

void IndicateBase::SetMarker(const ShortKey& bone, float t)
{
    if (const IndicateMarkerData* marker = FindMarker(bone))
        SetBonePosition(bone, marker->min.x + (marker->max.x - marker->min.x) * t,
                        marker->min.y + (marker->max.y - marker->min.y) * t);
}

void IndicateBase::SetSpin(const ShortKey& bone, float t)
{
    const IndicateSpinData* spin = FindSpin(bone);
    SetBoneAngle(bone, spin ? spin->min + (spin->max - spin->min) * t : t * kFullTurn);
}

const Vec2* IndicateBase::FindPositionOverride(const ShortKey& bone) const
{
    auto found = positions_.find(bone);
    return found == positions_.end() ? nullptr : &found->second;
}

const Vec2* IndicateBase::FindScaleOverride(const ShortKey& bone) const
{
    auto found = scales_.find(bone);
    return found == scales_.end() ? nullptr : &found->second;
}
