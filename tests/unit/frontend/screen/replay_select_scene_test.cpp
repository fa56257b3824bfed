// The replay browser run on its menu file over replay trees made in a scratch folder, its
// next scene taken from a scene manager.
#include "frontend/screen/replay_select_scene.h"

#include "frontend/scene/scene_cleanup.h"
#include "frontend/scene/scene_manager.h"
#include "presentation/menu/menu_list.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "tests/support/scratch_directory.h"
#include "tests/unit/frontend/screen/replay_tree.h"
#include "tests/unit/presentation/menu/menu_fixture.h"

#include <memory>
#include <optional>

namespace {

// Longer than any page's opening or closing.
constexpr int kReplayPageTurns = 20;
// Longer than the folder page's closing and the area page's opening after it.
constexpr int kReplayPageSwap = 2 * kReplayPageTurns;

// Both cleanup hooks are empty, so scene changes in the manager reach nothing outside the test.
class ReplaySelectNoCleanup final : public SceneCleanup {
public:
    void DeleteSoundEffects() override {}
    void ClearEffects() override {}
};

class ReplaySelectSceneTest : public MenuTest {
protected:
    // The menu file is read in the initializer, before the scratch folder is emplaced. The
    // relative Replay/ paths the tests write and remove are the ones the browser lists.
    ReplaySelectSceneTest() : data_(LoadMenu(ReplaySelectScene::kMenuPath)) { scratch_.emplace(); }
    ~ReplaySelectSceneTest() override
    {
        // The manager owns the scene, so it is destroyed before the scratch folder it was
        // browsing.
        manager_.reset();
        scratch_.reset();
    }

    // The browser opened on the tree of the scratch folder, made current, one frame run.
    ReplaySelectScene& Browse(const std::string& replay_path = "", bool with_menu = true)
    {
        // A non-empty replay_path names the replay to open on, as OpensOnThePlayedReplay checks.
        auto scene = std::make_unique<ReplaySelectScene>("ReplaySelect", "Data/World/World.xml", replay_path);
        // A raw pointer is kept because ownership moves to the manager. It dangles once a test
        // replaces manager_, until the next Browse sets it again.
        scene_ = scene.get();
        // Passing null menu data is the case WithoutItsMenuItGoesBackToTheTitle covers: the scene
        // asks for Title at once.
        scene->Open(with_menu ? data_ : nullptr, Services());
        manager_->SetNext(std::move(scene));
        manager_->Update();
        return *scene_;
    }

    // One frame with these keys held; nothing once the browser has asked for its next scene.
    void Step(std::initializer_list<int> keys = {})
    {
        // Once a next scene is requested, no further frame is run, so NextScene still reads the
        // scene asked for.
        if (manager_->GetNext())
            return;
        // All keys are cleared first, so a key from an earlier Step is never still held.
        input_.keys = {};
        for (int key : keys)
            input_.keys[static_cast<std::size_t>(key)] = true;
        // Input is stepped before the manager's update so this frame's keys are seen in the same
        // frame.
        input_.Step();
        manager_->Update();
        sounds_.Update();
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }

    // The key is held for one frame and then released for one. Repeated Presses of the same key
    // therefore each start from the key being up.
    void Press(int key)
    {
        Step({key});
        Step();
    }

    void PlayMusic() { music_.Play(QUILL_SOURCE_DIR "/Data/Music/Title.ogg", 1.0f); }

    std::string NextScene() const { return manager_->GetNext() ? manager_->GetNext()->GetName().Text() : "<none>"; }

    MenuLayer* Top() const { return scene_->GetController() ? scene_->GetController()->TopLayer() : nullptr; }
    std::string TopName() const { return Top() ? Top()->GetName().Text() : "<none>"; }

    // Null when the top page has no "List" object or it is not a MenuList.
    MenuList* Rows() const { return Top() ? dynamic_cast<MenuList*>(Top()->FindObject("List")) : nullptr; }

    // Returns marker texts instead of crashing, so a missing row or bone shows up in the failure
    // message.
    std::string Cell(int row, const char* bone) const
    {
        const MenuListItem* item = Rows() ? Rows()->GetItem(row) : nullptr;
        if (item == nullptr)
            return "<no row>";
        auto text = item->texts.find(bone);
        return text == item->texts.end() ? "<no text>" : text->second;
    }

    // The page "Area" opened for the folder's only replay, where the cursor starts.
    void ChooseReplayAndOpenAreas()
    {
        // Wait for Main to open, decide the replay under the cursor, then wait out Main's closing
        // and Area's opening.
        Steps(kReplayPageTurns);
        Press(kKeyOk);
        Steps(kReplayPageSwap);
    }

    // Null when the menu file failed to load, which TheMenuFileLoads checks.
    const MenuData* data_;
    // Optional so the folder is made in the constructor body and torn down explicitly after the
    // manager.
    std::optional<ScratchDirectory> scratch_;
    ReplaySelectNoCleanup cleanup_;
    // Declared after cleanup_, so the reference handed to the manager refers to a member already
    // built.
    std::unique_ptr<SceneManager> manager_ = std::make_unique<SceneManager>(cleanup_);
    ReplaySelectScene* scene_ = nullptr;
};

TEST_F(ReplaySelectSceneTest, TheMenuFileLoads)
{
    ASSERT_NE(data_, nullptr);
}

// The a.rep row traces through the tables: arrival 23 gives "2-2 B", 7260 input bytes give "
// 2:01", and rewrite 2 gives "RW 2". For b.rep, arrival 99 and rewrite 0 give empty cells.
TEST_F(ReplaySelectSceneTest, RowsShowEachHeaderAndLeaveOutCorruptFiles)
{
    WriteReplayTreeFile({.path = "Replay/Save/a.rep", .play_id = 7, .arrival = 23, .score = 123456,
                         .input_count = 7260, .rewrite_count = 2, .date = "2011/07/30 22:46:32"});
    WriteReplayTreeFile({.path = "Replay/Save/b.rep", .play_id = 8, .arrival = 99, .score = -5, .input_count = 0});
    WriteFile("Replay/Save/c.rep", std::string("KWZX") + std::string(200, '\0'));
    Browse();
    // Folder 0 is always the loose top level, even when it is empty, so the only subfolder, Save,
    // is index 1.
    EXPECT_EQ(scene_->GetFolderIndex(), 1) << "no loose replays: opens on Save";
    ASSERT_NE(Rows(), nullptr);
    EXPECT_EQ(Rows()->GetItemCount(), 2) << "the corrupt file is not listed";
    const struct {
        int row;
        const char* bone;
        std::string text;
    } cells[] = {
        {0, "PlayID", "7"}, {0, "Arrival", "2-2 B"}, {0, "Score", "123456"}, {0, "Time", " 2:01"},
        {0, "Date", "2011/07/30 22:46:32"}, {0, "Rewrite", "RW 2"},
        {1, "PlayID", "8"}, {1, "Arrival", ""}, {1, "Score", "-5"}, {1, "Time", " 0:00"}, {1, "Rewrite", ""},
    };
    for (const auto& c : cells)
        EXPECT_EQ(Cell(c.row, c.bone), c.text) << "row " << c.row << ", " << c.bone;
}

// Save holds 1.rep, 2.rep and 3.rep, so the played 3.rep is row 2. The Directory object's value
// mirrors the folder index.
TEST_F(ReplaySelectSceneTest, OpensOnThePlayedReplay)
{
    WriteReplayTreeFile({.path = "Replay/loose.rep"});
    for (const char* name : {"Replay/Save/1.rep", "Replay/Save/2.rep", "Replay/Save/3.rep"})
        WriteReplayTreeFile({.path = name});
    Browse("Replay/Save/3.rep");
    EXPECT_EQ(scene_->GetFolderIndex(), 1);
    ASSERT_NE(Rows(), nullptr);
    EXPECT_EQ(Rows()->GetIndex(), 2);
    EXPECT_EQ(Top()->CurrentObject(), Rows()) << "the cursor is on the list";
    EXPECT_EQ(Top()->FindObject("Directory")->GetValue(), 1.0f);
}

// Folder order here is loose (0), Rewrite (1), Save (2), holding 1, 1 and 2 replays.
TEST_F(ReplaySelectSceneTest, TheDirectoryPicksTheFolderShown)
{
    WriteReplayTreeFile({.path = "Replay/loose.rep", .play_id = 1});
    WriteReplayTreeFile({.path = "Replay/Rewrite/r.rep", .play_id = 2});
    WriteReplayTreeFile({.path = "Replay/Save/s1.rep", .play_id = 3});
    WriteReplayTreeFile({.path = "Replay/Save/s2.rep", .play_id = 4});
    Browse();
    Steps(kReplayPageTurns);
    EXPECT_EQ(Cell(0, "PlayID"), "1");
    EXPECT_EQ(Top()->CurrentObject(), Rows()) << "the cursor starts on the folder's replay";
    Press(kKeyUp);
    ASSERT_EQ(Top()->CurrentObject(), Top()->FindObject("Directory")) << "up from the first row: the folder";
    const struct {
        int key;
        int folder;
        int rows;
    } moves[] = {
        {kKeyRight, 1, 1}, {kKeyRight, 2, 2}, {kKeyRight, 2, 2}, {kKeyLeft, 1, 1}, {kKeyLeft, 0, 1}, {kKeyLeft, 0, 1},
    };
    for (const auto& m : moves) {
        Press(m.key);
        EXPECT_EQ(scene_->GetFolderIndex(), m.folder) << "after a move to folder " << m.folder;
        EXPECT_EQ(Rows()->GetItemCount(), m.rows) << "folder " << m.folder;
    }
    Press(kKeyRight);
    Press(kKeyRight);
    // From the loose folder, two Rights reach Save, whose second row is s2.rep with PlayID 4.
    EXPECT_EQ(Cell(1, "PlayID"), "4");
}

TEST_F(ReplaySelectSceneTest, TheAreaPageOffersTheAreasTheReplayReached)
{
    const struct {
        int arrival;
        bool offered[4];
    } cases[] = {
        {10, {true, false, false, false}},
        {23, {true, true, false, false}},
        {50, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("arrival " + std::to_string(c.arrival));
        // Each case gets a fresh manager and an emptied Replay folder, so only this case's replay
        // is listed.
        manager_ = std::make_unique<SceneManager>(cleanup_);
        std::filesystem::remove_all("Replay");
        WriteReplayTreeFile({.path = "Replay/a.rep", .arrival = c.arrival});
        Browse();
        ChooseReplayAndOpenAreas();
        ASSERT_EQ(TopName(), "Area");
        for (int area = 0; area < 4; ++area) {
            const ShortKey name = ShortKey(("Area" + std::to_string(area + 1)).c_str());
            // An area not offered is both disabled as a menu object and hidden as a sprite bone.
            EXPECT_EQ(Top()->FindObject(name)->IsEnabled(), c.offered[area]) << name.Text();
            const SpriteFrame& sprite = *Top()->GetSprite();
            EXPECT_EQ(sprite.GetBone(sprite.FindBone(name))->IsVisible(), c.offered[area]) << name.Text();
        }
    }
}

TEST_F(ReplaySelectSceneTest, ChoosingAnAreaStartsTheChosenReplayThere)
{
    WriteReplayTreeFile({.path = "Replay/a.rep", .play_id = 1, .arrival = 50});
    WriteReplayTreeFile({.path = "Replay/b.rep", .play_id = 2, .arrival = 50});
    // The music is started so the test can see whether deciding a replay fades it.
    PlayMusic();
    Browse();
    Steps(kReplayPageTurns);
    EXPECT_EQ(Top()->CurrentObject(), Rows()) << "the cursor starts on the newest replay, b";
    EXPECT_EQ(Rows()->GetIndex(), 1);
    Press(kKeyOk);
    EXPECT_EQ(scene_->GetDecidedKey(), ShortKey("Decide")) << "the list's notify key is remembered";
    EXPECT_TRUE(music_.IsFading()) << "the music fades out";
    Steps(kReplayPageSwap);
    ASSERT_EQ(TopName(), "Area");
    // The cursor starts on Area1; two Downs reach Area3, which gives start area 2.
    Press(kKeyDown);
    Press(kKeyDown);
    Press(kKeyOk);
    Steps(kReplayPageTurns);
    EXPECT_EQ(NextScene(), "Replay");
    EXPECT_EQ(scene_->GetDecidedKey(), ShortKey("Decide"));
    EXPECT_EQ(scene_->GetStartArea(), 2);
    ASSERT_NE(scene_->ChosenEntry(), nullptr);
    EXPECT_EQ(scene_->ChosenEntry()->path, "Replay/b.rep");
}

TEST_F(ReplaySelectSceneTest, CancelGoesBackToTheTitleFromEitherPage)
{
    // Each page is tried with a fresh manager; rewriting a.rep in the second pass only overwrites
    // the first file.
    for (const bool from_area : {false, true}) {
        SCOPED_TRACE(from_area ? "from Area" : "from Main");
        manager_ = std::make_unique<SceneManager>(cleanup_);
        WriteReplayTreeFile({.path = "Replay/a.rep", .arrival = 50});
        Browse();
        if (from_area)
            ChooseReplayAndOpenAreas();
        else
            Steps(kReplayPageTurns);
        Press(kKeyCancel);
        Steps(kReplayPageTurns);
        EXPECT_EQ(NextScene(), "Title");
    }
}

TEST_F(ReplaySelectSceneTest, DecideOnAnEmptyFolderKeepsThePageAndTheMusic)
{
    PlayMusic();
    Browse();
    // Even with no Replay folder on disk, the list holds one folder, the empty loose one.
    EXPECT_EQ(scene_->GetList().Folders().size(), 1u) << "no Replay folder: one empty folder";
    Steps(kReplayPageTurns);
    EXPECT_EQ(Top()->CurrentObject(), Top()->FindObject("Directory")) << "no replay to start on";
    // With no rows, Down and Ok decide nothing: the page stays Main, the music keeps playing and
    // no scene is asked for.
    Press(kKeyDown);
    Press(kKeyOk);
    Steps(kReplayPageSwap);
    EXPECT_EQ(TopName(), "Main");
    EXPECT_FALSE(music_.IsFading());
    EXPECT_EQ(NextScene(), "<none>");
}

TEST_F(ReplaySelectSceneTest, AChosenIndexOutsideTheFolderIsRefused)
{
    WriteReplayTreeFile({.path = "Replay/a.rep"});
    Browse();
    Steps(kReplayPageTurns);
    // The folder holds one replay, so index 1 is already past its end, just like -1 and 1000.
    // Deciding any of them picks no entry and keeps Main open.
    for (const int index : {-1, 1, 1000}) {
        Rows()->SetIndex(index);
        scene_->OnObjectNotify(Rows(), "Decide", 0);
        EXPECT_EQ(scene_->ChosenEntry(), nullptr) << "index " << index;
        Steps(kReplayPageTurns);
        EXPECT_EQ(TopName(), "Main") << "index " << index;
    }
    // A close with no valid entry, even with "Decide" remembered, goes back to the title.
    scene_->GetController()->CloseTopLayer();
    Steps(kReplayPageTurns);
    EXPECT_EQ(NextScene(), "Title");
}

TEST_F(ReplaySelectSceneTest, WithoutItsMenuItGoesBackToTheTitle)
{
    // With no menu the first frame already asks for Title.
    Browse("", false);
    EXPECT_EQ(NextScene(), "Title");
}

}  // namespace
