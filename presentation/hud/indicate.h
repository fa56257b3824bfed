#pragma once

#include <memory>

#include "engine/core/matrix.h"
#include "presentation/hud/indicate_base.h"

class IndicateData;
class IndicateManager;
class SpriteFrame;

// A HUD indicator: the sprite frame of an indicator file, placed at the file's Pos, opened
// and closed with the file's animations. Close(true) removes it once its close animation
// has ended; closing without a close animation (none named, or one the sprite frame lacks)
// ends at once, at the next update. An indicator whose file names no loadable sprite frame
// draws nothing, ignores every operation and is never finished by an animation.
class Indicate : public IndicateBase {
public:
    explicit Indicate(IndicateManager* manager = nullptr);
    ~Indicate() override;

    // Once, right after construction; the data is not owned and must outlive the indicator.
    void Setup(const IndicateData* data);
    void Open();
    void Close(bool remove_after_close);
    // The sprite frame plays an animation whose end is still ahead.
    bool IsAnimating() const;

    void Update() override;
    void Draw(const Matrix& matrix) override;
    SpriteFrame* GetSprite() const override { return sprite_.get(); }
    const Tov::Piece* FindPiece(const ShortKey& key) const override;
    const Texture* FindTexture(const ShortKey& key) const override;
    const IndicateMarkerData* FindMarker(const ShortKey& bone) const override;
    const IndicateSpinData* FindSpin(const ShortKey& bone) const override;
    const IndicateLineGraphData* FindLineGraph(const ShortKey& bone) const override;

    // Taken away at the manager's next update, without a close animation.
    void Finish() { finished_ = true; }
    bool IsFinished() const { return finished_; }
    bool IsOpen() const { return open_; }
    IndicateManager* GetManager() const { return manager_; }
    const IndicateData* GetData() const { return data_; }
    const Matrix& GetMatrix() const { return matrix_; }
    // Replaces the place the file's Pos gave; the sprite frame takes it at the next update.
    void SetMatrix(const Matrix& matrix) { matrix_ = matrix; }

private:
    bool CloseHasEnded() const;

    IndicateManager* manager_;
    const IndicateData* data_ = nullptr;
    std::unique_ptr<SpriteFrame> sprite_;
    bool finished_ = false;
    bool open_ = false;
    bool remove_after_close_ = false;
    bool close_animated_ = false;
    Matrix matrix_;
};
