#include "data/xml_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/scratch_file_system.h"

namespace vantrel::data {
namespace {

class XmlDataTest : public test::ScratchFileSystemTest {
  protected:
    std::shared_ptr<engine::Resource> dataFile(const std::string& name,
                                               const std::string& contents) {
        writeDataFile(name, contents);
        if (manager_ == nullptr) {
            startFileSystem();
        }
        return manager_->getResource(name);
    }
};

TEST_F(XmlDataTest, LoadsTheFileFoundThroughTheSearchPath) {
    writeDataFile("fr/config/levels.xml",
                  "<levels><level filename='a.lvl' partime='90'/></levels>");
    startFileSystem().setLanguageFolder("fr");
    TiXmlDocument document;
    ASSERT_TRUE(loadXmlDocument(manager_->getResource("config/levels.xml"), document));
    const TiXmlElement* level = document.RootElement()->FirstChildElement("level");
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->Attribute("filename"), "a.lvl");
}

TEST_F(XmlDataTest, Utf8TextAndWindowsLineEnds) {
    TiXmlDocument document;
    ASSERT_TRUE(loadXmlDocumentUtf8(
        dataFile("ui/textlist.xml", "<texts>\r\n<t id='1'>Données\r\nété</t>\r\n</texts>\r\n"),
        document));
    EXPECT_STREQ(document.RootElement()->FirstChildElement("t")->GetText(), "Données été");

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadXmlDocumentUtf8(dataFile("crlf.xml", "<a>\r\n<b>\r\n</c>\r\n</a>"), document));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("(line 3, column"), std::string::npos);
}

TEST_F(XmlDataTest, CountsOnlyElementChildren) {
    TiXmlDocument document;
    ASSERT_TRUE(loadXmlDocument(
        dataFile("a.xml", "<root><a/>text between<!-- note --><b><c/></b></root>"), document));
    EXPECT_EQ(countChildElements(document.RootElement()), 2);
    EXPECT_EQ(countChildElements(document.RootElement()->FirstChildElement("a")), 0);
    EXPECT_EQ(countChildElements(&document), 1);
    EXPECT_EQ(countChildElements(nullptr), 0);
}

TEST_F(XmlDataTest, MalformedDocumentsFailWithAClearError) {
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
    startFileSystem();
    for (const auto& [contents, reason] : cases) {
        writeDataFile("bad.xml", contents);
        TiXmlDocument document;
        ::testing::internal::CaptureStderr();
        const bool loaded = loadXmlDocumentUtf8(manager_->getResource("bad.xml"), document);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded) << contents;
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

    std::filesystem::create_directories(dataFolder_ / "folder.xml");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadXmlDocument(manager_->getResource("folder.xml"), document));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("folder.xml"), std::string::npos);
}

TEST_F(XmlDataTest, IntegerAttributes) {
    TiXmlDocument document;
    document.Parse(
        "<r>"
        "<e index='7' flag='2'/><e index='-3x' flag='0'/><e index='abc' flag='x'/>"
        "<e index=' 12' flag=' -1'/><e index='99999999999' flag='99999999999'/><e/>"
        "</r>");
    struct Case {
        int index;
        bool flag;
    };
    const Case expected[] = {{7, true},  {-3, false},     {0, false},
                             {12, true}, {INT_MAX, true}, {0, false}};
    const TiXmlElement* element = document.RootElement()->FirstChildElement();
    for (const Case& c : expected) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(getIndexAttribute(element), c.index);
        EXPECT_EQ(getFlagAttribute(element, "flag"), c.flag);
        element = element->NextSiblingElement();
    }
    EXPECT_EQ(getIndexAttribute(nullptr), 0);
    EXPECT_FALSE(getFlagAttribute(nullptr, "flag"));
}

}  // namespace
}  // namespace vantrel::data
