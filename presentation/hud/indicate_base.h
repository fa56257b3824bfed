#pragma once

#include <map>
#include <string>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "presentation/hud/indicate_entries.h"

class Config;
class SpriteFrame;
class Texture;

namespace Tov {
class Piece;
}  // namespace Tov

// The part that HUD indicators and menu pages share: a sprite frame steered bone by bone.
// Every operation does nothing without a sprite, and bone operations do nothing for a name
// the sprite lacks. Position, scale and angle overrides stay stored until set again (none
// is ever removed) and are applied at every Update, scales first, then positions, then
// angles, each in key order; the sprite places its bones by them at its next update.
class IndicateBase {
public:
    IndicateBase() = default;
    virtual ~IndicateBase() = default;

    IndicateBase(const IndicateBase&) = delete;
    IndicateBase& operator=(const IndicateBase&) = delete;

    virtual void Update();
    virtual void Draw(const Matrix& outer);

    virtual SpriteFrame* GetSprite() const = 0;
    virtual const Tov::Piece* FindPiece(const ShortKey& key) const = 0;
    virtual const Texture* FindTexture(const ShortKey& key) const = 0;
    virtual const IndicateMarkerData* FindMarker(const ShortKey& bone) const = 0;
    virtual const IndicateSpinData* FindSpin(const ShortKey& bone) const = 0;
    virtual const IndicateLineGraphData* FindLineGraph(const ShortKey& bone) const = 0;

    void SetColor(const Color& color);
    void PlayAnime(const ShortKey& anime, int blend_frames);
    ShortKey GetAnime() const;
    // printf-style, at most 255 bytes, then the key-binding placeholders are replaced. Never
    // pass a text from a file as the format: use SetBoneText for those.
    void SetText(const ShortKey& bone, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The text as it is: no format, no placeholders.
    void SetBoneText(const ShortKey& bone, const std::string& text);
    void SetBoneVisible(const ShortKey& bone, bool visible);
    void SetBoneColor(const ShortKey& bone, const Color& color);
    // -1 gives the piece index back to the animation.
    void SetBonePiece(const ShortKey& bone, int index);
    // A ring drawn over rate x one full turn.
    void SetBoneRingRate(const ShortKey& bone, float rate);
    void SetBonePosition(const ShortKey& bone, float x, float y);
    void SetBoneScale(const ShortKey& bone, float x, float y);
    void SetBoneAngle(const ShortKey& bone, float angle);
    // Min + (Max - Min) x t of the bone's marker, t not clamped; nothing without a marker.
    void SetMarker(const ShortKey& bone, float t);
    // Min + (Max - Min) x t of the bone's spin; without one, t turns.
    void SetSpin(const ShortKey& bone, float t);

    const Vec2* FindPositionOverride(const ShortKey& bone) const;
    const Vec2* FindScaleOverride(const ShortKey& bone) const;

protected:
    // Whose key bindings replace the placeholders of texts (null: none are replaced).
    virtual const Config* GetConfig() const;

private:
    std::map<ShortKey, Vec2> positions_;
    std::map<ShortKey, Vec2> scales_;
    std::map<ShortKey, float> angles_;
};
