// The scene switch against scenes and a cleanup that write what happens to them into one log.
#include "frontend/scene/scene_manager.h"

#include "frontend/scene/scene.h"
#include "frontend/scene/scene_cleanup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using CallLog = std::vector<std::string>;

// Writes each of the two cleanup calls into the fixture's shared log. Their order against the
// scenes' starts, updates and deletions then reads as one sequence.
class RecordingCleanup final : public SceneCleanup {
public:
    explicit RecordingCleanup(CallLog& log) : log_(log) {}
    void DeleteSoundEffects() override { log_.push_back("sound effects deleted"); }
    void ClearEffects() override { log_.push_back("effects cleared"); }

private:
    // A reference, so the log must outlive the cleanup. The fixture declares the log first for
    // this reason.
    CallLog& log_;
};

// A scene that logs its start, its updates and its deletion under its name, and runs what
// the test gives it in its next update.
class RecordingScene final : public Scene {
public:
    RecordingScene(const char* name, CallLog& log) : Scene(name), log_(log) {}
    // Logging from the destructor shows the moment the manager frees a scene, pending scenes
    // included.
    ~RecordingScene() override { log_.push_back(GetName().Text() + " deleted"); }

    void Start() override
    {
        // The suffix is added when GetManager() is null at Start. A scene started before the
        // manager is attached would show it.
        log_.push_back(GetName().Text() + " started" + (GetManager() ? "" : " without a manager"));
    }
    void Update() override
    {
        log_.push_back(GetName().Text() + " updated");
        if (on_update) {
            // on_update is moved out and cleared before it runs. The action therefore runs in one
            // update only, and any new on_update it sets is kept for a later update.
            std::function<void(RecordingScene&)> once = std::move(on_update);
            on_update = nullptr;
            once(*this);
        }
    }
    void OnCrash(const std::string& folder) override { log_.push_back(GetName().Text() + " crash " + folder); }

    // These let a test call ChangeScene and Quit from the scene's side, as a scene would during
    // its own update.
    void AskFor(std::unique_ptr<Scene> next) { ChangeScene(std::move(next)); }
    void AskToQuit() { Quit(); }
    void Note(const std::string& text) { log_.push_back(GetName().Text() + " " + text); }

    std::function<void(RecordingScene&)> on_update;

private:
    CallLog& log_;
};

// Member order matters. The log is built before the cleanup that refers to it, and the manager is
// built with that cleanup. On teardown the manager goes first, so the scenes it deletes can still
// write to the log.
class SceneManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<RecordingScene> Make(const char* name) { return std::make_unique<RecordingScene>(name, log); }

    // The log since the last look.
    CallLog Taken()
    {
        CallLog taken;
        // The swap empties the log, so each check sees only what happened since the previous one.
        taken.swap(log);
        return taken;
    }

    // Makes the named scene current through one switch and forgets the log of it.
    RecordingScene* MakeCurrent(const char* name)
    {
        auto scene = Make(name);
        // The raw pointer stays usable after ownership moves to the manager, until a later switch
        // deletes that scene.
        RecordingScene* raw = scene.get();
        manager->SetNext(std::move(scene));
        manager->Update();
        log.clear();
        return raw;
    }

    CallLog log;
    RecordingCleanup cleanup{log};
    // Held by unique_ptr so a test can destroy the manager early with reset().
    std::unique_ptr<SceneManager> manager = std::make_unique<SceneManager>(cleanup);
};

TEST_F(SceneManagerTest, ARequestSilencesAtOnceAndTheNextUpdateStartsAndUpdatesTheScene)
{
    manager->SetNext(Make("Title"));
    // SetNext runs the cleanup at once, before any update.
    EXPECT_THAT(Taken(), ElementsAre("sound effects deleted", "effects cleared"));
    EXPECT_EQ(manager->GetCurrent(), nullptr) << "the switch waits for the next update";

    manager->Update();
    // The switching update runs the cleanup a second time, then starts the scene and updates it in
    // that same update.
    EXPECT_THAT(Taken(), ElementsAre("sound effects deleted", "effects cleared", "Title started", "Title updated"));
    ASSERT_NE(manager->GetCurrent(), nullptr);
    EXPECT_EQ(manager->GetCurrent()->GetName(), ShortKey("Title"));
    EXPECT_EQ(manager->GetCurrent()->GetManager(), manager.get());
    EXPECT_EQ(manager->GetNext(), nullptr);

    manager->Update();
    EXPECT_THAT(Taken(), ElementsAre("Title updated")) << "no switch without a request";
}

TEST_F(SceneManagerTest, TheAskingSceneFinishesItsFrameAndIsDeletedBeforeTheNewOneStarts)
{
    RecordingScene* title = MakeCurrent("Title");
    title->on_update = [this](RecordingScene& scene) {
        scene.AskFor(Make("World"));
        scene.Note("still running");
    };
    manager->Update();
    // A request made inside Update cleans up at once, but the asking scene finishes its frame and
    // stays current.
    EXPECT_THAT(Taken(), ElementsAre("Title updated", "sound effects deleted", "effects cleared", "Title still running"));
    EXPECT_EQ(manager->GetCurrent(), title);

    manager->Update();
    // Order within the switch: cleanup, then the old scene is deleted, then the new one starts.
    EXPECT_THAT(Taken(), ElementsAre("sound effects deleted", "effects cleared", "Title deleted", "World started",
                                     "World updated"));
}

TEST_F(SceneManagerTest, ASecondRequestInOneFrameDeletesTheFirstUnstarted)
{
    MakeCurrent("Title");
    manager->SetNext(Make("World"));
    Taken();
    manager->SetNext(Make("Tutoria"));
    // A second request deletes the first pending scene, which was never started, before the
    // cleanup runs again.
    EXPECT_THAT(Taken(), ElementsAre("World deleted", "sound effects deleted", "effects cleared"));

    manager->Update();
    EXPECT_THAT(Taken(), ElementsAre("sound effects deleted", "effects cleared", "Title deleted", "Tutoria started",
                                     "Tutoria updated"));
}

TEST_F(SceneManagerTest, QuittingEndsTheCurrentSceneAtTheNextUpdateAndStartsNone)
{
    RecordingScene* title = MakeCurrent("Title");
    EXPECT_FALSE(manager->IsQuitRequested());
    title->on_update = [](RecordingScene& scene) { scene.AskToQuit(); };
    manager->Update();
    EXPECT_TRUE(manager->IsQuitRequested());
    // Quit only sets the flag. The cleanup and the deletion wait for the next Update.
    EXPECT_THAT(Taken(), ElementsAre("Title updated")) << "quitting silences nothing by itself";

    manager->Update();
    EXPECT_THAT(Taken(), ElementsAre("sound effects deleted", "effects cleared", "Title deleted"));
    EXPECT_EQ(manager->GetCurrent(), nullptr);
    EXPECT_TRUE(manager->IsQuitRequested());
}

TEST_F(SceneManagerTest, TheManagerDeletesItsCurrentSceneAndThenThePendingOne)
{
    MakeCurrent("Title");
    manager->SetNext(Make("World"));
    Taken();
    // Destroying the manager deletes the current scene first and the pending one after it.
    manager.reset();
    EXPECT_THAT(Taken(), ElementsAre("Title deleted", "World deleted"));
}

TEST_F(SceneManagerTest, TheCrashFolderGoesToTheCurrentSceneOnly)
{
    manager->SetNext(Make("Title"));
    Taken();
    // With only a pending scene, the crash folder reaches no scene.
    manager->OnCrash("Crash/A");
    EXPECT_THAT(Taken(), IsEmpty()) << "a pending scene is not told";

    manager->Update();
    Taken();
    manager->SetNext(Make("World"));
    Taken();
    // With Title current and World pending, only Title is told.
    manager->OnCrash("Crash/B");
    EXPECT_THAT(Taken(), ElementsAre("Title crash Crash/B"));
}

TEST_F(SceneManagerTest, ASceneThatIsNotCurrentAsksForNothing)
{
    // A scene that no manager holds has nowhere to send requests. The requested scene is simply
    // deleted, and Quit leaves this manager's flag false.
    auto loose = Make("Loose");
    loose->AskFor(Make("World"));
    loose->AskToQuit();
    EXPECT_THAT(Taken(), ElementsAre("World deleted"));
    EXPECT_FALSE(manager->IsQuitRequested());
}

}  // namespace
