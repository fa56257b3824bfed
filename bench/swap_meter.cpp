// Measures a running SDL program's frames from inside it, the program unchanged: preloaded
// (LD_PRELOAD=libswap_meter.so), it sees every SDL_GL_SwapWindow. The first SIGUSR1 starts
// a measurement at the next swap, the second ends it there and appends one line to the file
// named by QUILL_SWAP_METER (stderr without one):
//   frames=<swaps> slots=<16 ms slots the wall time held> missed=<slots - frames, at least 0>
//   late=<gaps between swaps over 24 ms> wall_s=<...> cpu_s=<whole process, every thread>
//   cpu_share=<cpu_s / wall_s>
// Further pairs of signals make further lines. The game and the clear-and-swap program are
// both measured this way, so their figures compare.
#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

struct SDL_Window;

namespace {

constexpr double kSlotSeconds = 0.016;
constexpr double kLateSeconds = 0.024;

std::atomic<int> signals_seen{0};

double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Measurement {
    int signals_handled = 0;
    bool running = false;
    double wall_start = 0;
    double cpu_start = 0;
    double last_swap = 0;
    std::int64_t frames = 0;
    std::int64_t late = 0;

    void Start(double now)
    {
        running = true;
        wall_start = now;
        cpu_start = ProcessCpuSeconds();
        last_swap = now;
        frames = 0;
        late = 0;
    }

    void Finish(double now) const
    {
        const double wall = now - wall_start;
        const double cpu = ProcessCpuSeconds() - cpu_start;
        const auto slots = static_cast<std::int64_t>(wall / kSlotSeconds + 0.5);
        const std::int64_t missed = slots > frames ? slots - frames : 0;
        const char* path = std::getenv("QUILL_SWAP_METER");
        std::FILE* out = path ? std::fopen(path, "a") : nullptr;
        std::fprintf(out ? out : stderr,
                     "frames=%lld slots=%lld missed=%lld late=%lld wall_s=%.3f cpu_s=%.3f cpu_share=%.4f\n",
                     static_cast<long long>(frames), static_cast<long long>(slots), static_cast<long long>(missed),
                     static_cast<long long>(late), wall, cpu, wall > 0 ? cpu / wall : 0.0);
        if (out)
            std::fclose(out);
    }

    void OnSwap()
    {
        const double now = MonotonicSeconds();
        const int seen = signals_seen.load();
        while (signals_handled < seen) {
            ++signals_handled;
            if (running) {
                Finish(now);
                running = false;
            } else {
                Start(now);
            }
        }
        if (!running)
            return;
        if (frames > 0 && now - last_swap > kLateSeconds)
            ++late;
        last_swap = now;
        ++frames;
    }
};

Measurement measurement;

void CountSignal(int)
{
    signals_seen.fetch_add(1);
}

__attribute__((constructor)) void InstallSignal()
{
    struct sigaction action {};
    action.sa_handler = CountSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using Swap = void (*)(SDL_Window*);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    measurement.OnSwap();
    real(window);
}
