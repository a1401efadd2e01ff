/*
 * Checks the JSON text that describes a scene's nodes. One scene is built with a layer, label,
 * menu, item, scroll view and button, dumped once, and searched for fragments that pin down the
 * key order, number format, escaping and nesting. The fragments hold no spaces or line breaks
 * between keys, so a change of layout breaks them too.
 */
#include "engine/app/TreeDump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineFixture.h"

namespace {

using testing::HasSubstr;

class TreeDumpTest : public testsupport::EngineFixture {};

TEST_F(TreeDumpTest, EachNodeCarriesItsKindsKeysAndItsChildrenInDrawOrder) {
    engine::Scene* scene = runEmptyScene();
    engine::ColorLayer* layer = engine::ColorLayer::create({67, 104, 157, 235}, 480, 320);
    scene->addChild(layer);
    auto* label = engine::Label::createWithTTF("Идёт \"загрузка\"\n", "fonts/arial.ttf", 12);
    label->setTextColor({15, 15, 15, 230});
    // These floats have no exact binary value; the dump must still write 170.4 and 297.6.
    label->setPosition(170.4f, 297.6f);
    scene->addChild(label, 3, 747);
    engine::ImageMenuItem* item = engine::ImageMenuItem::create("box.png", "small.png");
    item->setName("Получить монеты");
    engine::Menu* menu = engine::Menu::create({item});
    // Only the menu is disabled. Its item still reports enabled as true, so the flag is each
    // node's own and not inherited.
    menu->setEnabled(false);
    scene->addChild(menu, 2);
    engine::ScrollView* view = engine::ScrollView::create();
    view->setContentSize({480, 278.4f});
    view->setInnerContainerSize({480, 400});
    view->scrollToTop();
    // The button is expected directly among the view's children, with the inner container shown
    // only as the inner and offset keys. The offset at the top is 278.4 - 400 = -121.6.
    view->addChild(engine::Button::create("box.png"), 1, 5);
    layer->addChild(view);

    const std::string tree = engine::dumpTree(*scene);
    EXPECT_THAT(tree, HasSubstr(R"({"type":"Scene","name":"","tag":-1,"z":0,"visible":true,"position":[0,0],)"
                                R"("anchor":[0,0],"scale":[1,1],"rotation":0,"size":[480,320],"box":[0,0,480,320],)"
                                R"("children":[{"type":"ColorLayer")"));
    EXPECT_THAT(tree, HasSubstr(R"("color":[67,104,157,235])"));
    EXPECT_THAT(tree, HasSubstr(R"("type":"ScrollView")"));
    EXPECT_THAT(tree,
                HasSubstr(R"("inner":[480,400],"offset":-121.6,"children":[{"type":"Button","name":"","tag":5,"z":1)"));
    EXPECT_THAT(tree, HasSubstr(R"("type":"Menu","name":"","tag":-1,"z":2)"));
    EXPECT_THAT(tree, HasSubstr(R"("enabled":false,"children":[{"type":"ImageMenuItem","name":"Получить монеты")"));
    EXPECT_THAT(tree, HasSubstr(R"("enabled":true,"image":"box.png")"));
    EXPECT_THAT(tree, HasSubstr(R"("tag":747,"z":3,"visible":true,"position":[170.4,297.6])"));
    EXPECT_THAT(tree, HasSubstr(R"("text":"Идёт \"загрузка\"\u000a","fontSize":12,"color":[15,15,15,230])"));
    // The closing quote keeps "Menu" from being confused with other type names. The order comes
    // from z.
    EXPECT_LT(tree.find("\"type\":\"ColorLayer\""), tree.find("\"type\":\"Menu\"")) << "z 0 is drawn before z 2";
}

}  // namespace
