#pragma once

#include "engine/core/fatal_error.h"
#include "platform/quit_flag.h"

#include <string>
#include <vector>

// While one lives, FatalError's boxes are recorded instead of shown (a real box would wait
// for a click), and the quit it posts is cleared again at the end.
class RecordedErrorBoxes {
public:
    RecordedErrorBoxes()
    {
        platform::ClearQuit();
        SetErrorBoxPresenter([this](const std::string&, const std::string& text) { texts.push_back(text); });
    }
    ~RecordedErrorBoxes()
    {
        SetErrorBoxPresenter(nullptr);
        platform::ClearQuit();
    }

    RecordedErrorBoxes(const RecordedErrorBoxes&) = delete;
    RecordedErrorBoxes& operator=(const RecordedErrorBoxes&) = delete;

    std::vector<std::string> texts;
};
