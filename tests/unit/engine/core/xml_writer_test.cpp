/*
 * Tests WriteXmlText's layout and line breaking, round trips through XmlReader, and writing a deep
 * tree on a small stack. It also covers Save and Load on real files, including failed writes,
 * stale temporary files and a file size limit, plus the platform sync helpers and
 * WriteAllAndClose. Add and DumpTree are shared helpers; DumpTree prints full brackets for every
 * element, so two trees dump alike only when names, attributes, order and nesting all match.
 */
#include "engine/core/rand.h"
#include "engine/core/safe_file_write.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "engine/core/xml_writer.h"
#include "platform/file_sync.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pthread.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

XmlElement* Add(XmlElement& parent, const char* name)
{
    // The parent takes ownership, and the returned pointer is the child it now holds.
    return parent.AddChild(std::make_unique<XmlElement>(name));
}

// Name[attribute=value,...](child,...)
std::string DumpTree(const XmlElement& element)
{
    // The brackets are written even when empty, so a missing child or attribute always changes the
    // dump.
    std::string out = element.Name() + "[";
    for (const XmlAttribute& attribute : element.Attributes())
        out += attribute.name + "=" + attribute.value + ";";
    out += "](";
    for (const auto& child : element.Children())
        out += DumpTree(*child);
    return out + ")";
}

}  // namespace

TEST(XmlWriter, WritesTabIndentedTagsWithSpacedAttributes)
{
    XmlElement document;
    XmlElement* config = Add(document, "Config");
    XmlElement* volume = Add(*config, "Volume");
    volume->AddAttribute("Music", "0.700000");
    volume->AddAttribute("Sound", "1.000000");
    Add(*config, "Empty");
    XmlElement* list = Add(*config, "List");
    Add(*list, "Item")->AddAttribute("Id", "1");
    Add(document, "Second");
    // One tab per depth, attributes as name = "value", and " />" for an element without children.
    // Every line, the last included, ends in a newline.
    EXPECT_EQ(WriteXmlText(document),
        "<Config>\n"
        "\t<Volume Music = \"0.700000\" Sound = \"1.000000\" />\n"
        "\t<Empty />\n"
        "\t<List>\n"
        "\t\t<Item Id = \"1\" />\n"
        "\t</List>\n"
        "</Config>\n"
        "<Second />\n");
}

TEST(XmlWriter, BreaksTheTagOnceNamesAndValuesReach80Bytes)
{
    XmlElement document;
    XmlElement* root = Add(document, "Root");
    XmlElement* line = Add(*root, "Line");
    // The count per attribute is name length plus value length: 1+39 = 40, then 1+38 gives 79, and
    // c's 1+0 reaches 80.
    line->AddAttribute("a", std::string(39, 'x'));  // 40 counted
    line->AddAttribute("b", std::string(38, 'y'));  // 79 counted: no break
    line->AddAttribute("c", "");                    // 80 counted: break after it
    line->AddAttribute("d", "z");                   // count restarted
    XmlElement* parent = Add(*root, "Parent");
    parent->AddAttribute(std::string(40, 'n'), std::string(40, 'v'));
    Add(*parent, "Child");
    // The continuation line takes two more tabs than the tag and a space. For Parent, 40+40
    // reaches 80, so its '>' goes alone onto the next line.
    EXPECT_EQ(WriteXmlText(document),
        "<Root>\n"
        "\t<Line a = \"" + std::string(39, 'x') + "\" b = \"" + std::string(38, 'y') + "\" c = \"\"\n"
        "\t\t d = \"z\" />\n"
        "\t<Parent " + std::string(40, 'n') + " = \"" + std::string(40, 'v') + "\"\n"
        "\t\t>\n"
        "\t\t<Child />\n"
        "\t</Parent>\n"
        "</Root>\n");
}

TEST(XmlWriter, RandomTreesReadBackUnchanged)
{
    Tov::XORRand rand;
    auto pick = [&rand](const std::string& from, int length) {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += from[rand.Next() % from.size()];
        return text;
    };
    const std::string name_bytes = "ABCdefXYZ_0123456789";
    // The values hold quotes, angle brackets, '=', '/', a tab and a backslash, so the writer must
    // quote them in a form the reader gives back byte for byte.
    const std::string value_bytes = "abc XYZ 0.5,-1 <>/='!?\t\xE3\x81\x82\\";
    for (int round = 0; round < 50; ++round) {
        XmlElement document;
        std::vector<XmlElement*> elements = {&document};
        for (int i = 0; i < 30; ++i) {
            // Parents are drawn from every element made so far, so depth and fan-out vary from
            // round to round.
            XmlElement* parent = elements[rand.Next() % elements.size()];
            // The "N" prefix keeps every name non-empty even when zero letters are drawn.
            XmlElement* element = Add(*parent, ("N" + pick(name_bytes, static_cast<int>(rand.Next() % 6))).c_str());
            for (int a = static_cast<int>(rand.Next() % 5); a > 0; --a)
                element->AddAttribute("a" + pick(name_bytes, 3), pick(value_bytes, static_cast<int>(rand.Next() % 40)));
            elements.push_back(element);
        }
        XmlElement read;
        XmlReader(read).Feed(WriteXmlText(document));
        ASSERT_EQ(DumpTree(read), DumpTree(document)) << WriteXmlText(document);
    }
}

// Runs work on a thread of a small stack, so that recursion as deep as a hostile file can
// nest overflows it here.
void RunOnASmallStack(void* (*work)(void*), void* argument)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // 128 KiB is the stack in which deep recursion must overflow.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 128 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, work, argument), 0);
    // The join waits for the work to finish before its result is read.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(XmlWriter, WritesADeepTreeWithoutRecursion)
{
    constexpr int kDepth = 4000;
    XmlElement document;
    XmlReader reader(document);
    std::string expected;
    for (int depth = 0; depth < kDepth; ++depth) {
        reader.Feed("<a>");
        // Line d has d tabs. The innermost element is the only one written self-closed.
        expected += std::string(static_cast<std::size_t>(depth), '\t') + (depth + 1 < kDepth ? "<a>\n" : "<a />\n");
    }
    // The closing tags run from depth kDepth-2 out to 0, since the innermost needs none.
    for (int depth = kDepth - 2; depth >= 0; --depth)
        expected += std::string(static_cast<std::size_t>(depth), '\t') + "</a>\n";

    struct Work {
        const XmlElement* document;
        std::string text;
    } work{&document, ""};
    RunOnASmallStack(
        [](void* argument) -> void* {
            auto* w = static_cast<Work*>(argument);
            w->text = WriteXmlText(*w->document);
            return nullptr;
        },
        &work);
    EXPECT_TRUE(work.text == expected) << "written " << work.text.size() << " bytes, expected " << expected.size();
}

TEST(XmlElement, SaveThenLoadGivesTheSameTreeAndBytes)
{
    TemporaryFolder folder;
    XmlElement document;
    XmlElement* save = Add(document, "SaveData");
    Add(*save, "Record")->AddAttribute("Score", "123");
    const fs::path path = folder / "SaveData.xml";
    ASSERT_TRUE(document.Save(path.string()));
    // The file holds exactly WriteXmlText's bytes, and no temporary file is left behind.
    EXPECT_EQ(ReadFile(path), WriteXmlText(document));
    EXPECT_FALSE(fs::exists(folder / "SaveData.xml.tmp"));

    XmlElement loaded;
    Add(loaded, "Stale");
    // Load replaces what the document held, so Stale is gone.
    ASSERT_TRUE(loaded.Load(path.string()));
    EXPECT_EQ(DumpTree(loaded), DumpTree(document));
}

TEST(XmlElement, LoadOfAMissingFileFailsAndEmptiesTheDocument)
{
    TemporaryFolder folder;
    XmlElement document;
    Add(document, "Stale");
    EXPECT_FALSE(document.Load((folder / "missing.xml").string()));
    // A failed Load still empties the document.
    EXPECT_TRUE(document.Children().empty());
}

TEST(XmlElement, LoadOfAFolderOrAPathWithANulByteFails)
{
    TemporaryFolder folder;
    WriteFile(folder / "Config.xml", "<Config />");
    fs::create_directory(folder / "Folder.xml");
    // Cut at the NUL byte, this path would name Config.xml, which exists, so Load must reject the
    // whole string rather than read that file.
    const std::string with_nul = (folder / "Config.xml").string() + std::string(1, '\0') + ".bak";
    for (const std::string& path : {(folder / "Folder.xml").string(), with_nul}) {
        XmlElement document;
        Add(document, "Stale");
        EXPECT_FALSE(document.Load(path)) << path;
        EXPECT_TRUE(document.Children().empty()) << path;
    }
}

TEST(XmlElement, SaveThatCannotWriteFailsAndKeepsTheOldFile)
{
    TemporaryFolder folder;
    XmlElement document;
    Add(document, "New");

    EXPECT_FALSE(document.Save((folder / "no_such_folder/Config.xml").string()));

    const fs::path config = folder / "Config.xml";
    WriteFile(config, "<Old />\n");
    // With the temporary path taken by a folder, Save must fail before touching the old file.
    fs::create_directory(folder / "Config.xml.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(document.Save(config.string()));
    EXPECT_EQ(ReadFile(config), "<Old />\n");

    fs::create_directory(folder / "Folder.xml");
    // A folder in the target's place must fail the save and stay a folder.
    EXPECT_FALSE(document.Save((folder / "Folder.xml").string()));
    EXPECT_TRUE(fs::is_directory(folder / "Folder.xml"));
}

TEST(XmlElement, SaveReplacesAStaleTemporaryFile)
{
    TemporaryFolder folder;
    const fs::path config = folder / "Config.xml";
    // The leftover is longer than the new text, so a save that wrote over it without truncating
    // would leave its tail behind.
    WriteFile(folder / "Config.xml.tmp", "left from a crash, longer than the new text");
    XmlElement document;
    Add(document, "New");
    ASSERT_TRUE(document.Save(config.string()));
    EXPECT_EQ(ReadFile(config), "<New />\n");
}

TEST(XmlElement, SaveToAFullDiskFailsAndLeavesNoTemporaryFile)
{
    TemporaryFolder folder;
    const fs::path config = folder / "Config.xml";
    XmlElement document;
    XmlElement* root = Add(document, "Config");
    for (int i = 0; i < 2000; ++i)
        Add(*root, "Key")->AddAttribute("Value", "1234567890");
    // The lambda returns true when Save fails. 2000 keys of about thirty bytes each far exceed the
    // 4096-byte limit.
    EXPECT_TRUE(RunWithFileSizeLimit(4096, [&] { return !document.Save(config.string()); }) == 1)
        << "a save past the file size limit was reported as saved";
    EXPECT_FALSE(fs::exists(config));
    EXPECT_FALSE(fs::exists(folder / "Config.xml.tmp"));
}

TEST(FileSync, ReportsWhatCannotBeSyncedToTheDisk)
{
    TemporaryFolder folder;
    std::FILE* file = std::fopen((folder / "file.txt").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("abc", file);
    EXPECT_TRUE(platform::SyncFileToDisk(file)) << "a plain file";
    std::fclose(file);
    EXPECT_EQ(ReadFile(folder / "file.txt"), "abc");

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The write end of the pipe is wrapped; fclose below closes it, and close frees the read end.
    std::FILE* pipe_stream = fdopen(ends[1], "wb");
    ASSERT_NE(pipe_stream, nullptr);
    EXPECT_FALSE(platform::SyncFileToDisk(pipe_stream)) << "a pipe has no disk behind it";
    std::fclose(pipe_stream);
    close(ends[0]);

    EXPECT_TRUE(platform::SyncFolderToDisk(folder.Path().string())) << "a folder";
    // An empty path stands for the working folder.
    EXPECT_TRUE(platform::SyncFolderToDisk("")) << "the working folder";
    EXPECT_FALSE(platform::SyncFolderToDisk((folder / "missing").string())) << "no folder";
    EXPECT_FALSE(platform::SyncFolderToDisk((folder / "file.txt").string())) << "a file is no folder";
}

TEST(WriteAllAndClose, ReportsAStreamThatRefusesWrites)
{
    TemporaryFolder folder;
    WriteFile(folder / "read_only.txt", "kept");
    std::FILE* read_only = std::fopen((folder / "read_only.txt").c_str(), "rb");
    ASSERT_NE(read_only, nullptr);
    // The stream is open for reading only, so the write fails and the file keeps its text. Neither
    // stream is closed after the call.
    EXPECT_FALSE(WriteAllAndClose(read_only, "x"));
    EXPECT_EQ(ReadFile(folder / "read_only.txt"), "kept");

    std::FILE* written = std::fopen((folder / "written.txt").c_str(), "wb");
    ASSERT_NE(written, nullptr);
    EXPECT_TRUE(WriteAllAndClose(written, "abc"));
    EXPECT_EQ(ReadFile(folder / "written.txt"), "abc");
}
