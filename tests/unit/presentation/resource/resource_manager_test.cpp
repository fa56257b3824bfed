/*
 * Tests the resource manager's cache using fake payloads. Each fake's Load reads its description
 * from the global table g_files and acquires the files it names through the manager in g_manager,
 * so nested loads run inside the outer load. Every payload destruction appends its path to
 * g_deleted, which lets tests count reads and deletions. The fixture clears both tables, makes a
 * fresh manager and points g_manager at it. Tests that build their own manager point g_manager
 * back at the fixture's manager when they finish. The cases cover sharing and keys, remembered
 * failures, the load-depth limit, self-reference, shutdown and the order in which resources are
 * visited.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"
#include "engine/core/log.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/resource/resource_map.h"
#include "presentation/resource/resource_template.h"

namespace {

// These are declared ahead so that FakePayload's maps can name them. They are defined after
// FakePayload because their base takes FakePayload as its payload type.
class EffectFake;
class SpriteFake;

// What a fake file holds: whether it loads, and the files of kind 9 (effects) and 10
// (sprite frames) it names.
struct FakeFile {
    bool loads = true;
    std::vector<std::string> effects{};
    std::vector<std::string> sprites{};
    bool needs_all = false;  // fails when a file it names gets null
};

// Keyed by the exact path string. A path that is not in the table fails to load.
std::map<std::string, FakeFile> g_files;
// Gets one entry per payload destroyed, in order, including payloads whose Load returned false.
std::vector<std::string> g_deleted;
// Nested acquires in Load go to this manager, so it must point at whichever manager is running the
// outer load.
ResourceManager* g_manager = nullptr;

// A data-file payload that acquires what its file names and releases it when deleted, as
// every data file of the game does.
class FakePayload {
public:
    ~FakePayload();
    bool Load(const std::string& path);

    std::string path;
    ResourceMap<EffectFake> effects;
    ResourceMap<SpriteFake> sprites;
};

class EffectFake : public ResourceTemplate<FakePayload, RESOURCE_EFFECT> {};
class SpriteFake : public ResourceTemplate<FakePayload, RESOURCE_SPRITE_FRAME> {};

// The path is recorded before the nested references are released. Those releases can delete
// further payloads, which append their own paths after this one.
FakePayload::~FakePayload()
{
    g_deleted.push_back(path);
    ReleaseAllInMap(effects);
    ReleaseAllInMap(sprites);
}

// The path is stored before the lookup, so a payload that fails still records its deletion under
// that path. With needs_all set, the result is true only if the maps hold one entry per name. For
// example, one named effect that comes back null leaves 0 entries against 1 name, so Load returns
// false.
bool FakePayload::Load(const std::string& file_path)
{
    path = file_path;
    auto found = g_files.find(file_path);
    if (found == g_files.end() || !found->second.loads)
        return false;
    for (const std::string& name : found->second.effects)
        AcquireIntoMap(effects, name, *g_manager);
    for (const std::string& name : found->second.sprites)
        AcquireIntoMap(sprites, name, *g_manager);
    const std::size_t named = found->second.effects.size() + found->second.sprites.size();
    return !found->second.needs_all || effects.size() + sprites.size() == named;
}

class ResourceCache : public testing::Test {
protected:
    // Each test starts with no fake files, no recorded deletions and an empty manager that nested
    // loads can reach.
    ResourceCache()
    {
        g_files.clear();
        g_deleted.clear();
        manager_ = std::make_unique<ResourceManager>();
        g_manager = manager_.get();
    }
    // The manager is destroyed while g_manager still points at it. Only after that is the pointer
    // cleared.
    ~ResourceCache() override
    {
        manager_.reset();
        g_manager = nullptr;
    }

    // Registering the same path again replaces its earlier description.
    void AddFile(const std::string& path, FakeFile file = {}) { g_files[path] = std::move(file); }
    int Deletions(const std::string& path) const
    {
        return static_cast<int>(std::count(g_deleted.begin(), g_deleted.end(), path));
    }

    std::unique_ptr<ResourceManager> manager_;
};

// Both loads return the same object with two references. Its key is the base name without folder
// or extension. The entry stays cached after the first release and goes at the second, with
// exactly one payload deletion.
TEST_F(ResourceCache, SharesAFileAndDeletesItAtTheLastRelease)
{
    AddFile("Data/Sprite/Boss.xml");
    SpriteFake* first = manager_->LoadOrShare<SpriteFake>("Data/Sprite/Boss.xml");
    SpriteFake* second = manager_->LoadOrShare<SpriteFake>("Data/Sprite/Boss.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->ReferenceCount(), 2);
    EXPECT_EQ(first->Key(), ShortKey("Boss"));
    EXPECT_EQ(first->Kind(), RESOURCE_SPRITE_FRAME);

    first->Release();
    EXPECT_EQ(manager_->Find(RESOURCE_SPRITE_FRAME, "Boss"), first);
    second->Release();
    EXPECT_EQ(manager_->Find(RESOURCE_SPRITE_FRAME, "Boss"), nullptr);
    EXPECT_EQ(Deletions("Data/Sprite/Boss.xml"), 1);
}

// A key is the kind plus the first seven characters of the base name, and case matters.
// "BombCharge" and "BombChaser" both become "BombCha" and share. "Hit" as a sprite frame and "Hit"
// as an effect stay apart. A bare "Boss", or a backslash path with another extension, reaches the
// same "Boss" entry, but "boss" does not.
TEST_F(ResourceCache, KeysByKindAndTheFirstSevenCharactersOfTheBaseName)
{
    struct Case {
        const char* first;
        int first_kind;
        const char* second;
        int second_kind;
        bool shared;
    };
    const Case cases[] = {
        {"Data/Effect/BombCharge.xml", RESOURCE_EFFECT, "Data/Effect/BombChaser.xml", RESOURCE_EFFECT, true},
        {"Data/Sprite/Hit.xml", RESOURCE_SPRITE_FRAME, "Data/Effect/Hit.xml", RESOURCE_EFFECT, false},
        {"Data/Sprite/Boss.xml", RESOURCE_SPRITE_FRAME, "Boss", RESOURCE_SPRITE_FRAME, true},
        {"Data/Sprite/Boss.xml", RESOURCE_SPRITE_FRAME, "Data\\Other\\Boss.txt", RESOURCE_SPRITE_FRAME, true},
        {"Data/Sprite/Boss.xml", RESOURCE_SPRITE_FRAME, "Data/Sprite/boss.xml", RESOURCE_SPRITE_FRAME, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        // Each case gets its own manager so that no entry carries over from the previous case.
        // g_manager is restored after the last release.
        ResourceManager manager;
        g_manager = &manager;
        AddFile(c.first);
        AddFile(c.second);
        auto load = [&](const char* path, int kind) -> Resource* {
            if (kind == RESOURCE_EFFECT)
                return manager.LoadOrShare<EffectFake>(path);
            return manager.LoadOrShare<SpriteFake>(path);
        };
        // Only the two loads run while stderr is captured, so the warnings text holds just what
        // sharing printed.
        testing::internal::CaptureStderr();
        Resource* first = load(c.first, c.first_kind);
        Resource* second = load(c.second, c.second_kind);
        const std::string warnings = testing::internal::GetCapturedStderr();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first == second, c.shared);
        // The count is 2 only when the second load returned the first object instead of making a
        // new one.
        EXPECT_EQ(first->ReferenceCount(), c.shared ? 2 : 1);
        // Sharing under one key from a different file is allowed, and told on stderr.
        const bool other_file = c.shared && std::string(c.first) != c.second;
        EXPECT_EQ(warnings.find(c.second) != std::string::npos, other_file) << warnings;
        first->Release();
        second->Release();
        g_manager = manager_.get();
    }
}

// Each load of a fake payload that fails deletes it, so deletions count the reads.
TEST_F(ResourceCache, AFailedFileIsReadOnceAndAnotherFileOfItsKeyMayStillLoad)
{
    // Five requests and a backslash spelling of the path all return null, yet only one payload is
    // deleted. So the file was read once and its failure was remembered.
    AddFile("Data/Effect/Late.xml", {.loads = false});
    for (int request = 0; request < 5; ++request)
        EXPECT_EQ(manager_->LoadOrShare<EffectFake>("Data/Effect/Late.xml"), nullptr);
    EXPECT_EQ(manager_->LoadOrShare<EffectFake>("Data\\Effect\\Late.xml"), nullptr) << "the same file";
    EXPECT_EQ(manager_->Find(RESOURCE_EFFECT, "Late"), nullptr);
    EXPECT_EQ(g_deleted.size(), 1u) << "read once, and its payload deleted";

    // Making the file loadable does not help, because the remembered failure belongs to the file,
    // not to its contents.
    g_files["Data/Effect/Late.xml"].loads = true;
    EXPECT_EQ(manager_->LoadOrShare<EffectFake>("Data/Effect/Late.xml"), nullptr) << "not read again";
    // Another path with the same key "Late", and the same path asked for as a different kind, both
    // load, so the remembered failure covers only that file as that kind.
    AddFile("Data/Other/Late.xml");
    EffectFake* other = manager_->LoadOrShare<EffectFake>("Data/Other/Late.xml");
    ASSERT_NE(other, nullptr) << "another file under the same key";
    EXPECT_EQ(other->ReferenceCount(), 1);
    SpriteFake* sprite = manager_->LoadOrShare<SpriteFake>("Data/Effect/Late.xml");
    ASSERT_NE(sprite, nullptr) << "the same path as another kind";
    other->Release();
    sprite->Release();
}

// Whether a file fails there depends on how deep it was asked for, so it may load later.
TEST_F(ResourceCache, AFailureInALoadThatWentTooDeepIsNotRemembered)
{
    // The chain is five files longer than the limit. Each file names the next and has needs_all
    // set, so the null returned at the limit makes every file above it fail in turn.
    const int length = static_cast<int>(ResourceManager::kMaxLoadDepth) + 5;
    // Adding 1000000 gives each name seven digits, so every file has a key of its own.
    const auto name = [](int index) { return "Data/Effect/" + std::to_string(1000000 + index) + ".xml"; };
    for (int index = 0; index < length; ++index) {
        FakeFile file{.needs_all = true};
        if (index + 1 < length)
            file.effects.push_back(name(index + 1));
        AddFile(name(index), file);
    }
    EXPECT_EQ(manager_->LoadOrShare<EffectFake>(name(0)), nullptr) << "its chain is too deep";
    // Starting at file 10 leaves kMaxLoadDepth - 5 files in the chain, which fits. It loads even
    // though files 10 onward failed during the first attempt.
    EffectFake* shallower = manager_->LoadOrShare<EffectFake>(name(10));
    ASSERT_NE(shallower, nullptr) << "asked for nearer the top, its chain fits";
    shallower->Release();
}

TEST_F(ResourceCache, APathWithANulByteIsRefusedBeforeAnythingIsRead)
{
    // The explicit length of 21 keeps the NUL after the 12-character "Data/Effect/". The fake is
    // registered under this exact string, so zero deletions shows that no payload was even made.
    const std::string path("Data/Effect/\0Late.xml", 21);
    AddFile(path);
    EXPECT_EQ(manager_->LoadOrShare<EffectFake>(path), nullptr);
    EXPECT_EQ(Deletions(path), 0) << "no payload was made";
}

TEST_F(ResourceCache, AcquireIntoMapTakesOneReferencePerOwnerAndKeepsTheKeyOfAMissingFile)
{
    AddFile("Data/Effect/Spark.xml");
    ResourceMap<EffectFake> owner;
    // A second acquire of the same path into the same owner returns the same key and adds neither
    // an entry nor a reference, so the count stays at 1.
    const ShortKey key = AcquireIntoMap(owner, "Data/Effect/Spark.xml", *manager_);
    EXPECT_EQ(AcquireIntoMap(owner, "Data/Effect/Spark.xml", *manager_), key);
    EXPECT_EQ(owner.size(), 1u);
    EXPECT_EQ(manager_->Find(RESOURCE_EFFECT, key)->ReferenceCount(), 1);
    ASSERT_NE(FindByKey(owner, key), nullptr);
    EXPECT_EQ(FindByKey(owner, key)->path, "Data/Effect/Spark.xml");

    // A file that fails still yields its key, "Missing", but nothing is stored under that key.
    const ShortKey missing = AcquireIntoMap(owner, "Data/Effect/Missing.xml", *manager_);
    EXPECT_EQ(missing, ShortKey("Missing"));
    EXPECT_EQ(FindByKey(owner, missing), nullptr);

    // Releasing the map empties it and drops the last reference, so the manager no longer finds
    // the entry.
    ReleaseAllInMap(owner);
    EXPECT_TRUE(owner.empty());
    EXPECT_EQ(manager_->Find(RESOURCE_EFFECT, key), nullptr);
}

TEST_F(ResourceCache, AFileNamingItselfGetsNullForTheNestedRequest)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    // Self names itself directly. Ring and RingBone form a two-file cycle: Ring loads RingBone,
    // and RingBone asks for Ring while Ring is still loading.
    AddFile("Data/Effect/Self.xml", {.effects = {"Data/Effect/Self.xml"}});
    AddFile("Data/Effect/Ring.xml", {.sprites = {"Data/Sprite/RingBone.xml"}});
    AddFile("Data/Sprite/RingBone.xml", {.effects = {"Data/Effect/Ring.xml"}});

    EffectFake* self = manager_->LoadOrShare<EffectFake>("Data/Effect/Self.xml");
    ASSERT_NE(self, nullptr);
    // The nested request for Self got null, so Self's map is empty and it holds no reference to
    // itself.
    EXPECT_TRUE(self->Get()->effects.empty());
    EXPECT_EQ(self->ReferenceCount(), 1);

    EffectFake* ring = manager_->LoadOrShare<EffectFake>("Data/Effect/Ring.xml");
    ASSERT_NE(ring, nullptr);
    SpriteFake* bone = manager_->LoadOrShare<SpriteFake>("Data/Sprite/RingBone.xml");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->ReferenceCount(), 2) << "held by the ring effect and by this test";
    EXPECT_TRUE(bone->Get()->effects.empty()) << "its request for the loading ring got null";
    EXPECT_NE(ScratchDirectory::Read("Log.txt").find("Data/Effect/Self.xml"), std::string::npos);

    self->Release();
    ring->Release();
    bone->Release();
    // "RingBone" keys as "RingBon", its first seven characters.
    EXPECT_EQ(manager_->Find(RESOURCE_SPRITE_FRAME, "RingBon"), nullptr);
    Log::Open("");
}

// A chain of files that each name the next, effects naming effects or effects and sprite
// frames naming each other in turn: each file loads inside the load of the one before it.
TEST_F(ResourceCache, ChainsOfFilesLoadOnlySoDeepWithOneLogLine)
{
    // This chain is far longer than the depth limit. The test relies on file kMaxLoadDepth
    // existing but never loading.
    constexpr int kLength = 10000;
    // The format pads to seven digits, so for example index 42 gives "0000042", which is also the
    // whole key.
    const auto name = [](const char* folder, int index) {
        char text[64];
        std::snprintf(text, sizeof text, "Data/%s/%07d.xml", folder, index);
        return std::string(text);
    };
    struct Case {
        const char* what;
        bool alternate;  // effect, sprite frame, effect, ...
    };
    const Case cases[] = {{"effect after effect", false}, {"effect, sprite frame, effect", true}};
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        Log::Open("Log.txt");
        ResourceManager manager;
        g_manager = &manager;
        g_files.clear();
        // When alternating, odd indexes are sprite frames in "Sprite". Index 0 is always an
        // effect.
        const auto folder = [&c](int index) { return c.alternate && index % 2 ? "Sprite" : "Effect"; };
        for (int index = 0; index < kLength; ++index) {
            FakeFile file;
            const std::string next = name(folder(index + 1), index + 1);
            (c.alternate && index % 2 == 0 ? file.sprites : file.effects).push_back(next);
            AddFile(name(folder(index), index), file);
        }
        EffectFake* first = manager.LoadOrShare<EffectFake>(name("Effect", 0));
        ASSERT_NE(first, nullptr) << c.what;
        const auto loaded = [&](int index) {
            // The buffer holds seven digits plus the terminating NUL.
            char key[8];
            std::snprintf(key, sizeof key, "%07d", index);
            const int kind = c.alternate && index % 2 ? RESOURCE_SPRITE_FRAME : RESOURCE_EFFECT;
            return manager.Find(kind, key) != nullptr;
        };
        const int depth = static_cast<int>(ResourceManager::kMaxLoadDepth);
        // Counting the first file as depth 0, files 0 through kMaxLoadDepth - 1 load and file
        // kMaxLoadDepth is refused.
        EXPECT_TRUE(loaded(depth - 1)) << c.what << ": the deepest file that may load";
        EXPECT_FALSE(loaded(depth)) << c.what << ": the first file too deep";
        const std::string log = ScratchDirectory::Read("Log.txt");
        // There must be exactly one "more than" line, and it must name the first file that was too
        // deep.
        const std::size_t line = log.find("more than");
        ASSERT_NE(line, std::string::npos) << c.what;
        EXPECT_NE(log.find(name(folder(depth), depth), line), std::string::npos) << c.what << ": names the file\n" << log;
        EXPECT_EQ(log.find("more than", line + 1), std::string::npos) << c.what << ": one line\n" << log;

        // A later chain is another load, with its own line.
        AddFile("Data/Effect/Again.xml", {.effects = {name("Effect", kLength - 1000)}});
        EffectFake* again = manager.LoadOrShare<EffectFake>("Data/Effect/Again.xml");
        ASSERT_NE(again, nullptr);
        const std::string later = ScratchDirectory::Read("Log.txt");
        EXPECT_NE(later.find("more than", line + 1), std::string::npos) << c.what;
        again->Release();
        first->Release();
        Log::Open("");
    }
    g_manager = manager_.get();
}

TEST_F(ResourceCache, ShutdownDeletesEachPayloadOnceWhateverTheReferences)
{
    // Effect A and sprite B name each other; A also names effect C, which names itself
    // through B. The test leaks its reference to C.
    AddFile("Data/Effect/A.xml", {.effects = {"Data/Effect/C.xml"}, .sprites = {"Data/Sprite/B.xml"}});
    AddFile("Data/Sprite/B.xml", {.effects = {"Data/Effect/A.xml", "Data/Effect/C.xml"}});
    AddFile("Data/Effect/C.xml", {.sprites = {"Data/Sprite/B.xml"}});
    // Loading B loads A, which loads C. C's request for B and A's request for B get null because B
    // is still loading. B then shares the C that is already cached. After these two calls, A is
    // held only by B's payload, while B and C also carry references the test never releases.
    ASSERT_NE(manager_->LoadOrShare<SpriteFake>("Data/Sprite/B.xml"), nullptr);
    ASSERT_NE(manager_->LoadOrShare<EffectFake>("Data/Effect/C.xml"), nullptr);

    testing::internal::CaptureStderr();
    manager_.reset();
    const std::string report = testing::internal::GetCapturedStderr();
    // Each payload is deleted exactly once, even though the payloads still hold references to each
    // other.
    for (const char* path : {"Data/Effect/A.xml", "Data/Sprite/B.xml", "Data/Effect/C.xml"})
        EXPECT_EQ(Deletions(path), 1) << path;
    // Only B and C, which still carry the test's references, appear in the shutdown report. A does
    // not.
    EXPECT_NE(report.find("Data/Effect/C.xml"), std::string::npos) << report;
    EXPECT_NE(report.find("Data/Sprite/B.xml"), std::string::npos) << report;
    EXPECT_EQ(report.find("Data/Effect/A.xml"), std::string::npos) << report;
}

// Records the per-frame and device calls it gets, in order.
std::vector<std::string> g_calls;

// Load succeeds for any path, so names such as "Tex" need no entry in g_files.
struct CountingPayload {
    bool Load(const std::string&) { return true; }
};

template <int kind>
class CountingResource : public ResourceTemplate<CountingPayload, kind> {
public:
    // Each override records the call together with the resource's key text, so the call order can
    // be compared as strings.
    void Update() override { g_calls.push_back("update " + this->Key().Text()); }
    void OnDeviceLost() override { g_calls.push_back("lost " + this->Key().Text()); }
    void OnDeviceReset() override { g_calls.push_back("reset " + this->Key().Text()); }
};

// Every resource gets one call from each pass, and each pass finishes before the next begins.
// World resources come before textures here. Within a kind, "a" comes before "b" even though "b"
// was loaded first.
TEST_F(ResourceCache, VisitsKindsInOrderAndResourcesInKeyOrder)
{
    g_calls.clear();
    auto* texture = manager_->LoadOrShare<CountingResource<RESOURCE_TEXTURE>>("Tex");
    auto* world_b = manager_->LoadOrShare<CountingResource<RESOURCE_WORLD>>("b");
    auto* world_a = manager_->LoadOrShare<CountingResource<RESOURCE_WORLD>>("a");
    manager_->Update();
    manager_->OnDeviceLost();
    manager_->OnDeviceReset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"update a", "update b", "update Tex", "lost a", "lost b", "lost Tex",
                                                 "reset a", "reset b", "reset Tex"}));
    texture->Release();
    world_a->Release();
    world_b->Release();
}

}  // namespace
