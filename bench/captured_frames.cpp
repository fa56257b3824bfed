/*
 * Captures frames from the recording draw device without a screen. CaptureTitle drives the title
 * menu with scripted input on a fake device, and CaptureArea replays an area through a headless
 * play. Both clear the device's records right before each drawing pass, so TakeFrame sees only
 * that pass. CaptureArea first surveys the replay to learn its length and heaviest frame, then
 * visits the wanted frames in rising order, because the play only moves forward. Each set copies
 * the device's textures last, once every frame has been drawn.
 */
#include "bench/captured_frames.h"

#include "bench/headless_play.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/input/config.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/default_keys.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/scripted_input.h"
#include "tests/unit/gameplay/world/bot_area.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

using platform::RecordingDrawDevice;

// The draws of the frame the recording device received since its records were dropped.
CapturedFrame TakeFrame(const std::string& name, std::uint32_t clear_argb, const RecordingDrawDevice& device)
{
    // Only Draw records are copied; every other call the device recorded in the pass is dropped.
    CapturedFrame frame;
    frame.name = name;
    frame.clear_argb = clear_argb;
    for (const RecordingDrawDevice::Record& record : device.records) {
        if (record.call == RecordingDrawDevice::Call::Draw)
            frame.draws.push_back(record);
    }
    return frame;
}

// For example, "Title" and 60 give "Title_00060"; numbers past five digits print wider, and the
// 16-byte buffer still holds them.
std::string Numbered(const std::string& name, int frame)
{
    char number[16];
    std::snprintf(number, sizeof number, "_%05d", frame);
    return name + number;
}

}  // namespace

CapturedSet CaptureTitle()
{
    CapturedSet set;
    FakeGraphics graphics;
    ResourceManager cache(&graphics.Device());
    Config config;
    config.ResetDefaults();
    ScriptedInput input;
    MenuResource* file = cache.LoadOrShare<MenuResource>("Data/Menu/Title.xml");
    // Without the menu file there is nothing to draw, so the set comes back with no frames and no
    // textures.
    if (!file)
        return set;
    {
        MenuServices services;
        services.input = InputDevices{&config, input.manager.get()};
        MenuController menu(nullptr, services);
        menu.Init(file->Get(), Matrix());
        menu.OpenLayer("Opening");
        graphics.Device().SetClearColor(0xFF000000);
        // Each step presses only OK (when `decide` is true), then updates the menu. It drops the
        // records just before drawing, so the records hold this step's draws alone.
        const auto frame = [&](bool decide) {
            input.keys = {};
            input.keys[kKeyOk] = decide;
            input.Step();
            menu.Update();
            graphics.device->records.clear();
            menu.Draw(Matrix());
            graphics.graphics->EndFrame();
        };
        const auto take = [&](const char* page, int shown) {
            set.frames.push_back(TakeFrame(Numbered(page, shown), graphics.Device().GetClearColor(), *graphics.device));
        };
        // Built directly rather than drawn: a black clear with no draws.
        set.frames.push_back(CapturedFrame{"Empty", 0xFF000000, {}});
        // 150 steps of the opening with no key, captured at 30 and 150, as "Opening_00030" and
        // "Opening_00150".
        for (int shown = 1; shown <= 150; ++shown) {
            frame(false);
            if (shown == 30 || shown == 150)
                take("Opening", shown);
        }
        // One step with OK pressed leaves the opening; the title page is then captured at 10, 60,
        // 200 and 400 steps.
        frame(true);
        for (int shown = 1; shown <= 400; ++shown) {
            frame(false);
            if (shown == 10 || shown == 60 || shown == 200 || shown == 400)
                take("Title", shown);
        }
    }
    file->Release();
    // Copied after the last frame, so it holds every texture any captured frame used.
    set.textures = graphics.device->textures;
    return set;
}

CapturedSet CaptureArea(const std::string& area_name, const std::vector<int>& frames)
{
    CapturedSet set;
    const auto& areas = BotArea::All();
    // An unknown area name yields an empty set.
    const auto area = std::find_if(areas.begin(), areas.end(), [&](const BotArea& row) { return area_name == row.name; });
    if (area == areas.end())
        return set;
    const std::string world = "Data/World/World.xml";
    const std::string config = std::string(BotArea::kFolder) + "/" + BotArea::kConfigName;
    // This survey is a separate pass that gives the replay's frame count and its heaviest frame
    // before the real play starts.
    const ReplaySurvey survey = SurveyReplay(world, config, area->ReplayPath(), area->stage, true);
    std::set<int> wanted;
    // Frames outside 1 to survey.frames - 1 are dropped. The set sorts and merges repeats, so
    // {600, 60, 60} becomes {60, 600} and the play only ever moves forward.
    for (int frame : frames) {
        if (frame > 0 && frame < survey.frames)
            wanted.insert(frame);
    }
    // When the heaviest frame equals a requested one, it is captured once.
    if (survey.heaviest_frame > 0)
        wanted.insert(survey.heaviest_frame);

    HeadlessPlay play(world, config);
    if (!play.IsLoaded())
        return set;
    play.StartReplayAtTopSpeed(area->ReplayPath(), area->stage);
    for (int frame : wanted) {
        // Playing to the frame before and then updating alone lets the records be cleared between
        // the update and the draw. If playing fails, the frames taken so far are kept.
        if (!play.PlayTo(frame - 1))
            break;
        play.UpdateOnly();
        play.ClearDrawRecords();
        const std::uint32_t clear = play.GetGraphics().GetDevice()->GetClearColor();
        play.DrawOnly();
        set.frames.push_back(TakeFrame(Numbered(area_name, frame), clear, play.Device()));
        // Cleared again so this pass's draws do not stay in the device's records.
        play.ClearDrawRecords();
    }
    set.textures = play.Device().textures;
    return set;
}
