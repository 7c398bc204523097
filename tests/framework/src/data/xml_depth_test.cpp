#include "data/xml_depth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "data/xml_data.h"

namespace vantrel::data {
namespace {

// The most elements the parser held open at once: the depth of what it built, which it keeps up
// to the fault that stopped it.
int elementDepth(const TiXmlNode& node) {
    int deepest = 0;
    for (const TiXmlNode* child = node.FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        deepest = std::max(deepest, elementDepth(*child));
    }
    return deepest + (node.ToElement() != nullptr ? 1 : 0);
}

int parsedDepth(const std::string& text, TiXmlEncoding encoding) {
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, encoding);
    return elementDepth(document);
}

// The least limit the scan finds the text within.
int scannedDepth(const std::string& text, TiXmlEncoding encoding) {
    int limit = 0;
    while (firstElementDeeperThan(text.c_str(), encoding, limit)) {
        ++limit;
    }
    return limit;
}

void expectScanAgreesWithParser(const std::string& text) {
    if (endsInsideCharacter(text.c_str())) {
        return;  // refused before the scan and the parser, which would read past its end
    }
    for (const TiXmlEncoding encoding : {TIXML_DEFAULT_ENCODING, TIXML_ENCODING_UTF8}) {
        EXPECT_EQ(scannedDepth(text, encoding), parsedDepth(text, encoding))
            << "encoding " << encoding << ": " << text;
    }
}

// Every place where the parser reads markup as something else, or stops: each hides or ends
// elements that a plainer count of tags would see otherwise.
TEST(XmlDepthTest, TheScanReadsMarkupAsTheParserDoes) {
    const std::string cases[] = {
        "<a><b><c/></b></a>",
        "<a><b></b><b><c></c></b></a>",
        "<a x='<b>' y=\"</a>\"><b/></a>",
        "<a x=1/><a><b/></a>",
        "<a><!-- <b><c> --><b/></a>",
        "<a><!--> <b> --></a>",
        "<a><![CDATA[<b></a>]]><b/></a>",
        "<a><?xml version='<b>' encoding=\"</a>\"?><b><c/></b></a>",
        "<a><?php </a> ?><b/></a>",
        "<a><!DOCTYPE \"><b><b></b></b>\"></a>",
        "<a>&#x</a></a>x;<b/></a>",
        "<a>&#</a>#1;<b/></a>",
        "<a x='&#x' <b> x;'><b/></a>",
        "<a>\xC3</a><b><b/></b></a>",
        "\xEF\xBB\xBF<a>\xE2</a><b/></a>",
        "<?xml version='1.0' encoding='latin1'?><a>\xC3</a><b/></a>",
        "<?xml version='1.0'?><a>\xC3</a><b/></a>",
        "<a><b></c><d/></b></a>",
        "<a></b><b><c><d/></c></b></a>",
        "<a><b></a><c><d/></c></b></a>",
        "<a><b></bc><c><d/></c></b></a>",
        "<a><b></b ><c/></a>",
        "<a x='1' x='2'><b/></a>",
        "<a x><b/></a>",
        "text<a><b/></a>",
        "<a/><b><c/></b>",
        "< a><b/>",
        "</a><b><c/></b>",
        "<a><b/></a>text<c><d/></c>",
        "<_a><_b/></_a>",
        "<\xC3\xA9t\xC3\xA9><b/></\xC3\xA9t\xC3\xA9>",
        "<a><b>",
        "<a></a",
        "<a x='1' ",
        "<a",
        "",
    };
    for (const std::string& text : cases) {
        expectScanAgreesWithParser(text);
    }
}

// Texts strung together at random from the pieces of markup that the parser reads in more than
// one way, against the parser's own reading. The seed is fixed, so every run tries the same.
TEST(XmlDepthTest, TheScanAgreesWithTheParserOnTextsOfTrickyPieces) {
    const std::vector<std::string> pieces = {
        "<a>",
        "</a>",
        "<b",
        " x='1'",
        " y=\"2\"",
        " z=3",
        "/>",
        ">",
        "<a/>",
        "</b>",
        "<!--",
        "-->",
        "<![CDATA[",
        "]]>",
        "<?xml",
        " encoding='UTF-8'",
        " encoding='ascii'",
        "?>",
        "<!D",
        "<?p",
        "'",
        "\"",
        "&#x",
        "x;",
        "&#",
        "#1;",
        "&amp;",
        "\xC3",
        "\xE2\x82",
        "\xEF\xBB\xBF",
        " ",
        "\n",
        "t",
        "<_",
        "< a",
        "</",
        "</a ",
        "=",
    };
    std::mt19937 random(79);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 30);
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        expectScanAgreesWithParser(text);
    }
}

TEST(XmlDepthTest, TheOffsetIsThatOfTheFirstElementPastTheLimit) {
    const std::string text = "<a>\n <b/>\n <b>\n  <c/>\n </b>\n</a>";
    EXPECT_EQ(firstElementDeeperThan(text.c_str(), TIXML_ENCODING_UTF8, 1), text.find("<b/>"));
    EXPECT_EQ(firstElementDeeperThan(text.c_str(), TIXML_ENCODING_UTF8, 2), text.find("<c/>"));
    EXPECT_EQ(firstElementDeeperThan(text.c_str(), TIXML_ENCODING_UTF8, 3), std::nullopt);
    EXPECT_EQ(firstElementDeeperThan(text.c_str(), TIXML_ENCODING_UTF8, 0), 0u);
}

}  // namespace
}  // namespace vantrel::data
