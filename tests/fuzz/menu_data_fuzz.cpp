// Feeds bytes to the menu file reader as the text of a file, then runs the menu: every
// layer is opened, the keys of a fixed script (directions, Ok, Cancel, Pause, Exit) are
// pressed for a few dozen frames while the owner sets list counts, indexes and values out
// of range, and every layer is closed, so hostile objects, neighbours and commands reach
// the controller, the layers, the cursor and every widget.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/matrix.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "engine/input/config.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_data.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_object.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/scripted_input.h"

namespace {

constexpr int kFrames = 48;
constexpr int kScript[] = {0x25, 0x26, 0x27, 0x28, 'Z', 0, 'X', 0x20, 0x1B, 0x28, 0x28, 0};

void Meddle(MenuController& menu, int frame)
{
    MenuLayer* top = menu.TopLayer();
    if (top == nullptr)
        return;
    if (MenuObject* current = top->CurrentObject()) {
        current->SetItemCount(frame % 9 - 2);
        current->SetIndex(frame % 5 == 0 ? 1000 : frame % 7 - 3);
        current->SetItemText(frame % 4 - 1, "Name", "%d", frame);
        current->SetValue(static_cast<float>(frame % 3));
    }
    if (frame % 10 == 0)
        top->SetHelpText(frame % 20 == 0 ? "[[Ok]] and [[Cancel]]" : "");
}

void Run(const MenuData& data)
{
    Config config;
    config.ResetDefaults();
    ScriptedInput input;
    MenuServices services;
    services.input = InputDevices{&config, input.manager.get()};
    MenuController menu(nullptr, services);
    menu.Init(&data, Matrix());
    for (const auto& [name, layer] : data.GetLayers())
        menu.OpenLayer(name);
    for (int frame = 0; frame < kFrames; ++frame) {
        input.keys = {};
        if (const int key = kScript[frame % std::size(kScript)])
            input.keys[static_cast<std::size_t>(key)] = true;
        input.Step();
        Meddle(menu, frame);
        menu.Update();
        menu.Draw(Matrix());
        if (frame == kFrames / 2) {
            for (const auto& [name, layer] : data.GetLayers())
                menu.CloseLayer(name);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XmlElement document;
    XmlReader reader(document);
    if (!reader.Feed(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    ResourceManager cache;
    {
        MenuData menu;
        menu.Read(document, cache);
        Run(menu);
    }
    return 0;
}
