// The category menu: a normal row per category at hand, a loading row per pack still to come, and
// the closing add-sound row, all in the list view.
#include <algorithm>
#include <string_view>

#include "core/catalogue/Catalogue.h"
#include "core/scene/HelloWorld.h"
#include "core/scene/SceneActions.h"
#include "engine/io/FileUtils.h"

namespace {

// Near-black and slightly see-through, shared by the text of normal, loading and add-sound rows.
constexpr engine::Color4B kRowText{15, 15, 15, 230};
// Added to a category's index to tag its loading row in menuList, so category 3 has tag 103 and
// updateMenu can remove that row alone.
constexpr int kLoadingRowTag = 100;

// The left-middle anchor makes a label's x the start of its text and its y the row's centre line,
// so names of different lengths line up.
engine::Label* rowLabel(std::string_view text) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/arial.ttf", 12, {}, engine::TextAlignment::Left);
    label->setTextColor(kRowText);
    label->setAnchorPoint({0, 0.5f});
    return label;
}

// A row button that acts when a touch on it ends.
engine::Button* rowButton(const std::string& image, int tag, HelloWorld& scene, HelloWorld::RowTap onTap) {
    // The same image serves both button states, so a press changes nothing on screen.
    engine::Button* button = engine::Button::create(image, image);
    button->setTouchEnabled(true);
    button->setTag(tag);
    // The listener holds the scene by reference, so the button must not outlive it; as a child of
    // the list view it goes with the scene.
    button->addTouchEventListener([&scene, onTap](engine::Ref* sender, engine::Button::TouchEvent event) {
        if (event == engine::Button::TouchEvent::Ended) onTap(scene, sender);
    });
    return button;
}

}  // namespace

// Short menus are laid out as if they had five rows, so their rows start at the top of the view
// instead of sinking to the bottom.
int HelloWorld::menuRows(int rowCount) { return std::max(5, rowCount); }

// Rows are a fifth of the view high and y grows upwards, so the last row sits lowest. With 5 rows,
// index 0 is centred at 0.9 of the view height and index 4 at 0.1; with 7 rows, index 0 is at 1.3,
// above the view until scrolled to.
float HelloWorld::menuRowY(int index, int rows) const {
    const float top = listScrollView->getBoundingBox().maxY();
    return top * (0.2f * float(rows) - 0.2f * float(index) - 0.1f);
}

// The name is checked before any path is built from it. A file that is found but gives no sprite
// does not end the search: the writable directory is still tried.
engine::Sprite* HelloWorld::catalogueSprite(const std::string& name) const {
    if (!isContainedFileName(name)) return nullptr;
    const std::string shipped = engine::FileUtils::shared().fullPathForFilename(name);
    if (!shipped.empty()) {
        if (engine::Sprite* sprite = engine::Sprite::create(shipped)) return sprite;
    }
    return engine::Sprite::create(writablePath + name);
}

// The tag carries the row's index to the handler through the tapped button. The title strip lies
// at order 1, below the arrow, label and icon at order 2.
void HelloWorld::addRowButtons(int tag, float y, RowTap onTap) {
    const float right = visibleOrigin.x + visibleSize.width;
    engine::Button* arrow = rowButton("arrow_right.png", tag, *this, onTap);
    arrow->setPosition(right * 0.95f, y);
    listScrollView->addChild(arrow, 2);
    engine::Button* title = rowButton("title_bg.png", tag, *this, onTap);
    title->setAnchorPoint({0.5f, 0.62f});
    title->setPosition(right * 0.7f, y);
    listScrollView->addChild(title, 1);
}

void HelloWorld::addMenuRow(const std::string& name, const std::string& image, int index, int rows) {
    const float y = menuRowY(index, rows);
    addRowButtons(index, y, [](HelloWorld& scene, engine::Ref* button) { scene.parsePlistCategory(button); });

    engine::Label* label = rowLabel(name);
    label->setPosition(layoutWidth * 0.4f, y);
    listScrollView->addChild(label, 2);

    // A picture that cannot be loaded costs the row only its icon; the name and buttons stay.
    if (engine::Sprite* icon = catalogueSprite(image)) {
        icon->setPosition(layoutWidth * 0.35f, y);
        listScrollView->addChild(icon, 2);
    }
}

void HelloWorld::drawMenu(const std::string& name, const std::string& image, int index, int rowCount) {
    showMenuTopBar();
    // downloadEnd swaps a loading row for a normal one only while this is set.
    menuShown = true;
    addMenuRow(name, image, index, menuRows(rowCount));
}

// All parts of a loading row hang from one node, so removing that node by its tag clears the row
// at once. The node goes into menuList, which drawMenuFinish attaches to the list.
void HelloWorld::drawMenuLoad(int index, int rowCount) {
    showMenuTopBar();
    const int rows = menuRows(rowCount);
    const float y = menuRowY(index, rows);
    const float top = listScrollView->getBoundingBox().maxY();
    engine::Node* row = engine::Node::create();

    engine::Label* text = rowLabel("Идёт загрузка");
    text->setPosition(layoutWidth * 0.41f, y);
    row->addChild(text);
    if (engine::Sprite* face = engine::Sprite::create("Smirkface.png")) {
        face->setPosition(layoutWidth * 0.36f, y);
        row->addChild(face);
    }
    if (engine::Sprite* turning = engine::Sprite::create("Smirkface_anim.png")) {
        turning->setPosition(layoutWidth * 0.36f, y);
        row->addChild(turning);
        turning->runAction(spinnerSteps());
    }
    engine::ColorLayer* separator = engine::ColorLayer::create({153, 155, 164, 200}, 1024, 0.5f);
    separator->setAnchorPoint({0, 0});
    separator->setScaleX(visibleOrigin.x + visibleSize.width);
    // The row's lower edge, a tenth of the view height below its centre: for index 0 of 5 rows,
    // 0.8 against 0.9.
    separator->setPosition(0, top * (0.2f * float(rows) - 0.2f * float(index) - 0.2f));
    row->addChild(separator);

    menuList->addChild(row, 1, kLoadingRowTag + index);
}

// Must run after the other rows: it places the closing row, attaches menuList and sizes the scroll
// area. Six categories give addIndex 6 and 7 rows, the same count parsePlistMenu passes for the
// rows above, so the spacing agrees.
void HelloWorld::drawMenuFinish(int lastIndex, int categoryCount) {
    showMenuTopBar();
    const int addIndex = lastIndex + 1, rows = menuRows(categoryCount + 1);
    const float y = menuRowY(addIndex, rows);

    engine::Label* text = rowLabel("Добавить звук");
    text->setPosition(layoutWidth * 0.4f, y);
    menuList->addChild(text);
    addRowButtons(addIndex, y, [](HelloWorld& scene, engine::Ref* button) { scene.drawOknoAdd(button); });
    if (engine::Sprite* icon = engine::Sprite::create("add.png")) {
        icon->setPosition(layoutWidth * 0.35f, y);
        menuList->addChild(icon);
    }

    // menuList is detached before it gets a new parent; the scene's own reference keeps it alive
    // in between.
    scrollContent->removeAllChildren();
    menuList->removeFromParent(false);
    scrollContent->addChild(menuList.get());
    // drawMenuAgain empties the list view, which detaches scrollContent, so it has to be added
    // again on a redraw.
    if (!scrollContent->getParent()) listScrollView->addChild(scrollContent.get(), 1);
    // One fifth of the view height for each row: 7 rows make 1.4 view heights, which is exactly
    // the top edge of the first row, centred at 1.3.
    listScrollView->setInnerContainerSize(
        {listScrollView->getInnerContainerSize().width, visibleSize.height * 0.87f * float(addIndex + 1) * 0.2f});
}

void HelloWorld::updateMenu(const std::string& index) {
    const std::vector<CategoryRecord>& categories = categoryRecords(writablePath);
    const int n = int(categories.size());
    // only the decimal text of a category index names a row
    if (index.empty() || index.size() > 9 || !std::all_of(index.begin(), index.end(), ::isdigit)) return;
    // At most nine digits get here, so the largest value, 999999999, fits an int and the
    // conversion cannot throw.
    const int k = std::stoi(index);
    if (k >= n || !categories[size_t(k)].present) return;
    menuList->removeChildByTag(kLoadingRowTag + k);
    // The count is n + 1 because of the add-sound row; with any other count the new row would miss
    // the place its loading row left.
    addMenuRow(categories[size_t(k)].nameInMenu, categories[size_t(k)].image, k, menuRows(n + 1));
}
