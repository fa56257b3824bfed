#pragma once

#include <functional>
#include <memory>
#include <new>
#include <string>

// Logs the message, shows it in an error box (caption: the window title, or "Error" before
// the window exists) and asks the program to end; the caller carries on and the frame loop
// ends at the next message pump.
void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The game window as FatalError sees it, installed by the system while its window exists,
// so that core reads nothing above it. Without one the caption is "Error" and the quit
// flag is posted.
struct FatalErrorWindow {
    std::function<std::string()> title;
    std::function<void()> request_close;
};
void SetFatalErrorWindow(FatalErrorWindow window);

// Where FatalError shows its box: the platform's message box unless replaced (tests).
using ErrorBoxPresenter = std::function<void(const std::string& caption, const std::string& text)>;
void SetErrorBoxPresenter(ErrorBoxPresenter presenter);

// Makes a T; when the memory runs out, reports it as a fatal error and gives null, which the
// caller treats like any other failure.
template <typename T, typename... Args>
std::unique_ptr<T> NewOrFatal(Args&&... args)
{
    std::unique_ptr<T> object(new (std::nothrow) T(std::forward<Args>(args)...));
    if (object == nullptr)
        FatalError("メモリが不足しています。");
    return object;
}
