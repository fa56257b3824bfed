#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/vec2.h"
#include "presentation/effect/effect_draw_obj_effect.h"
#include "presentation/effect/effect_draw_obj_font.h"
#include "presentation/effect/effect_draw_obj_line.h"
#include "presentation/effect/effect_draw_obj_sound.h"
#include "presentation/effect/effect_draw_obj_sprite.h"
#include "presentation/effect/effect_draw_obj_sprite_frame.h"
#include "presentation/effect/effect_move_circular.h"
#include "presentation/effect/effect_move_default.h"
#include "presentation/effect/effect_move_follow.h"
#include "presentation/effect/effect_move_velocity.h"
#include "presentation/effect/effect_time_key.h"

class EffectFile;
class EffectInstance;
class EffectManager;
struct EffectAppear;
struct EffectParticleDef;

// One emitted particle: its motion computes its transform, its draw object (none for Dummy
// and for an unknown tag) shows it there, and its time keys steer both.
//
// Update, unless the instance is paused: at End the particle loops (counter 0, keys from
// the start) or is done; the keys play at the counter; unless an UpdateEnable key turned
// updating off, the motion moves. Then the draw object follows the motion (also while
// paused), and the counter grows unless paused. A particle with End 30 is thus updated with
// counters 0 to 30 and drawn after the first 30 of those. A particle is endless when its
// End is 0 or it loops; endless particles are not drawn while their instance winds down.
// A draw object that only follows the motion when drawn (a sprite, a text) is handed its
// colour and piece index on the next Draw, the last ones it was given. The motion and the
// draw object live inside the particle: making one allocates nothing of its own.
class EffectParticle final : public EffectTimeKeyCursor::Owner {
public:
    EffectParticle(EffectInstance& instance, const EffectParticleDef& def);
    ~EffectParticle();

    EffectParticle(const EffectParticle&) = delete;
    EffectParticle& operator=(const EffectParticle&) = delete;

    void Start(EffectManager& manager, const EffectFile& file, const Matrix& parent, const EffectAppear& appear);
    void Update(EffectManager& manager);
    void Draw(const Matrix& outer);
    // Done at once; the draw object is told End.
    void SetDone();
    // Passes instance colour x particle colour to the draw object.
    void PassColor();

    bool IsDone() const { return done_; }
    bool IsEndless() const;
    const EffectParticleDef& GetDef() const { return def_; }
    const EffectAppear* GetAppear() const { return appear_; }
    EffectInstance& GetInstance() const { return instance_; }
    EffectDrawObj* GetDrawObj() const { return draw_; }
    const Matrix& GetMatrix() const;
    const EffectMove* GetMove() const { return move_; }
    const Color& GetColor() const { return color_; }
    std::uint32_t GetFrame() const { return frame_; }
    bool IsUpdateEnabled() const { return update_enabled_; }
    Vec2 GetScale() const { return scale_; }
    void SetScale(float x, float y) { scale_ = Vec2(x, y); }

    int KeyCount(int channel) const override;
    const EffectTimeKey* Keys(int channel) const override;
    void ApplyLerp(int channel, const EFFECT_TIME_KEY_PARAM& from, const EFFECT_TIME_KEY_PARAM& to, float t) override;
    void ApplyKey(int channel, const EFFECT_TIME_KEY_PARAM& value) override;

private:
    // The motion is kept inside the particle, where its update reads it.
    using Motion = std::variant<std::monostate, EffectMoveDefault, EffectMoveVelocity, EffectMoveFollow,
                                EffectMoveCircular>;
    using Drawing = std::variant<std::monostate, EffectDrawObjSprite, EffectDrawObjSpriteFrame, EffectDrawObjLine,
                                 EffectDrawObjFont, EffectDrawObjSound, EffectDrawObjEffect>;

    // A piece index for the draw object.
    struct Index {
        int id;
        int index;
    };

    void SetOwnColor(const Color& color);
    void SendColor();
    void PassIndex(const Index& index);
    // What the draw object has still to be handed before it draws.
    void HandOverPending();
    EffectMove& MakeMove(EFFECT_MOVE_TYPE type);
    // Null for Dummy and for an unknown tag.
    EffectDrawObj* MakeDrawObj();

    // What every update reads comes first, the motion and the cursor next to it.
    const EffectParticleDef& def_;
    EffectInstance& instance_;
    EffectMove* move_ = nullptr;  // the motion's, once started
    EffectDrawObj* draw_ = nullptr;  // the drawing's, once started
    std::uint32_t frame_ = 0;
    Color color_;
    Vec2 scale_{1, 1};
    bool done_ = false;
    bool update_enabled_ = true;
    bool draw_follows_ = false;  // the draw object follows the motion every frame
    bool color_pending_ = false;
    std::optional<Index> index_pending_;
    const EffectAppear* appear_ = nullptr;
    Motion motion_;
    std::optional<EffectTimeKeyCursor> keys_;  // its head and first channels next to the motion
    // Last: an update that does not follow the motion never reads it; and after the motion,
    // whose matrix it holds, so it goes first.
    Drawing drawing_;
};
