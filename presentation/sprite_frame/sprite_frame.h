#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "presentation/sprite_frame/sprite_frame_records.h"
#include "presentation/sprite_frame/sprite_frame_services.h"

class SpriteFrameAnimePlayer;
class SpriteFrameBone;
class SpriteFrameFile;

// One live, animated copy of a sprite-frame file: one bone per bone definition and, when
// the file has animations, a player. The owner calls Init once, Play by animation name,
// Update and Draw once per frame, and reads or overrides single bones by name or index.
//
// Update with a root places the top-level bones by it; null keeps the last root. While an
// animation is current every update rebuilds each bone's local transform from the animated
// pose, so local overrides (SetBonePosition and the like) last only until the next animated
// frame; on a sprite without an animation they stay. A bone's events of the frame are
// carried out after its effects have followed it to its new place. Names that match no bone,
// and indexes out of range, are ignored by setters and give null, -1, zero bounds, an empty
// collide entry or opaque black from getters. The file is not owned: its holder keeps the
// resource reference for as long as the instance lives.
class SpriteFrame {
public:
    // Bones start their sounds and effects through the running game's services.
    SpriteFrame();
    explicit SpriteFrame(const SpriteFrameServices& services);
    ~SpriteFrame();

    SpriteFrame(const SpriteFrame&) = delete;
    SpriteFrame& operator=(const SpriteFrame&) = delete;

    // Once, right after construction; a null file makes an instance without bones.
    void Init(const SpriteFrameFile* file, const Matrix& root);
    void Update(const Matrix* root);
    void Draw(const Matrix& outer);
    // Also ends the event attachments of every bone, whether or not the name exists.
    void Play(const ShortKey& name, int smoothing = 0);
    void SetPause(bool pause);
    void SetVisible(bool visible);
    void SetColor(const Color& color);

    bool IsVisible() const { return visible_; }
    const Color& GetColor() const { return color_; }
    const Matrix& GetRoot() const { return root_; }
    const SpriteFrameFile* GetFile() const { return file_; }
    const SpriteFrameServices& GetServices() const { return services_; }
    const SpriteFrameAnimePlayer* GetPlayer() const { return player_.get(); }

    bool IsPlaying() const;
    // True without a player.
    bool IsAnimeEnd() const;
    bool IsLoopFrameReached() const;
    ShortKey GetAnimeName() const;
    const std::string* GetNotify(const ShortKey& key) const;
    bool HasAnime(const ShortKey& name) const;

    int GetBoneCount() const { return static_cast<int>(bones_.size()); }
    SpriteFrameBone* GetBone(int index) const;
    int FindBone(const ShortKey& name) const;
    // Identity for an index out of range.
    Matrix GetBoneWorldMatrixAt(int index) const;
    const Matrix* GetBoneWorldMatrix(const ShortKey& name) const;
    const Matrix* GetBoneLocalMatrix(const ShortKey& name) const;
    Rect GetBoneBounds(const ShortKey& name) const;
    // The file's entry for the bone, else one derived from its picture: a Rect of its
    // bounds, a Point of its ring's radius, or Empty.
    SpriteFrameCollide GetBoneCollide(int index) const;
    Color GetBoneColor(const ShortKey& name) const;

    void SetBoneVisible(const ShortKey& name, bool visible);
    void SetBoneColorAt(int index, const Color& color);
    void SetBoneColor(const ShortKey& name, const Color& color);
    void SetBoneText(const ShortKey& name, const std::string& text);
    void SetBoneAngle(const ShortKey& name, float angle);
    void SetBoneIndex(const ShortKey& name, int index);
    void SetBonePositionAt(int index, float x, float y);
    void SetBonePosition(const ShortKey& name, float x, float y);
    // Overwrites the turning part of the local matrix, so a scale held there is lost.
    void SetBoneRotationAt(int index, float angle);
    void SetBoneRotation(const ShortKey& name, float angle);
    void SetBoneScaleAt(int index, float sx, float sy);
    void SetBoneScale(const ShortKey& name, float sx, float sy);

private:
    SpriteFrameBone* BoneNamed(const ShortKey& name) const;
    // The player while it has a current animation, else null.
    const SpriteFrameAnimePlayer* AnimatingPlayer() const;
    // Changes the bone's local matrix, then places it and its subtree again: no other
    // bone's world transform depends on it.
    void EditLocal(int index, const std::function<void(Matrix&)>& edit);
    // In index order: pre-order puts every parent before its children.
    void UpdateWorldTree();
    void UpdateWorldRange(int first, int end);
    // One past the last bone of the subtree under the bone.
    int SubtreeEnd(int index) const;

    SpriteFrameServices services_;
    const SpriteFrameFile* file_ = nullptr;
    std::vector<std::unique_ptr<SpriteFrameBone>> bones_;
    std::unique_ptr<SpriteFrameAnimePlayer> player_;
    Matrix root_;
    Color color_{255, 255, 255, 255};
    bool visible_ = true;
};
