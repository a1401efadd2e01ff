// The three-page messenger tutorial, or the add-sound window while `my_tar` is set. The page shown
// is known only by the step label's text; any tap turns it, and the tap after the last page closes
// the window for good.
#include "core/scene/HelloWorld.h"
#include "core/scene/windows/WindowFrame.h"
#include "core/settings/UserSettings.h"

namespace {

constexpr int kInfoWindowTag = 2587;
constexpr int kScreenshotTag = 88;
constexpr int kStepLabelTag = 789;
constexpr int kDoneMenuTag = 987;
// The step sent by the button on the last page; a tap on the cover sends 0 and leaves the choice
// to the label's text.
constexpr int kCloseStep = 9;

struct Page {
    const char* text;
    const char* screenshot;
};

// The texts also identify the pages, so they must differ from one another, and the label must show
// them unaltered for nextOknoInfo to recognise them.
constexpr Page kPages[] = {
    {"1. Нажмите на иконку напротив\nлюбого звукового сообщения.", "info_window_screen_1.png"},
    {"2. В появившемся окне\nвыберите раздел \"еще\".", "info_window_screen_2.png"},
    {"3. Выберите используемые\nВами мессенджеры.", "info_window_screen_3.png"},
};

// A missing screenshot does not hold up the tutorial, since the label's text alone carries it
// forward.
void showPage(engine::Label& stepLabel, engine::Sprite* screenshot, const Page& page) {
    stepLabel.setString(page.text);
    if (screenshot) screenshot->setTexture(page.screenshot);
}

}  // namespace

void HelloWorld::drawOknoInfo(engine::Ref* sender, bool flag) {
    (void)sender;
    (void)flag;  // the window is the same whoever opens it
    if (UserSettings::shared()->getBoolForKey("my_tar")) {
        drawOknoAdd(this);
        return;
    }
    WindowDefinition window;
    window.container = infoWindowNode.get();
    window.panelImage = "info_window.png";
    // Outside a menu the panel gets kWindowPanelTag as a direct child of the container.
    // nextOknoInfo looks it up there; with the panel in a menu it would find nothing and taps
    // would turn no page.
    window.panelInMenu = false;
    window.outsideTap = [this](engine::Ref* item) { nextOknoInfo(item, 0); };
    window.title = "Чтобы включить возможность\nотправки звуковых сообщений\nв мессенджер следует:";
    window.titleFontSize = 8;
    window.titleHeight = 0.68f;
    engine::ImageMenuItem* panel = buildWindowFrame(window, winSize, visibleSize);

    placeOnPanel(*panel, windowPicture(kPages[0].screenshot, {0.5f, 0}), {0.5f, 0.01f}, 59, kScreenshotTag);
    placeOnPanel(*panel, windowText(kPages[0].text, 8, kWindowStepText, engine::TextAlignment::Left), {0.05f, 0.69f},
                 52, kStepLabelTag);

    addChild(infoWindowNode.get(), 50, kInfoWindowTag);
}

// Moves on by one page per tap. The first tap finds the text of kPages[0] and shows kPages[1], the
// second shows kPages[2] and adds the button, and the third finds the text of kPages[2] and closes
// the window.
void HelloWorld::nextOknoInfo(engine::Ref* sender, int step) {
    (void)sender;
    engine::Node* panel = infoWindowNode->getChildByTag(kWindowPanelTag);
    auto* stepLabel = panel ? dynamic_cast<engine::Label*>(panel->getChildByTag(kStepLabelTag)) : nullptr;
    // Once the window is closed its container is empty, so a further call ends here.
    if (!stepLabel) return;
    auto* screenshot = dynamic_cast<engine::Sprite*>(panel->getChildByTag(kScreenshotTag));
    const std::string shown(stepLabel->getString());

    if (shown == kPages[2].text || step == kCloseStep) {
        closeWindow(*this, *infoWindowNode, kInfoWindowTag);
        // `start` is set on closing and not on opening, so a tutorial broken off midway comes
        // again when the start page is next left.
        UserSettings::shared()->setBoolForKey("start", true);
        UserSettings::shared()->flush();
    } else if (shown == kPages[0].text) {
        showPage(*stepLabel, screenshot, kPages[1]);
    } else if (shown == kPages[1].text) {
        showPage(*stepLabel, screenshot, kPages[2]);
        // The last page is entered once per opening, so the button is added once; it goes away
        // with the panel.
        addPanelButton(
            *panel, "info_window_btn_1.png", "info_window_btn_2.png",
            [this](engine::Ref* item) { nextOknoInfo(item, kCloseStep); }, {0.5f, 0.1f}, 52, kDoneMenuTag);
    }
}
