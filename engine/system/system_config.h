#pragma once

#include <string>

// The start record the entry point hands to System::Init.
struct SystemConfig {
    std::string title;      // window title and message-box caption: "Quillomant"
    float width = 640.0f;   // client size in pixels
    float height = 480.0f;
    bool full_screen = false;
    std::string icon_path;  // the window icon, a PNG under Data/
};
