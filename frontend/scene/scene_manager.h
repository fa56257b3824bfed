#pragma once

#include <memory>
#include <string>

class Scene;
class SceneCleanup;

// Holds the current scene and the one asked for next.
//
// Rules:
// - A request (SetNext) silences the sound effects and clears the effects at once; a second
//   request in the same frame replaces the first, which is deleted unstarted.
// - The switch runs at the start of the next Update, when a scene is pending or quitting was
//   asked for: sound effects and effects are cleared again, the old scene is deleted, and
//   only then is the new one started; it updates in that same frame. A quit with nothing
//   pending leaves no current scene.
// - The destructor deletes the current scene and then the pending one.
class SceneManager {
public:
    explicit SceneManager(SceneCleanup& cleanup);
    ~SceneManager();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void SetNext(std::unique_ptr<Scene> next);
    void Update();
    void OnCrash(const std::string& folder);
    void Quit() { quit_ = true; }

    bool IsQuitRequested() const { return quit_; }
    Scene* GetCurrent() const { return current_.get(); }
    Scene* GetNext() const { return next_.get(); }

private:
    void Switch();

    SceneCleanup& cleanup_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> next_;
    bool quit_ = false;
};
