/*
 * Keeps FatalError's two hooks as function-local statics, built on first use: the presenter that
 * shows the box, and the window that gives the caption and the close request. FatalError formats
 * one log-sized line, logs it and shows it, then either asks the window to close or posts the
 * platform quit flag.
 */
#include "engine/core/fatal_error.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "platform/message_box.h"
#include "platform/quit_flag.h"

#include <cstdarg>

namespace {

void ShowSystemErrorBox(const std::string& caption, const std::string& text)
{
    platform::ShowErrorBox(caption, text);  // without a display the log line is all there is
}

FatalErrorWindow& ErrorWindow()
{
    static FatalErrorWindow window;
    return window;
}

ErrorBoxPresenter& Presenter()
{
    static ErrorBoxPresenter presenter = ShowSystemErrorBox;
    return presenter;
}

}  // namespace

void SetErrorBoxPresenter(ErrorBoxPresenter presenter)
{
    // An empty presenter puts the platform box back, so FatalError always has one to call.
    Presenter() = presenter ? std::move(presenter) : ErrorBoxPresenter(ShowSystemErrorBox);
}

void SetFatalErrorWindow(FatalErrorWindow window)
{
    ErrorWindow() = std::move(window);
}

void FatalError(const char* format, ...)
{
    char message[Log::kLineBytes];
    va_list arguments;
    va_start(arguments, format);
    FormatTextCutV(message, sizeof message, format, arguments);
    va_end(arguments);

    Log::Write("%s", message);
    const FatalErrorWindow& window = ErrorWindow();
    Presenter()(window.title ? window.title() : std::string("Error"), message);
    if (window.request_close)
        window.request_close();
    else
        platform::PostQuit();
}
