#pragma once

#include <memory>
#include <string>

#include "engine/core/short_key.h"

class SceneManager;

// One screen of the program. A scene is made by the scene it follows, waits as its manager's
// pending scene, becomes current at the start of the next frame's scene step (Start, then its
// first Update in that same frame) and is deleted at the next switch or at shutdown; it is
// never started twice. Update both steps the screen and queues all of its drawing.
class Scene {
public:
    explicit Scene(const ShortKey& name) : name_(name) {}
    virtual ~Scene() = default;

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void Start() {}
    virtual void Update() {}
    // The crash report's folder; only a scene with a play to save does anything.
    virtual void OnCrash(const std::string& /*folder*/) {}

    const ShortKey& GetName() const { return name_; }
    // Null until the scene becomes current.
    SceneManager* GetManager() const { return manager_; }

protected:
    // Hands the next scene to the manager; the switch happens at the next frame. Without a
    // manager the scene is dropped.
    void ChangeScene(std::unique_ptr<Scene> next);
    // The main loop ends after this frame.
    void Quit();
    // The screen behind every scene is opaque black.
    static void SetBlackClearColor();

private:
    friend class SceneManager;

    SceneManager* manager_ = nullptr;
    ShortKey name_;
};
