/*
 * Tests XmlReader, which builds an XmlElement tree from bytes fed in one or more chunks. It also
 * tests XmlElement's case-blind lookups, root finding, deep deletion, and Load and LoadDocument on
 * files past the reader's bounds. Dump flattens a tree into one line, so each case is a single
 * string comparison, and ReadAndDump feeds the bytes at once and dumps the document's top-level
 * children. BoundedXmlFile points the log at a scratch file, so tests can count the lines Load
 * writes about oversize tags, cut-short files and files past the cost budget.
 */
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "engine/core/log.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Name[attribute=value,...](child,...), the document's children separated by commas.
std::string Dump(const XmlElement& element)
{
    // Attribute and child lists are printed only when non-empty, so a bare element dumps as its
    // name alone.
    std::string out = element.Name();
    if (!element.Attributes().empty()) {
        out += '[';
        for (std::size_t i = 0; i < element.Attributes().size(); ++i) {
            const XmlAttribute& attribute = element.Attributes()[i];
            out += (i > 0 ? "," : "") + attribute.name + "=" + attribute.value;
        }
        out += ']';
    }
    if (!element.Children().empty()) {
        out += '(';
        for (std::size_t i = 0; i < element.Children().size(); ++i)
            out += (i > 0 ? "," : "") + Dump(*element.Children()[i]);
        out += ')';
    }
    return out;
}

std::string ReadAndDump(const std::string& bytes)
{
    XmlElement document;
    XmlReader reader(document);
    // Feed is expected to return true even for the malformed cases below.
    EXPECT_TRUE(reader.Feed(bytes));
    std::string out;
    for (std::size_t i = 0; i < document.Children().size(); ++i)
        out += (i > 0 ? "," : "") + Dump(*document.Children()[i]);
    return out;
}

}  // namespace

TEST(XmlReader, BuildsTheTreeTolerantly)
{
    struct Case {
        const char* bytes;
        const char* tree;
    };
    // Duplicate attributes are both kept, in order. A '>' inside quotes does not end the tag.
    // Markup opened by "<!" runs past <a/> to the "->". A declaration becomes an element named
    // "?xml". Unclosed elements close at the end. A closing tag closes the innermost open element
    // whatever its name, and stray ones at the top are dropped. "<>" opens an element with an
    // empty name. Valueless attributes are dropped. Values may be unquoted. "/ >" does not
    // self-close. Text is discarded.
    const Case cases[] = {
        {"<System><Window Width=\"640\" Height='480'/></System>", "System(Window[Width=640,Height=480])"},
        {"<a x=\"1\" x=\"2\"/>", "a[x=1,x=2]"},
        {"<a v=\"1>2\"/>", "a[v=1>2]"},
        {"<a s='say \"hi\"' d=\"it's\"/>", "a[s=say \"hi\",d=it's]"},
        {"<a t=\"\xE8\xA1\xA8\x5C\"/>", "a[t=\xE8\xA1\xA8\x5C]"},
        {"<\xE5\x90\x8D a=\"\xE3\x81\x82\"/>", "\xE5\x90\x8D[a=\xE3\x81\x82]"},
        {"<!-- a -- b --><a/>", "a"},
        {"<!-- x > y --><b/>", "b"},
        {"<!DOCTYPE root><a/>-><b/>", "b"},
        {"<?xml version=\"1.0\"?><a/><b/>", "?xml[version=1.0],a,b"},
        {"<a><b><c/>", "a(b(c))"},
        {"<a><b></a><c/>", "a(b,c)"},
        {"</x><a/></y><b/>", "a,b"},
        {"<a></a></a><b/>", "a,b"},
        {"<><a/>", "(a)"},
        {"<a x=\"1\" flag/>", "a[x=1]"},
        {"<a flag>", "a"},
        {"<a x = \"1\"  y= 2 z =3/>", "a[x=1,y=2,z=3]"},
        {"<a x=\"\" y=''/>", "a[x=,y=]"},
        {"<a v=x/>", "a[v=x]"},
        {"<a>\r\n\thello\r\n\t<b\r\nx=\"1\"/>\r\n</a>", "a(b[x=1])"},
        {"<a/ ><b/>", "a(b)"},
        {"<a><b x=\"1", "a"},
        {"text only", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAndDump(c.bytes), c.tree) << c.bytes;
}

TEST(XmlReader, ReadsTheSameAcrossChunkBoundaries)
{
    const std::string bytes = "<!-- c --><a x='1>'><b y=\"2\"/></a>";
    // Every split from 0 to the full length, empty chunks at either end included, must give the
    // same tree. The reader therefore keeps its place inside comments, tags and quoted values
    // between Feed calls.
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed(std::string_view(bytes).substr(0, split));
        reader.Feed(std::string_view(bytes).substr(split));
        ASSERT_EQ(document.Children().size(), 1u) << split;
        EXPECT_EQ(Dump(*document.Children()[0]), "a[x=1>](b[y=2])") << split;
    }
}

// Whatever the bytes hold, they are cut short exactly when they stop inside a tag, a comment
// or an element that was opened and never closed.
TEST(XmlReader, TellsBytesCutShortFromWholeOnes)
{
    struct Case {
        const char* bytes;
        bool cut_short;
    };
    // The stray top-level closing tags in the seventh case do not count against it, while
    // "<a><b></a>" leaves a open because </a> closes only b.
    const Case cases[] = {
        {"", false},
        {"text only", false},
        {"<a/>", false},
        {"<a><b x=\"1\"/></a>\n", false},
        {"<?xml version=\"1.0\"?><a></a>", false},
        {"<!-- a comment --><a/>", false},
        {"</x><a/></y>", false},
        {"<a><b></x></y>", false},  // a closing tag closes the innermost element whatever its name
        {"<a><b></a>", true},
        {"<a>", true},
        {"<a><b/>", true},
        {"<a/><b", true},
        {"<a x=\"1>\"/", true},
        {"<a x='>", true},
        {"<", true},
        {"<?xml version=\"1.0\"", true},
        {"<a/><!-- never ends -", true},
        {"<a/ >", true},  // "/ >" does not close the element
    };
    for (const Case& c : cases) {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed(c.bytes);
        EXPECT_EQ(reader.EndsCutShort(), c.cut_short) << c.bytes;
    }
}

TEST(XmlElement, LooksUpNamesIgnoringCase)
{
    XmlElement document;
    // Two attributes differ only in case; the first one, 0.5, is the one found.
    XmlReader(document).Feed("<System Volume=\"0.5\" volume=\"0.9\" Empty=\"\"/><Key/><key Id=\"2\"/><KEY Id=\"3\"/>");
    const XmlElement* system = document.FindChild("system");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(*system->Attribute("VOLUME"), "0.5");
    EXPECT_EQ(system->AttributeOr("volume", "1"), "0.5");
    // An empty value is returned as is, not replaced by the default.
    EXPECT_EQ(system->AttributeOr("Empty", "1"), "");
    EXPECT_EQ(system->AttributeOr("Missing", "1"), "1");
    EXPECT_EQ(system->Attribute("Missing"), nullptr);

    std::string ids;
    // FindChild with a previous child resumes after it, visiting Key, key and KEY. The first has
    // no Id, so the ids read "-23".
    for (const XmlElement* key = document.FindChild("Key"); key; key = document.FindChild("Key", key))
        ids += key->AttributeOr("Id", "-");
    EXPECT_EQ(ids, "-23");

    XmlElement stranger;
    // A child of no element here yields null rather than restarting the search.
    EXPECT_EQ(document.FindChild("Key", &stranger), nullptr);
    EXPECT_EQ(document.FindChild("Nothing"), nullptr);
}

TEST(XmlElement, TheRootIsTheFirstElementThatIsNoDeclaration)
{
    struct Case {
        const char* text;
        const char* root;  // null: none
    };
    // Comments are no elements, and "?" declarations are skipped. The empty-named element from
    // "<>" still counts as the root.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><!-- c --><EffectFile><A/></EffectFile><Other/>", "EffectFile"},
        {"<Root/>", "Root"},
        {"<?xml?><?more?>", nullptr},
        {"", nullptr},
        {"<?xml?><>", ""},
    };
    for (const Case& c : cases) {
        XmlElement document;
        XmlReader(document).Feed(c.text);
        const XmlElement* root = document.RootElement();
        if (c.root == nullptr) {
            EXPECT_EQ(root, nullptr) << c.text;
        } else {
            ASSERT_NE(root, nullptr) << c.text;
            EXPECT_EQ(root->Name(), c.root) << c.text;
        }
    }
}

TEST(XmlElement, AWalkOverChildrenOfANameComparesEachChildOnce)
{
    // The walk is measured in children compared, not by the clock: rescanning from the first
    // child at each step would compare some 3 x 10^8 here, one pass 30,000.
    constexpr int kCount = 30000;
    XmlElement document;
    std::vector<const XmlElement*> letters;
    for (int i = 0; i < kCount; ++i) {
        XmlElement* child = document.AddChild(std::make_unique<XmlElement>(i % 3 == 2 ? "Width" : "Letter"));
        if (i % 3 != 2)
            letters.push_back(child);
    }
    std::vector<const XmlElement*> walked;
    // The counter is static and cumulative, so only the difference from before counts.
    const std::uint64_t before = XmlElement::ChildrenCompared();
    for (const XmlElement* letter = document.FindChild("Letter"); letter; letter = document.FindChild("Letter", letter)) {
        walked.push_back(letter);
        // Checked at every step, so a rescan fails at the first step that goes over budget, not
        // only at the end.
        ASSERT_LE(XmlElement::ChildrenCompared() - before, static_cast<std::uint64_t>(kCount))
            << "after " << walked.size() << " of " << letters.size() << " children of the name";
    }
    EXPECT_TRUE(walked == letters) << walked.size() << " of " << letters.size();
    EXPECT_EQ(XmlElement::ChildrenCompared() - before, static_cast<std::uint64_t>(kCount));

    XmlElement other;
    other.AddChild(std::make_unique<XmlElement>("Letter"));
    // The other element's child sits at the same index as the document's first Letter, so the
    // lookup must check which element the child belongs to, not only its position.
    EXPECT_EQ(document.FindChild("Letter", other.Children()[0].get()), nullptr)
        << "a child of another element at the same position";
}

TEST(XmlElement, DeletesDeepTreesWithoutRecursion)
{
    XmlElement document;
    XmlReader reader(document);
    std::string deep;
    // 200,000 unclosed tags nest each element inside the last, far deeper than a stack could take
    // with one frame per level.
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    reader.Feed(deep);
    document.DeleteChildren();
    EXPECT_TRUE(document.Children().empty());
}

namespace {

// A file read through the reader's bounds, with the log in a scratch folder.
class BoundedXmlFile : public testing::Test {
protected:
    // Each test logs into its own scratch folder, and the destructor opens the log with an empty
    // path.
    BoundedXmlFile() { Log::Open((folder_.Path() / "Log.txt").string()); }
    ~BoundedXmlFile() override { Log::Open(""); }

    std::string Path() const { return (folder_.Path() / "Hostile.xml").string(); }
    std::string LogText() const { return ReadFile(folder_.Path() / "Log.txt"); }
    int LogLinesWith(const std::string& words) const
    {
        int count = 0;
        const std::string log = LogText();
        // The search resumes one byte past each match, so every occurrence is counted, overlapping
        // ones too.
        for (std::size_t at = log.find(words); at != std::string::npos; at = log.find(words, at + 1))
            ++count;
        return count;
    }

    TemporaryFolder folder_;
};

// One huge attribute does not take the rest of the file with it: the elements around it,
// and inside it, read as written.
TEST_F(BoundedXmlFile, ATagTooLongIsAnEmptyElementInItsPlace)
{
    // An attribute of kMaxTagBytes alone makes each of the two tags longer than the limit.
    const std::string huge(XmlReader::kMaxTagBytes, 'x');
    WriteFile(Path(), "<?xml version=\"1.0\"?><Stage><Enemy Frame=\"1\" Text=\"" + huge +
                          "\" ><Inside Frame=\"2\" /></Enemy><Enemy Frame=\"3\" Text=\"" + huge +
                          "/>\" /><Enemy Frame=\"4\" /></Stage><Score Base=\"5\" />");
    XmlElement document;
    ASSERT_TRUE(document.Load(Path()));
    const XmlElement* stage = document.FindChild("Stage");
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->Children().size(), 3u);
    const XmlElement& cut = *stage->Children()[0];
    EXPECT_EQ(cut.Name(), "");
    EXPECT_TRUE(cut.Attributes().empty());
    ASSERT_EQ(cut.Children().size(), 1u) << "what it holds stays inside it";
    EXPECT_EQ(cut.Children()[0]->AttributeOr("Frame", ""), "2");
    EXPECT_TRUE(stage->Children()[1]->Children().empty()) << "a cut tag that closes itself stays closed";
    EXPECT_EQ(stage->Children()[2]->AttributeOr("Frame", ""), "4");
    ASSERT_NE(document.FindChild("Score"), nullptr);
    EXPECT_EQ(document.FindChild("Score")->AttributeOr("Base", ""), "5");
    // Two tags are cut, but the file is named in one line.
    EXPECT_EQ(LogLinesWith("\"" + Path() + "\": a tag longer than"), 1) << LogText();
}

// A data file cut short keeps what came before the cut, and Load names it in one line;
// LoadDocument tells the cut apart and leaves the line to its caller.
TEST_F(BoundedXmlFile, AFileCutShortIsReadUpToTheCutAndNamedOnce)
{
    const std::string whole = "<Stage><Enemy Frame=\"1\" /><Enemy Frame=\"2\" /></Stage>";
    // The cut falls three bytes into the second Frame, ending the text at "<Enemy Fra".
    const std::string cut = whole.substr(0, whole.find("Frame=\"2") + 3);
    const std::string line = "\"" + Path() + "\" ends inside a tag, a comment or an open element: it is cut short";

    WriteFile(Path(), whole);
    XmlElement document;
    // LoadDocument reports kWhole, kCutShort or kUnreadable and writes no log line. Load writes
    // the line itself.
    EXPECT_EQ(document.LoadDocument(Path()), XmlLoad::kWhole);
    ASSERT_TRUE(document.Load(Path()));
    EXPECT_EQ(LogText(), "") << "a whole file is not named";

    WriteFile(Path(), cut);
    EXPECT_EQ(document.LoadDocument(Path()), XmlLoad::kCutShort);
    EXPECT_EQ(LogText(), "") << "LoadDocument leaves the line to its caller";
    ASSERT_TRUE(document.Load(Path()));
    EXPECT_EQ(LogLinesWith(line), 1) << LogText();
    const XmlElement* stage = document.FindChild("Stage");
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->Children().size(), 1u) << "the element cut inside its tag is not made";
    EXPECT_EQ(stage->Children()[0]->AttributeOr("Frame", ""), "1");

    EXPECT_EQ(document.LoadDocument((folder_.Path() / "Missing.xml").string()), XmlLoad::kUnreadable);
}

// A file whose rest was dropped for its cost is named for that alone, though its root is
// never closed.
TEST_F(BoundedXmlFile, AFileDroppedForItsCostIsNotAlsoCutShort)
{
    // With the root, kMaxCost empty elements cost one more than the budget, so the closing </Root>
    // is never reached.
    std::string text = "<Root>";
    for (std::size_t i = 0; i < XmlReader::kMaxCost; ++i)
        text += "<a/>";
    WriteFile(Path(), text + "</Root>");
    XmlElement document;
    // The dropped rest leaves the root open, yet the file counts as whole; only the cost line is
    // written.
    EXPECT_EQ(document.LoadDocument(Path()), XmlLoad::kWhole);
    EXPECT_EQ(LogLinesWith("holds more than a file may"), 1) << LogText();
}

// A file of tiny elements costs what it makes: past the budget the rest is dropped.
TEST_F(BoundedXmlFile, AFileThatCostsMoreThanItMayKeepsWhatFitsAndDropsTheRest)
{
    struct Case {
        const char* what;
        const char* element;
        std::size_t cost;  // of one element
    };
    const Case cases[] = {
        {"empty elements", "<a/>", 1},
        {"elements with nine attributes", "<a b=1 c=2 d=3 e=4 f=5 g=6 h=7 i=8 j=9/>", 10},
    };
    for (const Case& c : cases) {
        // An element costs one plus its attributes, as the nine-attribute case shows: kMaxCost/10
        // of them fit. The 1000 extra elements and Last must all be dropped.
        const std::size_t fits = XmlReader::kMaxCost / c.cost;
        std::string text;
        for (std::size_t i = 0; i < fits + 1000; ++i)
            text += c.element;
        text += "<Last/>";
        WriteFile(Path(), text);
        Log::Open((folder_.Path() / "Log.txt").string());
        XmlElement document;
        ASSERT_TRUE(document.Load(Path())) << c.what;
        EXPECT_EQ(document.Children().size(), fits) << c.what;
        EXPECT_EQ(document.FindChild("Last"), nullptr) << c.what;
        EXPECT_EQ(LogLinesWith("\"" + Path() + "\" holds more than a file may"), 1) << c.what << "\n" << LogText();
    }
}

}  // namespace
