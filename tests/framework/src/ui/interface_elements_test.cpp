#include "ui/interface_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_style_archive.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

class InterfaceElementsTest : public test::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        writeEmptyLists();
        startEngine();
    }
};

// The images an interface file's widgets load: named by an element's own attributes, its
// scene's style or a shared one, at any depth, each once, in file order. A file that cannot be
// read names none.
TEST_F(InterfaceElementsTest, TheImagesOfAnInterfaceFileAreTheTexturesItsElementsName) {
    writeDataFile("ui/styles.xml", R"(<styles>
        <s stylename="plate" texture="ui/shared_plate.png"/>
        <s stylename="knob" texture2="ui/shared_knob.png"/>
    </styles>)");
    UIStyleArchive::instance().reloadStyles();
    writeDataFile("ui/test/test.xml", R"(<screen>
        <Styles><s stylename="plate" texture="ui/scene_plate.png"/></Styles>
        <Elements>
            <image texture="ui/a.png"/>
            <image style="plate"/>
            <label text="no image"/>
            <slider texture="ui/track.png" style="knob"><image texture="ui/child.png"/></slider>
            <image style="plate" texture="ui/own.png"/>
            <button texture="ui/a.png"/>
        </Elements>
        <Styles/>
        <Elements><image style="plate"/></Elements>
    </screen>)");
    EXPECT_EQ(interfaceImageFiles("ui/test/test.xml"),
              (std::vector<std::string>{"ui/a.png", "ui/scene_plate.png", "ui/track.png",
                                        "ui/shared_knob.png", "ui/child.png", "ui/own.png",
                                        "ui/shared_plate.png"}));
    writeDataFile("ui/test/broken.xml", "<screen><Elements>");
    for (const char* unread : {"ui/test/missing.xml", "ui/test/broken.xml"}) {
        EXPECT_EQ(interfaceImageFiles(unread), std::vector<std::string>{}) << unread;
    }
}

}  // namespace
}  // namespace vantrel::ui
