#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/text_buffer.h"
#include "engine/core/vec2.h"
#include "presentation/hud/indicate_entries.h"
#include "presentation/hud/line_graph.h"
// Complete, not declared: the indicators and menu pages built on this own their sprite frames
// in members whose destructors may be written inline where this header is all there is.
#include "presentation/sprite_frame/sprite_frame.h"

class Texture;

namespace Tov {
class Piece;
}

// The core of a HUD indicator or a menu page: a sprite frame that the game steers bone by
// bone. The subclass supplies the sprite frame and the lookups of pieces, textures and
// entries; this part keeps the overrides and the line graphs.
//
// Every operation does nothing without a sprite frame, and a bone operation does nothing for
// a bone the sprite frame lacks. Position, scale and angle overrides, once stored, stay until
// stored again; Update applies them (scales, then positions, then angles, each in key order),
// and the sprite frame takes them into its world matrices at its next update. A text of the
// data is never a format: SetText shows it as it is, SetTextF formats the program's own
// literal texts. Both keep the first 255 bytes (cut on a character boundary) and then put
// the player's bindings in for the configuration's placeholders.
class IndicateBase {
public:
    IndicateBase() = default;
    virtual ~IndicateBase();

    IndicateBase(const IndicateBase&) = delete;
    IndicateBase& operator=(const IndicateBase&) = delete;

    virtual void Update();
    // Draws the line graphs at their bones, unless the sprite frame is hidden.
    virtual void Draw(const Matrix& matrix);
    virtual SpriteFrame* GetSprite() const = 0;
    virtual const Tov::Piece* FindPiece(const ShortKey& key) const = 0;
    virtual const Texture* FindTexture(const ShortKey& key) const = 0;
    virtual const IndicateMarkerData* FindMarker(const ShortKey& bone) const = 0;
    virtual const IndicateSpinData* FindSpin(const ShortKey& bone) const = 0;
    virtual const IndicateLineGraphData* FindLineGraph(const ShortKey& bone) const = 0;

    void SetColor(const Color& color);
    void PlayAnime(const ShortKey& anime, int blend_frames);
    // The empty key without a sprite frame.
    ShortKey GetAnime() const;

    void SetText(const ShortKey& bone, const std::string& text);
    void SetTextF(const ShortKey& bone, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void SetBoneVisible(const ShortKey& bone, bool visible);
    void SetBoneColor(const ShortKey& bone, const Color& color);
    // The piece index the bone shows; -1 gives it back to the animation.
    void SetBonePiece(const ShortKey& bone, int index);
    // A ring bone's arc as a share of a full turn.
    void SetBoneRingRate(const ShortKey& bone, float rate);
    void SetBonePosition(const ShortKey& bone, float x, float y);
    void SetBoneScale(const ShortKey& bone, float x, float y);
    // Min + (Max - Min) x t of the bone's marker, t not clamped; nothing without a marker.
    void SetMarker(const ShortKey& bone, float t);
    // Min + (Max - Min) x t of the bone's spin; without one, t is a share of a full turn.
    void SetSpin(const ShortKey& bone, float t);
    // Null separators keep the ones stored.
    void SetLineGraph(const ShortKey& bone, const std::vector<float>& values, const std::vector<int>* separators);

    const std::map<ShortKey, Vec2>& PositionOverrides() const { return positions_; }
    const std::map<ShortKey, Vec2>& ScaleOverrides() const { return scales_; }
    const std::map<ShortKey, float>& AngleOverrides() const { return angles_; }
    const std::map<ShortKey, LineGraph>& LineGraphs() const { return graphs_; }

protected:
    void ApplyOverrides();

private:
    // The sprite frame when it has the bone, else null.
    SpriteFrame* SpriteWithBone(const ShortKey& bone) const;
    void ShowText(const ShortKey& bone, TextBuffer& text);

    std::map<ShortKey, Vec2> positions_;
    std::map<ShortKey, Vec2> scales_;
    std::map<ShortKey, float> angles_;
    std::map<ShortKey, LineGraph> graphs_;
};
