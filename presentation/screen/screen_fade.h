#pragma once

#include <memory>

#include "engine/core/color.h"

namespace Tov {
class RectSprite;
}

// A flat colour over the whole window whose opacity runs over a number of frames: a fade-in
// uncovers the picture and then stops drawing, a fade-out covers it and stays drawn, at the
// colour's own alpha, until a new fade starts. Update steps once per frame; update k of a fade
// of n frames (k from 0 to n) shows k / n x 255 of the way, truncated, so a fade takes n + 1
// updates. A fade of no frames (0 or fewer) takes one update: a fade-in ends without showing
// anything, a fade-out shows alpha 0 once and then the colour.
class ScreenFade {
public:
    enum Mode { kIdle = 0, kFadeIn = 1, kFadeOut = 2 };

    explicit ScreenFade(int draw_priority);
    ~ScreenFade();

    ScreenFade(const ScreenFade&) = delete;
    ScreenFade& operator=(const ScreenFade&) = delete;

    void FadeIn(int frames, const Color& color);
    void FadeOut(int frames, const Color& color);
    void Update();
    // Covers (-1, -1) to the window's client size, read at each draw.
    void Draw();
    bool IsComplete() const;

    Mode GetMode() const { return mode_; }
    // The colour the cover was last given.
    Color GetCoverColor() const;

private:
    void Start(Mode mode, int frames, const Color& color);
    bool InStep() const;
    // The share of the way done at the current frame, 0..255.
    int Progress() const;
    void Cover(int alpha);

    std::unique_ptr<Tov::RectSprite> quad_;
    Mode mode_ = kIdle;
    Color color_{0, 0, 0, 255};
    int frame_ = 0;
    int duration_ = 0;
};
