#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/ImageMenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

// The app's one scene layer: every screen (start page, category menu, sound list) and window is
// drawn into it, and it holds the state they share.
//
// Its members are defined over several files, one per screen: HelloWorld.cpp (creation),
// Frame.cpp (background, top bar, list view, coin counter), StartPage.cpp (start page, loading
// overlay, end of loading), CategoryMenu.cpp (menu rows), CategoryPasses.cpp (the passes over the
// category list), SoundListPass.cpp (the pass over one category's sounds), DownloadChain.cpp (pack
// downloads), BackKey.cpp (the back keys), and the sound list's and the windows' own files.
class HelloWorld : public engine::Layer {
public:
    // A scene holding a new HelloWorld as its only child; autoreleased until the director runs it.
    static engine::Scene* createScene();
    // Hands over one autoreleased reference; null when the creation step fails.
    static HelloWorld* create();

    // The creation step: runs once, from create().
    bool init() override;

    // Start page and loading flow.
    void drawLoadingPrew();
    void loadingPrew(bool show);
    void endLoadSettigs();
    void onClouseStartOkno(engine::Ref* sender);

    // Catalogue passes and the category menu. What a menu row's tap calls: a plain function, so that
    // a row's listeners need no storage of their own.
    using RowTap = void (*)(HelloWorld& scene, engine::Ref* button);
    void isLoad();
    void parsePlistMenu();
    void drawMenu(const std::string& name, const std::string& image, int index, int rowCount);
    void drawMenuLoad(int index, int rowCount);
    void drawMenuFinish(int lastIndex, int categoryCount);
    void updateMenu(const std::string& index);
    void parsePlistCategory(engine::Ref* button);

    // Pack downloads.
    void downloadNext();
    void downloadEnd(std::string index);
    void downloadEr();

    // The coin counter.
    void updateMoney();

    // The sound list, playback, sharing and unlocking.
    void drawCategory(std::string author, std::string text, std::string picture, std::string sound, std::string id,
                      int price, int index, bool last, int count);
    void menuViborSongButton(engine::Ref* sender);
    void menuViborSong(engine::Ref* sender);
    void stateNormalImage();
    void drawMenuAgain(engine::Ref* sender);
    void menuShareSong(engine::Ref* sender, engine::Sprite* picture);
    void updateShare();
    void buySong(engine::Ref* sender, int price, std::string id, engine::ImageMenuItem* openItem,
                 engine::Label* priceLabel, engine::Button* titleButton, engine::Sprite* picture, std::string text,
                 std::string author);

    // The windows: coins, rate the app, the messenger tutorial, add-sound and rights.
    void coinsWindowOpen(engine::Ref* sender);
    void drawOknoCoins(engine::Ref* sender);
    void coinsWindowClose(engine::Ref* sender);
    void showRewarded(engine::Ref* sender);
    void drawOknoOcenka(engine::Ref* sender);
    void oknoOcenkaP(engine::Ref* sender);
    void showOknoOcenka(engine::Ref* sender);
    void drawOknoInfo(engine::Ref* sender, bool flag);
    void nextOknoInfo(engine::Ref* sender, int step);
    void drawOknoAdd(engine::Ref* sender);
    void onDrawOknoAdd(engine::Ref* sender);
    void onAddMail(engine::Ref* sender);
    void onPravoMail(engine::Ref* sender);

    void onTouchMoved(const engine::Touch& touch) override { (void)touch; }
    // A back key: what a tap on the way back on screen would do; always taken.
    bool onBackRequested() override;

    // Decimal text, as an output string stream writes it.
    template <typename Number>
    std::string to_string(Number number) const {
        std::ostringstream text;
        text << number;
        return text.str();
    }

protected:
    HelloWorld() = default;
    ~HelloWorld() override;

private:
    void buildFrame();
    void buildTopBar();
    void buildListView(engine::Node* background);
    void buildStartPage();
    // Shows the category menu's top bar: the info button, not the back arrow.
    void showMenuTopBar();
    // The menu row count raised to five, the row centre line, and a normal row's four elements.
    static int menuRows(int rowCount);
    float menuRowY(int index, int rows) const;
    void addMenuRow(const std::string& name, const std::string& image, int index, int rows);
    // A menu row's arrow and title strip, both acting when a touch on them ends.
    void addRowButtons(int tag, float y, RowTap onTap);
    // An image named by the catalogue: in the content, else the app's resources (FileUtils's
    // order), else under writablePath; null for a name that could leave those directories, or an
    // image in none.
    engine::Sprite* catalogueSprite(const std::string& name) const;

public:
    // The scene's state, shared by its screens and windows. Retained members hold one reference
    // for the life of the scene.
    std::string resourcePath;
    std::string writablePath;
    engine::RefPtr<engine::Node> soundList;
    engine::RefPtr<engine::Node> menuList;
    engine::RefPtr<engine::Node> scrollContent;
    engine::RefPtr<engine::Node> coinsWindowNode;
    engine::RefPtr<engine::Node> loadingOverlay;
    engine::RefPtr<engine::Node> startPage;  // released when the start page closes
    engine::RefPtr<engine::Node> addSoundWindowNode;
    engine::RefPtr<engine::Node> infoWindowNode;
    engine::RefPtr<engine::Node> rateWindowNode;
    std::vector<engine::RefPtr<engine::Node>> downloadQueue;
    int downloadCount = 0;
    int ratePlayCounter = 0;
    int ratePlayLimit = 0;
    engine::Menu* backMenu = nullptr;  // scene children for the scene's life
    engine::Menu* infoMenu = nullptr;
    engine::RefPtr<engine::ImageMenuItem> currentSoundItem;
    engine::RefPtr<engine::Label> coinsLabel;
    std::vector<std::string> unlockedIds;
    std::vector<std::string> downloadedCategories;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    engine::Size winSize;
    float layoutWidth = 0;
    bool shareBusy = false;
    bool menuShown = false;
    engine::ScrollView* listScrollView = nullptr;  // a child of the background for the scene's life
    // The end of loading has run once: a repeated notice must not queue the packs again.
    bool loadingEnded = false;
};
