#pragma once

#include <memory>
#include <string>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"

class SpriteFrame;
class SpriteFrameFile;
class StageInstance;
struct TelopData;

// A caption on the screen: open while its opening animation plays, closing while its close
// animation plays, then closed (and removed by its stage). It closes when its opening
// animation ends (AnimeEndClose), when a menu key is pressed once SkipTime frames have passed
// (Skip), or when its Time has passed. Without a close animation a close is immediate.
class Telop {
public:
    enum State { kOpen = 0, kClosing = 1, kClosed = 2 };
    // The longest caption kept, in bytes; a longer one is cut on a character boundary.
    static constexpr std::size_t kMaxTextBytes = 255;

    explicit Telop(StageInstance& instance);
    ~Telop();

    Telop(const Telop&) = delete;
    Telop& operator=(const Telop&) = delete;

    // The file and the definition must outlive the telop.
    void Init(const SpriteFrameFile& file, const TelopData& data, const ShortKey& name, const Matrix& transform);
    void Update();
    void Draw();
    // Key placeholders such as [[Blade]] become the bindings they name.
    void SetText(const ShortKey& bone, const std::string& text);
    void PlayAnime(const ShortKey& anime, int frames);
    void Close();

    const ShortKey& GetName() const { return name_; }
    int GetState() const { return state_; }
    int GetFrame() const { return frame_; }
    const SpriteFrame* GetSprite() const { return sprite_.get(); }

private:
    void UpdateOpen();

    StageInstance& instance_;
    std::unique_ptr<SpriteFrame> sprite_;
    const TelopData* data_ = nullptr;
    ShortKey name_;
    int state_ = kOpen;
    int frame_ = 0;
};
