// The frame every screen shares: background, top bar with the coin counter, and the list view.
#include "core/scene/HelloWorld.h"
#include "core/settings/UserSettings.h"
#include "engine/app/Director.h"

namespace {

// Placements measured from the left edge use a reference width: the design width on narrow
// (portrait) screens, less on screens of 3:4 or wider.
float computeLayoutWidth(engine::Size visible, engine::Vec2 origin) {
    // Both are cut to whole units, so a margin below 1 becomes 0 and is caught before the
    // division.
    const int width = int(visible.width), left = int(origin.x);
    // a visible area as wide as the canvas has no margin to divide by: it counts as wide
    const bool narrow = left >= 1 && width / left < 2;
    // Whole-number division makes a screen narrow when its visible width is under twice the left
    // margin. Width 320 with margin 200 gives 1, so 200 * 2 + 320 = 720; width 480 with margin 120
    // gives 4, so 120 * 1.3 + 480 = 636.
    return float(narrow ? origin.x * 2.0 + visible.width : origin.x * 1.3 + visible.width);
}

}  // namespace

// The sizes are stored first because the top bar, the list view and later the menu rows are all
// placed from them. init calls this before it draws anything else.
void HelloWorld::buildFrame() {
    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    winSize = director->getWinSize();
    layoutWidth = computeLayoutWidth(visibleSize, visibleOrigin);

    // At order 0 it stays under the top bar's parts at 2 and 3, and so does the list view, which
    // is its child.
    engine::ColorLayer* background = engine::ColorLayer::create({67, 104, 157, 235}, winSize.width, winSize.height);
    background->setAnchorPoint({0, 0});
    addChild(background, 0);
    buildTopBar();
    buildListView(background);
}

void HelloWorld::buildTopBar() {
    const float W = winSize.width, H = winSize.height;
    // R is the visible right edge, used for the coin parts; L is the reference width, used for the
    // back and info buttons at the left.
    const float R = visibleOrigin.x + visibleSize.width, L = layoutWidth;

    if (engine::Sprite* logo = engine::Sprite::create("logo.png")) {
        logo->setPosition(W / 2, H * 0.935f);
        addChild(logo, 2);
    }

    // Shows the stored count as it is now; a later change appears only when updateMoney reads the
    // setting again.
    coinsLabel = engine::Label::createWithTTF(to_string(UserSettings::shared()->getLongForKey("coins")),
                                              "fonts/arial.ttf", 7, {}, engine::TextAlignment::Left);
    coinsLabel->setTextColor({255, 255, 255, 255});
    coinsLabel->setAnchorPoint({0, 0.5f});
    coinsLabel->setPosition(R * 0.936f, H * 0.93f);
    addChild(coinsLabel.get(), 3);

    engine::Button* coinButton = engine::Button::create("money_button_cash.png", "money_button_cash_active.png");
    coinButton->setTouchEnabled(true);
    coinButton->setPosition(R * 0.94f, H * 0.93f);
    coinButton->addTouchEventListener([this](engine::Ref*, engine::Button::TouchEvent event) {
        if (event == engine::Button::TouchEvent::Ended) coinsWindowOpen(this);
    });
    addChild(coinButton, 2);

    if (engine::Sprite* coinIcon = engine::Sprite::create("money_button_cash_icon.png")) {
        coinIcon->setPosition(R * 0.91f, H * 0.935f);
        coinIcon->setScale(0.9f);
        addChild(coinIcon, 2);
    }

    // The plus lies above the coin button and opens the same window, so a tap on either has one
    // result.
    engine::ImageMenuItem* plus =
        engine::ImageMenuItem::create("money_button_cash_plus.png", "money_button_cash_plus_active.png",
                                      [this](engine::Ref* sender) { coinsWindowOpen(sender); });
    plus->setName("Получить монеты");
    plus->setPosition(R * 0.917f, H * 0.925f);
    addChild(engine::Menu::create({plus}), 3);

    engine::ImageMenuItem* back = engine::ImageMenuItem::create("arrow_menu_back.png", "arrow_menu_back_active.png",
                                                                [this](engine::Ref* sender) { drawMenuAgain(sender); });
    back->setPosition(L * 0.355f, H * 0.93f);
    // onBackRequested takes this menu's first child as the back arrow, so the arrow must stay the
    // first item.
    backMenu = engine::Menu::create({back});
    // The arrow and the info button share one position, so only one menu may be enabled and
    // visible at a time; the info button comes first.
    backMenu->setEnabled(false);
    backMenu->setVisible(false);
    addChild(backMenu, 3);

    engine::ImageMenuItem* info = engine::ImageMenuItem::create(
        "info_button.png", "info_button_active.png", [this](engine::Ref* sender) { drawOknoInfo(sender, false); });
    info->setPosition(L * 0.355f, H * 0.93f);
    infoMenu = engine::Menu::create({info});
    addChild(infoMenu, 3);
}

// menuRowY measures rows from the top of this view's box, so its height and its position at 0 fix
// the row spacing. The inner height of 1.4 is a starting value that drawMenuFinish replaces with
// one fitted to the rows.
void HelloWorld::buildListView(engine::Node* background) {
    engine::ScrollView* view = engine::ScrollView::create();
    view->setAnchorPoint({0, 0});
    view->setBounceEnabled(true);
    view->setTouchEnabled(true);
    view->setInertiaScrollEnabled(true);
    view->setBackgroundColor({255, 255, 255});
    view->setContentSize({winSize.width, visibleSize.height * 0.87f});
    view->setInnerContainerSize({winSize.width, visibleSize.height * 1.4f});
    view->setPosition(0, 0);
    background->addChild(view);
    listScrollView = view;
}

// Every function that draws part of the menu calls this, so it runs many times in one pass and
// only sets states, never toggles them.
void HelloWorld::showMenuTopBar() {
    backMenu->setEnabled(false);
    backMenu->setVisible(false);
    infoMenu->setEnabled(true);
    infoMenu->setVisible(true);
}

// Also takes down the loading overlay, so a caller need not hide it separately.
void HelloWorld::updateMoney() {
    loadingPrew(false);
    coinsLabel->setString(to_string(UserSettings::shared()->getLongForKey("coins")));
}
