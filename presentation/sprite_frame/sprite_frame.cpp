/*
 * Builds one bone object for each bone definition of a sprite-frame file, plus an animation player
 * when the file has animations, and runs them each frame. Init binds the bones, computes world
 * matrices once and starts every bone. Update advances the player and, while an animation plays,
 * copies its pose into the bones. It then recomputes world matrices from the root, lets the bones
 * place their effects and dispatches animation events. Bones keep file order and world matrices
 * are computed in one forward pass, so an edit to a local matrix recomputes only that bone's
 * subtree.
 */
#include "presentation/sprite_frame/sprite_frame.h"

#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "presentation/sprite_frame/sprite_frame_bone_dummy.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "presentation/sprite_frame/sprite_frame_bone_rect.h"
#include "presentation/sprite_frame/sprite_frame_bone_ring.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

namespace {

// Bone types without a class of their own get a dummy bone, so every definition index has a bone.
std::unique_ptr<SpriteFrameBone> MakeBone(SPRITE_FRAME_BONE_TYPE type)
{
    switch (type) {
    case SPRITE_FRAME_BONE_RECT:
        return std::make_unique<SpriteFrameBoneRect>();
    case SPRITE_FRAME_BONE_RING:
        return std::make_unique<SpriteFrameBoneRing>();
    case SPRITE_FRAME_BONE_FONT:
        return std::make_unique<SpriteFrameBoneFont>();
    default:
        return std::make_unique<SpriteFrameBoneDummy>();
    }
}

}  // namespace

SpriteFrame::SpriteFrame() : services_(SpriteFrameServices::Running()) {}

SpriteFrame::SpriteFrame(const SpriteFrameServices& services) : services_(services) {}

SpriteFrame::~SpriteFrame()
{
    player_.reset();
    bones_.clear();
}

// A null file leaves the frame with no bones and no player.
void SpriteFrame::Init(const SpriteFrameFile* file, const Matrix& root)
{
    file_ = file;
    if (!file_)
        return;
    bones_.reserve(static_cast<std::size_t>(file_->GetBoneCount()));
    for (int i = 0; i < file_->GetBoneCount(); ++i) {
        const SpriteFrameBoneDef& def = *file_->GetBoneDef(i);
        bones_.push_back(MakeBone(def.type));
        bones_.back()->Bind(*this, def);
    }
    if (file_->HasAnimes()) {
        player_ = std::make_unique<SpriteFrameAnimePlayer>();
        player_->Bind(*file_);
    }
    // Start runs after the first world pass, so bones start from placed matrices.
    root_ = root;
    UpdateWorldTree();
    for (auto& bone : bones_)
        bone->Start();
}

void SpriteFrame::UpdateWorldTree()
{
    UpdateWorldRange(0, GetBoneCount());
}

void SpriteFrame::UpdateWorldRange(int first, int end)
{
    for (int index = first; index < end; ++index) {
        SpriteFrameBone& bone = *bones_[static_cast<std::size_t>(index)];
        const int parent = bone.GetDef().parent;
        // A negative parent, or one not below the bone's own index, counts as none, because the
        // parent's world must already be computed in this pass. E.g. bone 3 with parent 1 takes
        // bone 1's world, while with parent 5 it takes the root.
        const bool has_parent = parent >= 0 && parent < index;
        bone.UpdateWorld(has_parent ? bones_[static_cast<std::size_t>(parent)]->GetWorld() : root_);
    }
}

// In pre-order a subtree ends where the next sibling of its root, or of the nearest
// ancestor that has one, begins.
int SpriteFrame::SubtreeEnd(int index) const
{
    for (int bone = index; bone >= 0;) {
        const SpriteFrameBoneDef& def = bones_[static_cast<std::size_t>(bone)]->GetDef();
        // E.g. bone 0 is the root, bones 1 and 3 are siblings, and bone 2 is a child of 1.
        // SubtreeEnd(2) finds no sibling for 2, climbs to 1, whose sibling 3 is past 2, and
        // returns 3.
        if (def.next_sibling > index && def.next_sibling < GetBoneCount())
            return def.next_sibling;
        // The climb moves only to lower indices, so it always ends; with no later sibling anywhere
        // the subtree runs to the last bone.
        bone = def.parent < bone ? def.parent : -1;
    }
    return GetBoneCount();
}

void SpriteFrame::Update(const Matrix* root)
{
    if (player_)
        player_->Update();
    // While an animation plays, the world tree is recomputed every update even without a new root;
    // otherwise only a new root recomputes it.
    if (player_ && player_->HasAnime()) {
        for (auto& bone : bones_)
            bone->TakeAnime(*player_);
        if (root)
            root_ = *root;
        UpdateWorldTree();
    } else if (root) {
        root_ = *root;
        UpdateWorldTree();
    }
    // Effects follow after the world pass, so they use this update's matrices.
    for (auto& bone : bones_) {
        bone->FollowEffects();
        if (player_)
            player_->DispatchEvents(*bone);
    }
}

void SpriteFrame::Draw(const Matrix& outer)
{
    for (auto& bone : bones_)
        bone->Submit(outer);
}

void SpriteFrame::Play(const ShortKey& name, int smoothing)
{
    if (player_)
        player_->Play(name, smoothing);
    // Bones stop their event attachments on every Play, even when there is no player.
    for (auto& bone : bones_)
        bone->StopEventAttachments();
}

void SpriteFrame::SetPause(bool pause)
{
    if (player_)
        player_->SetPause(pause);
    for (auto& bone : bones_)
        bone->SetPause(pause);
}

void SpriteFrame::SetVisible(bool visible)
{
    visible_ = visible;
    for (auto& bone : bones_)
        bone->ApplyVisibility();
}

void SpriteFrame::SetColor(const Color& color)
{
    color_ = color;
    // Bones recolour against the player only while an animation plays, and against null otherwise.
    const SpriteFrameAnimePlayer* player = AnimatingPlayer();
    for (auto& bone : bones_)
        bone->Recolor(player);
}

const SpriteFrameAnimePlayer* SpriteFrame::AnimatingPlayer() const
{
    return player_ && player_->HasAnime() ? player_.get() : nullptr;
}

bool SpriteFrame::IsPlaying() const
{
    return AnimatingPlayer() != nullptr;
}

bool SpriteFrame::IsAnimeEnd() const
{
    // Without a player, the animation counts as ended.
    return !player_ || player_->IsEnd();
}

bool SpriteFrame::IsLoopFrameReached() const
{
    return player_ && player_->IsLoopFrameReached();
}

ShortKey SpriteFrame::GetAnimeName() const
{
    return player_ ? player_->GetName() : ShortKey();
}

const std::string* SpriteFrame::GetNotify(const ShortKey& key) const
{
    return player_ ? player_->FindNotify(key) : nullptr;
}

bool SpriteFrame::HasAnime(const ShortKey& name) const
{
    // A player exists only when the file has animations, so such a file answers false for any
    // name.
    return player_ && file_->FindAnime(name) != nullptr;
}

SpriteFrameBone* SpriteFrame::GetBone(int index) const
{
    // An index out of range, including -1 from a failed FindBone, gives null; the name-based
    // setters rely on this.
    return index >= 0 && index < GetBoneCount() ? bones_[static_cast<std::size_t>(index)].get() : nullptr;
}

int SpriteFrame::FindBone(const ShortKey& name) const
{
    return file_ ? file_->FindBone(name) : -1;
}

SpriteFrameBone* SpriteFrame::BoneNamed(const ShortKey& name) const
{
    return GetBone(FindBone(name));
}

Matrix SpriteFrame::GetBoneWorldMatrixAt(int index) const
{
    const SpriteFrameBone* bone = GetBone(index);
    return bone ? bone->GetWorld() : Matrix();
}

const Matrix* SpriteFrame::GetBoneWorldMatrix(const ShortKey& name) const
{
    const SpriteFrameBone* bone = BoneNamed(name);
    return bone ? &bone->GetWorld() : nullptr;
}

const Matrix* SpriteFrame::GetBoneLocalMatrix(const ShortKey& name) const
{
    const SpriteFrameBone* bone = BoneNamed(name);
    return bone ? &bone->GetLocal() : nullptr;
}

Rect SpriteFrame::GetBoneBounds(const ShortKey& name) const
{
    const SpriteFrameBone* bone = BoneNamed(name);
    return bone ? bone->GetBounds() : Rect();
}

SpriteFrameCollide SpriteFrame::GetBoneCollide(int index) const
{
    SpriteFrameCollide collide;
    const SpriteFrameBone* bone = GetBone(index);
    if (!bone)
        return collide;
    // A collision record from the file wins. Otherwise, non-empty bounds become a rectangle (left,
    // top, right, bottom), a non-zero radius becomes a point, and failing both the default record
    // is returned.
    if (const SpriteFrameCollide* entry = file_->GetBoneCollide(index))
        return *entry;
    const Rect bounds = bone->GetBounds();
    if (bounds != Rect()) {
        collide.type = SPRITE_FRAME_COLLIDE_RECT;
        collide.values[0] = bounds.left;
        collide.values[1] = bounds.top;
        collide.values[2] = bounds.right;
        collide.values[3] = bounds.bottom;
    } else if (bone->GetRadius() != 0) {
        collide.type = SPRITE_FRAME_COLLIDE_POINT;
        collide.values[0] = bone->GetRadius();
    }
    return collide;
}

Color SpriteFrame::GetBoneColor(const ShortKey& name) const
{
    const SpriteFrameBone* bone = BoneNamed(name);
    // A missing bone reports opaque black.
    return bone ? bone->GetDrawColor(player_.get()) : Color(0, 0, 0, 255);
}

void SpriteFrame::SetBoneVisible(const ShortKey& name, bool visible)
{
    if (SpriteFrameBone* bone = BoneNamed(name))
        bone->SetVisible(visible);
}

void SpriteFrame::SetBoneColorAt(int index, const Color& color)
{
    if (SpriteFrameBone* bone = GetBone(index))
        bone->SetColor(color, AnimatingPlayer());
}

void SpriteFrame::SetBoneColor(const ShortKey& name, const Color& color)
{
    // A missing name gives -1, which SetBoneColorAt ignores.
    SetBoneColorAt(FindBone(name), color);
}

void SpriteFrame::SetBoneText(const ShortKey& name, const std::string& text)
{
    if (SpriteFrameBone* bone = BoneNamed(name))
        bone->SetText(text);
}

void SpriteFrame::SetBoneAngle(const ShortKey& name, float angle)
{
    if (SpriteFrameBone* bone = BoneNamed(name))
        bone->SetAngle(angle);
}

void SpriteFrame::SetBoneIndex(const ShortKey& name, int index)
{
    if (SpriteFrameBone* bone = BoneNamed(name))
        bone->SetIndex(index);
}

void SpriteFrame::EditLocal(int index, const std::function<void(Matrix&)>& edit)
{
    SpriteFrameBone* bone = GetBone(index);
    if (!bone)
        return;
    // The local matrix is changed in place, and then only this bone and its descendants are
    // recomputed from their parents' current worlds.
    edit(bone->Local());
    UpdateWorldRange(index, SubtreeEnd(index));
}

void SpriteFrame::SetBonePositionAt(int index, float x, float y)
{
    EditLocal(index, [x, y](Matrix& local) {
        // Only the translation entries are written, so rotation and scale stay as they are.
        local.m[6] = x;
        local.m[7] = y;
    });
}

void SpriteFrame::SetBonePosition(const ShortKey& name, float x, float y)
{
    SetBonePositionAt(FindBone(name), x, y);
}

void SpriteFrame::SetBoneRotationAt(int index, float angle)
{
    EditLocal(index, [angle](Matrix& local) { local.SetRotation(angle); });
}

void SpriteFrame::SetBoneRotation(const ShortKey& name, float angle)
{
    SetBoneRotationAt(FindBone(name), angle);
}

void SpriteFrame::SetBoneScaleAt(int index, float sx, float sy)
{
    EditLocal(index, [sx, sy](Matrix& local) {
        // Only the two diagonal entries are overwritten; m[1] and m[3] are left unchanged.
        local.m[0] = sx;
        local.m[4] = sy;
    });
}

void SpriteFrame::SetBoneScale(const ShortKey& name, float sx, float sy)
{
    SetBoneScaleAt(FindBone(name), sx, sy);
}
