/*
 * Checks the XML loading helpers built on TinyXML. Files are found through the scratch file
 * system's resource manager, and raw text is parsed directly. Every failure leaves the document
 * empty and logs one error line of the form "Malformed XML in <name>: <reason> (line, column)".
 * xmlFileFault returns the same reason instead of only logging it. A guard page shows that text
 * ending inside a UTF-8 character is refused without reading past its end. Texts nested deeper
 * than kMaxElementDepth are refused before parsing, and the tests also cover helpers that count
 * and index child elements and that read integer and flag attributes.
 */
#include "data/xml_data.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_file_system.h"
#include "support/unreadable_files.h"

namespace vantrel::data {
namespace {

class XmlDataTest : public test::ScratchFileSystemTest {
  protected:
    // As the interface toolkit reads its files: as UTF-8 whatever they declare.
    static bool loadUtf8(const std::shared_ptr<engine::Resource>& resource,
                         TiXmlDocument& document) {
        // xmlFileFault gives no value for a sound file, so its absence means the load succeeded.
        return !xmlFileFault(resource, document, TIXML_ENCODING_UTF8);
    }

    std::shared_ptr<engine::Resource> dataFile(const std::string& name,
                                               const std::string& contents) {
        // The file is written before the file system starts, and it is fetched by name after that.
        writeDataFile(name, contents);
        if (manager_ == nullptr) {
            // The file system is started on the first call only; later calls reuse it and still
            // find files written after it started.
            startFileSystem();
        }
        return manager_->getResource(name);
    }
};

TEST_F(XmlDataTest, LoadsTheFileFoundThroughTheSearchPath) {
    writeDataFile("fr/config/levels.xml",
                  "<levels><level filename='a.lvl' partime='90'/></levels>");
    // The language folder makes "config/levels.xml" resolve to the copy under fr/.
    startFileSystem().setLanguageFolder("fr");
    TiXmlDocument document;
    ASSERT_TRUE(loadXmlDocument(manager_->getResource("config/levels.xml"), document));
    const TiXmlElement* level = document.RootElement()->FirstChildElement("level");
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->Attribute("filename"), "a.lvl");
}

TEST_F(XmlDataTest, Utf8TextAndWindowsLineEnds) {
    TiXmlDocument document;
    ASSERT_TRUE(loadUtf8(
        dataFile("ui/textlist.xml", "<texts>\r\n<t id='1'>Données\r\nété</t>\r\n</texts>\r\n"),
        document));
    // The CRLF inside the text is condensed into a single space, so "Données\r\nété" reads as
    // "Données été".
    EXPECT_STREQ(document.RootElement()->FirstChildElement("t")->GetText(), "Données été");

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadUtf8(dataFile("crlf.xml", "<a>\r\n<b>\r\n</c>\r\n</a>"), document));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("(line 3, column"), std::string::npos);
}

TEST_F(XmlDataTest, CountsAndIndexesOnlyElementChildren) {
    TiXmlDocument document;
    ASSERT_TRUE(loadXmlDocument(
        dataFile("a.xml", "<root><a/>text between<!-- note --><b><c/></b></root>"), document));
    // Only a and b count; the text and the comment between them do not.
    EXPECT_EQ(countChildElements(document.RootElement()), 2);
    EXPECT_EQ(countChildElements(document.RootElement()->FirstChildElement("a")), 0);
    // A document counts its root, its only element child.
    EXPECT_EQ(countChildElements(&document), 1);
    EXPECT_EQ(countChildElements(nullptr), 0);

    // Counted from 1 in file order, past text and comments; nothing outside the range.
    const TiXmlElement* root = document.RootElement();
    EXPECT_STREQ(nthChildElement(root, 1)->Value(), "a");
    EXPECT_STREQ(nthChildElement(root, 2)->Value(), "b");
    // Indexes start at 1, so 0, negative numbers and anything past the last element give null.
    for (const int outside : {0, -1, 3}) {
        EXPECT_EQ(nthChildElement(root, outside), nullptr) << outside;
    }
    EXPECT_EQ(nthChildElement(nullptr, 1), nullptr);
}

TEST_F(XmlDataTest, MalformedDocumentsFailWithAClearError) {
    // Expected reasons for each text. The cases built with an explicit length keep their embedded
    // zero byte, so the parser sees the text end early, partway through an element.
    const std::pair<std::string, std::string> cases[] = {
        {"", "document empty"},
        {"  \n ", "document empty"},
        {"<", "no root element"},
        {"<?xml version='1.0'?>", "no root element"},
        {"<!-- only a comment -->", "no root element"},
        {"<root><a></root>", "line 1, column"},
        {"<root>\n<a x='1></root>", "line 2, column"},
        {"<root>\n<a>", "line"},
        {std::string("<root>\0</root>", 14), "line"},
        {std::string("<root a='1'  \0 />", 17), "line"},
        {"\xFF\xFE<\0r\0/\0>\0", "document empty"},
        {"<a>\xC3</a>", "line"},
    };
    // Started once; bad.xml is rewritten for every case and fetched afresh by name.
    startFileSystem();
    for (const auto& [contents, reason] : cases) {
        writeDataFile("bad.xml", contents);
        TiXmlDocument document;
        ::testing::internal::CaptureStderr();
        const bool loaded = loadUtf8(manager_->getResource("bad.xml"), document);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded) << contents;
        // A failed load leaves no nodes in the document.
        EXPECT_EQ(document.FirstChild(), nullptr) << contents;
        EXPECT_NE(log.find("[ERROR - "), std::string::npos) << log;
        EXPECT_NE(log.find("Malformed XML in bad.xml: "), std::string::npos) << log;
        EXPECT_NE(log.find(reason), std::string::npos) << log;
    }
}

TEST_F(XmlDataTest, MissingOrUnreadableFileFailsWithAClearError) {
    startFileSystem();
    TiXmlDocument document;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadXmlDocument(manager_->getResource("missing.xml"), document));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("resource was not found"),
              std::string::npos);

    // A folder under a file's name counts as a missing resource, not as a read error.
    std::filesystem::create_directories(dataFolder_ / "folder.xml");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadXmlDocument(manager_->getResource("folder.xml"), document));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("resource was not found"),
              std::string::npos);
}

// The reason follows the file's name in a line: a file missing (or a folder at its name), one
// that cannot be read and one that is not XML each say so; a sound one gives none.
TEST_F(XmlDataTest, TheLoaderSaysWhyAFileGivesNoDocument) {
    writeDataFile("locked.xml", "<a/>");
    writeDataFile("cut.xml", "<levels>\n<level filename='a.level'");
    writeDataFile("sound.xml", "<a><b/></a>");
    std::filesystem::create_directories(dataFolder_ / "folder.xml");
    startFileSystem();
    const struct {
        const char* file;
        std::optional<std::string> fault;
    } cases[] = {
        {"missing.xml", "is missing"},
        {"folder.xml", "is missing"},
        {"locked.xml", "cannot be read"},
        {"cut.xml", "is malformed: Error parsing Element. (line 2, column 8)"},
        {"sound.xml", std::nullopt},
    };
    // Taken after startFileSystem, so locked.xml is present yet cannot be read.
    const test::UnreadableFiles locked({dataFolder_ / "locked.xml"});
    for (const auto& c : cases) {
        TiXmlDocument document;
        ::testing::internal::CaptureStderr();
        const std::optional<XmlFileFault> fault =
            xmlFileFault(manager_->getResource(c.file), document, TIXML_DEFAULT_ENCODING);
        // Only the reason is compared; a sound file must give no fault at all.
        EXPECT_EQ(fault ? std::optional(fault->reason) : std::nullopt, c.fault) << c.file;
        ::testing::internal::GetCapturedStderr();
        // A root element exists exactly when there is no fault.
        EXPECT_EQ(document.RootElement() != nullptr, !c.fault) << c.file;
    }
}

// Text whose terminating zero is the last readable byte: the page after it cannot be read, so
// any read past the end faults.
class TextBeforeUnreadablePage {
  public:
    // Maps two pages and makes the second one inaccessible, so any read past the last byte of the
    // first page faults at once.
    TextBeforeUnreadablePage() {
        void* block = mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(block, MAP_FAILED);
        block_ = static_cast<char*>(block);
        EXPECT_EQ(mprotect(block_ + pageSize_, pageSize_, PROT_NONE), 0);
    }
    ~TextBeforeUnreadablePage() { munmap(block_, 2 * pageSize_); }
    TextBeforeUnreadablePage(const TextBeforeUnreadablePage&) = delete;
    TextBeforeUnreadablePage& operator=(const TextBeforeUnreadablePage&) = delete;

    const char* place(const std::string& text) {
        // The text is placed so that its terminating zero is the last byte of the readable page;
        // for example, a 5-character text on a 4096-byte page starts at offset 4090 and its zero
        // sits at 4095. The text must be shorter than a page.
        char* start = block_ + pageSize_ - text.size() - 1;
        std::memcpy(start, text.c_str(), text.size() + 1);
        return start;
    }

  private:
    const std::size_t pageSize_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    char* block_ = nullptr;
};

const std::string utf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string byteOrderMark = "\xEF\xBB\xBF";

TEST(XmlTextTest, ACutMultiByteCharacterAtTheEndIsAClearError) {
    // Each text stops after only part of a multi-byte UTF-8 character, cut in element text, an
    // attribute, a comment, an entity, CDATA or the byte order mark; the last case puts a zero
    // right after the lead byte.
    const std::string cases[] = {
        utf8Declaration + "<fonts>\xE2",
        utf8Declaration + "<fonts>\xE2\x82",
        utf8Declaration + "<fonts><font family='\xF0\x9F\x98",
        utf8Declaration + "<fonts><!-- \xC3",
        byteOrderMark + "<a>&\xE2",
        byteOrderMark + "<a><![CDATA[\xF4",
        byteOrderMark + "\xEF",
        "<a>\xE2",
        std::string("<a>\xC3\0</a>", 7),
    };
    TextBeforeUnreadablePage page;
    for (const std::string& text : cases) {
        // Both encodings must refuse the text, so neither one reads ahead for missing continuation
        // bytes.
        for (const TiXmlEncoding encoding : {TIXML_DEFAULT_ENCODING, TIXML_ENCODING_UTF8}) {
            TiXmlDocument document;
            ::testing::internal::CaptureStderr();
            EXPECT_FALSE(parseXmlText(page.place(text), "fonts/fonts.xml", document, encoding));
            const std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find("Malformed XML in fonts/fonts.xml: the text ends inside a "
                               "multi-byte character"),
                      std::string::npos)
                << log;
            EXPECT_EQ(document.FirstChild(), nullptr);
        }
    }
}

// Whole characters right before the terminating zero parse without error, so the check only
// refuses characters that are actually cut.
TEST(XmlTextTest, WholeCharactersAtTheEndStillParse) {
    TextBeforeUnreadablePage page;
    for (const std::string& text :
         {utf8Declaration + "<a>\xC3\xA9t\xC3\xA9 \xE2\x82\xAC</a>", byteOrderMark + "<a/>",
          std::string("<a>\xF0\x9F\x98\x80</a>")}) {
        TiXmlDocument document;
        ASSERT_TRUE(parseXmlText(page.place(text), "a.xml", document, TIXML_DEFAULT_ENCODING))
            << text;
        EXPECT_STREQ(document.RootElement()->Value(), "a");
    }
}

// Every ending of up to three bytes, in every kind of place a document can end, read against
// an unreadable page: the parser never reads past the text, whatever it makes of it.
TEST(XmlTextTest, NoEndingReadsPastTheText) {
    // Prefixes that leave the parser inside different constructs: text, an attribute value, a
    // comment, a character reference, CDATA, a closing tag, a tag's attributes and a declaration.
    const std::string places[] = {
        utf8Declaration + "<a>",
        byteOrderMark + "<a b=\"",
        byteOrderMark + "<a><!--",
        byteOrderMark + "<a>&#x",
        byteOrderMark + "<![CDATA[",
        byteOrderMark + "<a></",
        byteOrderMark + "<a ",
        byteOrderMark + "<?xml ",
        "<a>",
        "",
    };
    // 17 bytes give 17 + 289 + 4913 = 5219 endings; with 10 places and 2 encodings that makes
    // 104,380 parses, each one checked by the guard page.
    const std::vector<unsigned char> bytes = {'a',  '&',  '<',  '#',  ';',  '>',  '"',  ']', 0x80,
                                              0xBB, 0xBF, 0xC3, 0xE2, 0xEF, 0xF0, 0xF4, 0xFF};
    // Every ending of one, two and three bytes, counted as numbers in base bytes.size().
    std::vector<std::string> endings;
    for (std::size_t length = 1, count = bytes.size(); length <= 3;
         ++length, count *= bytes.size()) {
        for (std::size_t number = 0; number < count; ++number) {
            std::string ending;
            // Takes the number's digits lowest first: at length 2, number 17 gives bytes[0] then
            // bytes[1], that is "a&".
            for (std::size_t rest = number, i = 0; i < length; ++i, rest /= bytes.size()) {
                ending += static_cast<char>(bytes[rest % bytes.size()]);
            }
            endings.push_back(ending);
        }
    }
    TextBeforeUnreadablePage page;
    ::testing::internal::CaptureStderr();
    for (const std::string& place : places) {
        for (const std::string& ending : endings) {
            for (const TiXmlEncoding encoding : {TIXML_DEFAULT_ENCODING, TIXML_ENCODING_UTF8}) {
                TiXmlDocument document;
                parseXmlText(page.place(place + ending), "a.xml", document, encoding);
            }
        }
    }
    ::testing::internal::GetCapturedStderr();
}

TEST_F(XmlDataTest, AFileEndingInACutCharacterIsAClearError) {
    TiXmlDocument document;
    ::testing::internal::CaptureStderr();
    // Loading from a file reports the same cut-character reason, with the file's name.
    EXPECT_FALSE(
        loadXmlDocument(dataFile("fonts/fonts.xml", utf8Declaration + "<fonts>\xE2"), document));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "Malformed XML in fonts/fonts.xml: the text ends inside a multi-byte character"),
              std::string::npos);
}

// Elements nested one a line, `depth` deep.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<e>\n";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</e>";
    }
    return text;
}

// The parser recurses once a level: a text nested past the limit is refused before it parses,
// with the line where the limit is passed, however deep it goes.
TEST_F(XmlDataTest, ATextNestedPastTheLimitIsRefusedNamingTheLine) {
    TiXmlDocument document;
    // Exactly kMaxElementDepth levels are accepted and built in full, as the walk down the first
    // children shows.
    ASSERT_TRUE(loadUtf8(dataFile("deep.xml", nested(kMaxElementDepth)), document));
    const TiXmlElement* deepest = document.RootElement();
    for (int level = 1; level < kMaxElementDepth; ++level) {
        deepest = deepest->FirstChildElement();
        ASSERT_NE(deepest, nullptr) << level;
    }

    for (const int depth : {kMaxElementDepth + 1, 100'000}) {
        writeDataFile("deep.xml", nested(depth));
        for (const bool utf8 : {false, true}) {
            ::testing::internal::CaptureStderr();
            // Both loaders refuse the text, whatever encoding they read it with.
            EXPECT_FALSE(utf8 ? loadUtf8(manager_->getResource("deep.xml"), document)
                              : loadXmlDocument(manager_->getResource("deep.xml"), document));
            EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                          "Malformed XML in deep.xml: the text nests elements deeper than 256 "
                          "(line 257)"),
                      std::string::npos)
                << depth;
            EXPECT_EQ(document.FirstChild(), nullptr);
        }
        TiXmlDocument contents;
        // parseXmlContents returns the line and the reason as separate fields, which the logged
        // message joins as "reason (line N)".
        const std::optional<XmlFault> fault =
            parseXmlContents(nested(depth), contents, TIXML_ENCODING_UTF8);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->line, 257);
        EXPECT_EQ(fault->reason, "the text nests elements deeper than 256");
    }
}

TEST_F(XmlDataTest, IntegerAttributes) {
    TiXmlDocument document;
    // Parsed directly, with no file or resource manager involved.
    document.Parse(
        "<r>"
        "<e index='7' flag='2'/><e index='-3x' flag='0'/><e index='abc' flag='x'/>"
        "<e index=' 12' flag=' -1'/><e index='99999999999' flag='99999999999'/><e/>"
        "</r>");
    struct Case {
        int index;
        bool flag;
    };
    // A number is read from the start after skipping spaces and stops at the first other character
    // ('-3x' gives -3, 'abc' gives 0); overflow saturates at INT_MAX; a missing attribute gives 0.
    // A flag is true when it reads as nonzero, so ' -1' and the overflowing value are true while
    // 'x' is false.
    const Case expected[] = {{7, true},  {-3, false},     {0, false},
                             {12, true}, {INT_MAX, true}, {0, false}};
    const TiXmlElement* element = document.RootElement()->FirstChildElement();
    for (const Case& c : expected) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(getIndexAttribute(element), c.index);
        EXPECT_EQ(getFlagAttribute(element, "flag"), c.flag);
        element = element->NextSiblingElement();
    }
    // A null element gives 0 and false instead of failing.
    EXPECT_EQ(getIndexAttribute(nullptr), 0);
    EXPECT_FALSE(getFlagAttribute(nullptr, "flag"));
}

}  // namespace
}  // namespace vantrel::data
