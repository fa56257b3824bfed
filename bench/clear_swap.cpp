// The least a window of the game's kind can cost: a 640x480 SDL window with an OpenGL 3.3
// core context that only clears and swaps, paced as the game paces its frames (swap
// interval 1 asked for; where it does not hold, or the display is not 60 Hz, a sleep to an
// absolute deadline 16 ms after the last). The yardstick the game's own process is measured
// against, in the same run and under the same load. It runs until the window is closed,
// SIGTERM arrives, or --seconds=<n> have gone.
#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::int64_t kFrameNanoseconds = 16'000'000;

std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void SleepTo(std::int64_t deadline)
{
    timespec until{};
    until.tv_sec = static_cast<time_t>(deadline / 1'000'000'000);
    until.tv_nsec = static_cast<long>(deadline % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

double SecondsFrom(int argc, char** argv)
{
    const char* prefix = "--seconds=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return std::stod(argv[i] + std::strlen(prefix));
    }
    return 0;
}

bool QuitAsked()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            return true;
    }
    return false;
}

bool PacedByRetrace(SDL_Window* window)
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate != 60)
        return false;
    return SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = SecondsFrom(argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("clear and swap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    const bool retrace = PacedByRetrace(window);
    glClearColor(0, 0, 0, 1);
    const std::int64_t start = MonotonicNanoseconds();
    std::int64_t mark = start;
    std::int64_t frames = 0;
    while (!QuitAsked() && (seconds <= 0 || MonotonicNanoseconds() - start < seconds * 1e9)) {
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        ++frames;
        if (retrace)
            continue;
        const std::int64_t now = MonotonicNanoseconds();
        if (now - mark >= kFrameNanoseconds) {
            mark = now;  // a late frame starts the count again, as the game's timer does
        } else {
            mark += kFrameNanoseconds;
            SleepTo(mark);
        }
    }
    std::printf("%lld frames in %.2f s, %s\n", static_cast<long long>(frames),
                (MonotonicNanoseconds() - start) / 1e9, retrace ? "paced by the retrace" : "paced by the 16 ms timer");
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
