#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/graphics.h"
#include "engine/system/window.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/shared_display.h"

// The real window and GL device with a scratch folder as the working directory, linked to the
// project's Data/: data files name their paths as in the game, and the log and any shot stay
// out of the checkout.
class DataGlScreen : public testing::Test {
protected:
    explicit DataGlScreen(const char* title)
    {
        std::filesystem::create_directory_symlink(std::filesystem::path(QUILL_SOURCE_DIR) / "Data", "Data");
        SystemConfig config;
        config.title = title;
        created_ = OpenOnTheSharedDisplay(window_, config, graphics_);
    }

    ScratchDirectory scratch_;
    Window window_;
    Graphics graphics_;
    ::testing::AssertionResult created_ = ::testing::AssertionFailure();
};
