#pragma once

// STAND-IN until the configuration file is read: the defaults, never loaded or saved.
class Config {
public:
    static void Create();
    static void Destroy();
    static Config* Get();

    void Apply() {}
    bool IsFullScreen() const { return full_screen_; }

private:
    bool full_screen_ = false;
};
