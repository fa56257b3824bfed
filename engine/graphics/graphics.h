#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DrawList;
class FrameTimer;
class GraphicsDevice;

namespace platform {
class DrawDevice;
class FrameClock;
class NativeWindow;
}  // namespace platform

namespace Tov {
class DeviceResetListener;
class DeviceWindow;
}

// The engine's drawing manager: the device, the frame's draw list, the frame timer and the
// listeners told around device resets.
//
// EndFrame draws the list sorted by priority and presents. On a 60 Hz display with working
// vsync the retrace alone paces the frame; otherwise the 16 ms timer waits as well. With a
// frame-skip divisor n above 1 only one frame in n is drawn and presented; the others empty
// the list and neither draw, present nor wait. The counter wraps when it reaches or passes
// n, so lowering n never stops the presents. A frame whose drawing cannot begin still
// empties the list.
class Graphics {
public:
    using DeviceFactory = std::function<std::unique_ptr<platform::DrawDevice>(platform::NativeWindow*)>;

    // The GL device on the window and the system clock.
    Graphics();
    Graphics(DeviceFactory make_device, std::unique_ptr<platform::FrameClock> clock);
    ~Graphics();

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Makes the device on the window (see DeviceWindow for what it asks of it).
    bool Init(Tov::DeviceWindow& window);
    bool EndFrame();

    void AddResetListener(Tov::DeviceResetListener* listener);
    // The first entry of the listener only.
    void RemoveResetListener(Tov::DeviceResetListener* listener);
    // Listeners told lost in list order, the device reset, listeners told reset in order.
    void ResetDevice();

    void SetFrameSkipDivisor(int divisor) { frame_skip_divisor_ = divisor; }
    int GetFrameSkipDivisor() const { return frame_skip_divisor_; }
    int GetFrameSkipCounter() const { return frame_skip_counter_; }
    // The frame under way is one that EndFrame will neither draw nor present: whatever is
    // queued for it is thrown away, so nothing needs to be queued.
    bool IsFrameSkipped() const { return frame_skip_divisor_ > 1 && frame_skip_counter_ != 0; }

    GraphicsDevice* GetDevice() const { return device_.get(); }
    DrawList* GetDrawList() const { return draw_list_.get(); }

    bool HasDevice() const;
    bool HasFullScreenMode() const;
    // A screenshot under "Snapshot/" of the picture presented next (Print Screen; see
    // GraphicsDevice), or of the picture as it stands to the given path (crash reports).
    bool Snapshot();
    bool WriteSnapshot(const std::string& path);

private:
    bool NeedsFrameTimer() const;
    void AdvanceFrameSkip();

    DeviceFactory make_device_;
    std::unique_ptr<platform::FrameClock> clock_;
    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<DrawList> draw_list_;
    std::unique_ptr<FrameTimer> frame_timer_;
    std::vector<Tov::DeviceResetListener*> reset_listeners_;
    int frame_skip_divisor_ = 0;
    int frame_skip_counter_ = 0;
};
