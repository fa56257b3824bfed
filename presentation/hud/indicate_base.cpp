/*
 * Shared indicator behaviour, working on the sprite frame a subclass returns from GetSprite. Text,
 * visibility, colour, piece and ring angle go straight to the sprite frame. Positions, scales and
 * spin angles are stored per bone and written again on every Update, so they stay set across
 * frames. Line graphs are kept per bone and drawn at that bone's world matrix. Setters check that
 * the sprite frame has the bone and do nothing otherwise.
 */
#include "presentation/hud/indicate_base.h"

#include <cstdarg>

#include "engine/core/text_buffer.h"
#include "engine/core/text_format.h"
#include "engine/input/config.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

constexpr float kFullTurn = 6.2831855f;

}  // namespace

IndicateBase::~IndicateBase() = default;

void IndicateBase::Update()
{
    // Subclasses call this after updating their sprite frame.
    ApplyOverrides();
}

void IndicateBase::ApplyOverrides()
{
    SpriteFrame* sprite = GetSprite();
    if (!sprite)
        return;
    // Scales, then positions, then rotations, each from its stored map, every frame.
    for (const auto& [bone, scale] : scales_)
        sprite->SetBoneScale(bone, scale.x, scale.y);
    for (const auto& [bone, position] : positions_)
        sprite->SetBonePosition(bone, position.x, position.y);
    for (const auto& [bone, angle] : angles_)
        sprite->SetBoneRotation(bone, angle);
}

void IndicateBase::Draw(const Matrix&)
{
    // The bones' world matrices hold the indicator's place already.
    SpriteFrame* sprite = GetSprite();
    if (!sprite || !sprite->IsVisible())
        return;
    // A graph whose bone the sprite frame cannot find is not drawn; a drawn graph takes its bone's
    // colour.
    for (auto& [bone, graph] : graphs_) {
        if (const Matrix* world = sprite->GetBoneWorldMatrix(bone))
            graph.Draw(*world, sprite->GetBoneColor(bone));
    }
}

SpriteFrame* IndicateBase::SpriteWithBone(const ShortKey& bone) const
{
    SpriteFrame* sprite = GetSprite();
    // A negative FindBone result means the bone is missing.
    return sprite && sprite->FindBone(bone) >= 0 ? sprite : nullptr;
}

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

void IndicateBase::SetText(const ShortKey& bone, const std::string& text)
{
    TextBuffer buffer;
    // The text is cut to fit the fixed buffer.
    CopyTextCut(buffer, sizeof buffer, text.c_str());
    ShowText(bone, buffer);
}

void IndicateBase::SetTextF(const ShortKey& bone, const char* format, ...)
{
    TextBuffer buffer;
    va_list arguments;
    va_start(arguments, format);
    // Formatted output is also cut to the buffer's size.
    FormatTextCutV(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    ShowText(bone, buffer);
}

void IndicateBase::ShowText(const ShortKey& bone, TextBuffer& text)
{
    SpriteFrame* sprite = SpriteWithBone(bone);
    if (!sprite)
        return;
    // Placeholders are expanded only when a Config exists.
    if (const Config* config = Config::Get())
        config->ExpandPlaceholders(text);
    sprite->SetBoneText(bone, text);
}

void IndicateBase::SetBoneVisible(const ShortKey& bone, bool visible)
{
    if (SpriteFrame* sprite = SpriteWithBone(bone))
        sprite->SetBoneVisible(bone, visible);
}

void IndicateBase::SetBoneColor(const ShortKey& bone, const Color& color)
{
    if (SpriteFrame* sprite = SpriteWithBone(bone))
        sprite->SetBoneColor(bone, color);
}

void IndicateBase::SetBonePiece(const ShortKey& bone, int index)
{
    if (SpriteFrame* sprite = SpriteWithBone(bone))
        sprite->SetBoneIndex(bone, index);
}

void IndicateBase::SetBoneRingRate(const ShortKey& bone, float rate)
{
    // The rate is a fraction of a full turn: 0.25 sets a quarter of kFullTurn.
    if (SpriteFrame* sprite = SpriteWithBone(bone))
        sprite->SetBoneAngle(bone, rate * kFullTurn);
}

void IndicateBase::SetBonePosition(const ShortKey& bone, float x, float y)
{
    // Only stored here; ApplyOverrides writes it at the next Update.
    if (SpriteWithBone(bone))
        positions_[bone] = Vec2(x, y);
}

void IndicateBase::SetBoneScale(const ShortKey& bone, float x, float y)
{
    if (SpriteWithBone(bone))
        scales_[bone] = Vec2(x, y);
}

void IndicateBase::SetMarker(const ShortKey& bone, float t)
{
    const IndicateMarkerData* marker = FindMarker(bone);
    if (!marker || !SpriteWithBone(bone))
        return;
    // t=0 gives min, t=1 gives max and t=0.5 the midpoint; t is not clamped, so values outside
    // 0..1 extrapolate.
    positions_[bone] = Vec2::Lerp(marker->min, marker->max, t);
}

void IndicateBase::SetSpin(const ShortKey& bone, float t)
{
    if (!SpriteWithBone(bone))
        return;
    const IndicateSpinData* spin = FindSpin(bone);
    // With spin data, t maps linearly from min to max; without it, t is a fraction of a full turn.
    angles_[bone] = spin ? spin->min + (spin->max - spin->min) * t : t * kFullTurn;
}

void IndicateBase::SetLineGraph(const ShortKey& bone, const std::vector<float>& values,
                                const std::vector<int>* separators)
{
    if (!GetSprite())
        return;
    LineGraph& graph = graphs_[bone];
    const IndicateLineGraphData* entry = FindLineGraph(bone);
    if (!entry || !SpriteWithBone(bone))
        return;
    // The graph takes the file's entry for the bone, this indicator, the values and the optional
    // separators.
    graph.Set(*entry, *this, values, separators);
}
