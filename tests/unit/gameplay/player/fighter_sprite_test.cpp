// The fighter's sprite shows where it can be hit: the last bone, drawn over every other part,
// is a mark on the fighter's point, as large as its hit circle and a rim.
#include <gtest/gtest.h>

#include "engine/graphics/piece.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/player_resource.h"
#include "presentation/sprite_frame/sprite_frame_bone_def.h"
#include "presentation/sprite_frame/sprite_frame_file.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

class FighterSprite : public SpriteFrameTest {};

TEST_F(FighterSprite, ItsLastBoneMarksTheHitCircleOnTheFightersPoint)
{
    PlayerResource* player = cache_.LoadOrShare<PlayerResource>("Data/Player/Player.xml");
    ASSERT_NE(player, nullptr);
    loaded_.push_back(player);
    const float hit_radius = player->Get()->player.hit_radius;
    ASSERT_GT(hit_radius, 0.0f);
    const SpriteFrameFile* sprite = Load("Data/Sprite/Fighter.xml");
    ASSERT_NE(sprite, nullptr);
    const int core = sprite->FindBone("Core");
    ASSERT_GE(core, 0) << "a bone marks the hit circle";
    EXPECT_EQ(core, sprite->GetBoneCount() - 1) << "drawn over every other part";
    const SpriteFrameBoneDef* bone = sprite->GetBoneDef(core);
    EXPECT_EQ(bone->pos.x, 0.0f);
    EXPECT_EQ(bone->pos.y, 0.0f);
    const Tov::Piece* piece = sprite->FindPiece(bone->piece);
    ASSERT_NE(piece, nullptr);
    const Rect cell = piece->GetRect(0);
    EXPECT_EQ(bone->center.x, (cell.right - cell.left) / 2) << "the mark is centred on the point";
    EXPECT_EQ(bone->center.y, (cell.bottom - cell.top) / 2);
    EXPECT_GE(cell.right - cell.left, 2 * hit_radius) << "the mark is no smaller than the hit circle";
    EXPECT_LE(cell.right - cell.left, 4 * hit_radius + 2) << "and not much larger";
}

}  // namespace
