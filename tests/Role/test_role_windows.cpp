// The role detail window's particulars and countdowns on the server clock, the
// level-up window's layout choice, comparisons, register offer and boast, and the
// strengthening suggestion pop-up, all on their shipped layouts; the panels of the
// pop-ups over the hub.

#include "HubScreensTestSupport.h"

#include "../Window/DialogTestSupport.h"
#include "../Window/PortraitTestSupport.h"

#include "ZR_Format.h"
#include "ZR_TextMgr.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureCache.h"

#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Upgrade/ZR_TreasureRobTable.h"
#include "Game/General/GerData.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_LayerAutoMatic.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerNewFuncTip.h"
#include "Game/Role/ZR_LayerRoleDetail.h"
#include "Game/Role/ZR_LayerRoleLevelUp.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerEnhanceSpecial.h"
#include "Game/Training/ZR_LayerGerUnion.h"
#include "Game/Upgrade/ZR_LayerItemEnhance.h"
#include "Game/Upgrade/ZR_LayerItemForge.h"
#include "Game/Upgrade/ZR_LayerTreasureEnhance.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

#include <functional>

namespace test_role_windows {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using namespace hubtest;

namespace {

// Walks from the node up to its topmost parent, so a node under a hidden ancestor counts as hidden
// although its own flag says visible. A null node passes, and so does one that is on no scene yet,
// which lets windows be read before they are added.
bool shown(CCNode* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The visible, non-blank label texts under `node`, in layout order.
void collectTexts(CCNode* node, std::vector<std::string>& out)
{
    // The walk stops at a hidden node, so nothing below it is read.
    if (!node || !shown(node)) return;
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node)) {
        // Empty and space-only labels both give npos here and are dropped, so a label the layout
        // leaves blank doesn't appear in the exact text lists some tests compare.
        std::string text = label->getString();
        if (text.find_first_not_of(' ') != std::string::npos) out.push_back(text);
    }
    // cocos2d-x makes the child array on the first addChild, so a leaf returns null; the loop
    // condition covers that.
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectTexts((CCNode*)children->objectAtIndex(i), out);
}

std::vector<std::string> texts(CCNode* node)
{
    std::vector<std::string> out;
    collectTexts(node, out);
    return out;
}

// Compares whole label texts, never parts. A label "讨伐次数:2/5" does not match "讨伐次数:2", which is
// what lets a test tell the two forms apart.
bool hasText(CCNode* node, const std::string& text)
{
    std::vector<std::string> all = texts(node);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// The sprites under `node` drawn from `texture` (labels left out).
int spritesOf(CCNode* node, CCTexture2D* texture)
{
    // CCLabelTTF derives from CCSprite, hence the label check before the sprite cast. Unlike the
    // text helpers this counts hidden sprites too.
    int n = 0;
    if (node && !dynamic_cast<CCLabelTTF*>(node))
        if (CCSprite* sprite = dynamic_cast<CCSprite*>(node))
            if (sprite->getTexture() == texture) ++n;
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        n += spritesOf((CCNode*)children->objectAtIndex(i), texture);
    return n;
}

// Depth first, a parent before its children, with hidden nodes included. The cast also accepts
// subclasses of T. Callers rely on the order when they pick an entry by its place in the list, and
// filter with shown() when visibility matters.
template <class T>
void collectNodes(CCNode* node, std::vector<T*>& out)
{
    if (T* hit = dynamic_cast<T*>(node)) out.push_back(hit);
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectNodes((CCNode*)children->objectAtIndex(i), out);
}

// The shown menu item under `root` whose label reads `title`, or null.
CCMenuItem* itemTitled(CCNode* root, const std::string& title)
{
    // Takes the first match in tree order and reads the labels below the item, so an item that
    // draws its title as an image is not found.
    std::vector<CCMenuItem*> items;
    collectNodes(root, items);
    for (CCMenuItem* item : items)
        if (shown(item) && hasText(item, title)) return item;
    return nullptr;
}

// Collects in layout order, hidden buttons included; tests address the results by index, so
// reordering a layout's buttons changes which one they press.
void collectButtons(CCNode* node, std::vector<CCControlButton*>& out)
{
    if (CCControlButton* button = dynamic_cast<CCControlButton*>(node)) out.push_back(button);
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectButtons((CCNode*)children->objectAtIndex(i), out);
}

// A channel platform whose switches the test sets; it records the registrations it opens.
class StubPlatform : public ZR_SDKPlatform {
public:
    bool share = false;
    bool guestAccounts = false;
    // With guestAccounts on, the tests use 1 for a player who is offered registration and 0 for
    // one who isn't.
    int loginState = 1;
    // Counts goRegist calls, so a test can tell the channel's own registration from the game's
    // register window.
    int regists = 0;
    bool hasShare() override { return share; }
    bool hasGuestAccount() override { return guestAccounts; }
    int getCurrentLoginState() override { return loginState; }
    void goRegist() override { ++regists; }
};

// Puts a general into the player's collection. The array keeps its own reference, so the one from
// new is given up here and the returned pointer is borrowed: it must not be used after the array
// drops the general.
GerData* addGeneral(unsigned long long id, unsigned short type, unsigned short quality)
{
    GerData* general = new GerData();
    general->setGerID(id);
    general->setGerTypeID(type);
    general->setGerQuallity(quality);
    ZR_GerManager::getInstance()->getGerDataArray()->addObject(general);
    general->release();
    return general;
}

// Puts the stub in as the SDK platform around each test and clears the global state these tests
// change. Share and guest switches are set on the stub by each test and start from the defaults
// again, because gtest builds a new fixture for every test.
class RoleWindowsTest : public HubScreensTest {
protected:
    void SetUp() override
    {
        HubScreensTest::SetUp();
        // setSDKPlatform hands back the platform it replaces, which TearDown puts back.
        previous = ZR_SDKFactory::getInstance()->setSDKPlatform(&stub);
        // The guest flag lives in a singleton that outlasts a test, so it is cleared on both
        // sides.
        ZR_ServerList::getInstance()->setIsGuest(false);
    }
    void TearDown() override
    {
        // The factory holds a pointer to a member of this fixture, so the earlier platform has to
        // be back before the fixture is destroyed.
        ZR_SDKFactory::getInstance()->setSDKPlatform(previous);
        ZR_ServerList::getInstance()->setIsGuest(false);
        // Drops the items a test put in the bag, so the next test starts with an empty one.
        ItemManager::destroyInstance();
        HubScreensTest::TearDown();
    }
    // The window on the running scene, as its openers add it.
    template <class T>
    T* show(T* window, int z)
    {
        // This check doesn't stop the test; a null window is returned as it came, and callers that
        // go on to use the window assert on it themselves.
        EXPECT_NE(nullptr, window);
        if (window) CCDirector::sharedDirector()->getRunningScene()->addChild(window, z);
        return window;
    }
    // Looks at the running scene afresh on each call. An empty result is how the tests see that a
    // window has closed.
    template <class T>
    std::vector<T*> onScene()
    {
        return childrenOf<T>(CCDirector::sharedDirector()->getRunningScene());
    }

    // Must live as long as the factory points to it, which SetUp and TearDown bracket.
    StubPlatform stub;
    ZR_SDKPlatform* previous = nullptr;
};

}  // namespace

// ---- role detail ------------------------------------------------------------------

TEST_F(RoleWindowsTest, DetailShowsTheRolesParticulars)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setName("演示主公");
    role->setTitle(1);  // in the shipped table and in the other role tests' table alike
    role->setLevel(3);
    // Experience is stored as a running total, while the window shows progress within the level.
    // With the total 30 above the level 2 threshold, the label reads 30 out of the distance
    // between the thresholds of levels 2 and 3.
    role->setEXP(role->getExpByLevel(2) + 30);
    role->setVipLevel(4);
    // Both kinds of gold are shown as one sum: 100 + 25 gives the 125 expected below.
    role->setGold(100);
    role->setGoldBoune(25);
    role->setGoldUsed(7);
    role->setCoin(8800);
    role->setReputation(66);
    role->setRandomPVPTime(2);
    role->setRandomPVPTimeMax(5);
    ZR_LayerRoleDetail* detail = show(ZR_LayerRoleDetail::create(), 3);
    ASSERT_NE(nullptr, detail);
    // Widened to signed before subtracting, so a wrong order of the thresholds shows up as a
    // negative span in the check that follows and not as a huge positive one.
    const long long span = (long long)role->getExpByLevel(3) - (long long)role->getExpByLevel(2);
    ASSERT_GT(span, 0);
    // Whole label texts are compared, including the colon: most of these labels use the full-width
    // one, the count of tries the plain one.
    for (const std::string& text :
         {std::string("演示主公"), std::string("官爵：校尉"), std::string("等级：3"),
          ZR_Format::fill("经验：30/%lld", {span}), std::string("VIP等级：4"), std::string("元宝：125"),
          std::string("消费积分：7"), std::string("银两：8800"), std::string("声望：66"),
          std::string("讨伐次数:2/5")})
        EXPECT_TRUE(hasText(detail, text)) << text;
    // The window has to listen for all five of these messages; 10114 is the energy update that the
    // countdown test delivers.
    EXPECT_EQ(5, registrations(detail, {10106, 10114, 10115, 10116, 10117}));

    // With no cap known (no message gives it) the tries stand alone, not as "2/0".
    role->setRandomPVPTimeMax(0);
    // A second window is built after the change. The first one stays on the scene with its "2/5",
    // which doesn't disturb the checks because they search below the new window only.
    ZR_LayerRoleDetail* uncapped = show(ZR_LayerRoleDetail::create(), 3);
    ASSERT_NE(nullptr, uncapped);
    EXPECT_TRUE(hasText(uncapped, "讨伐次数:2"));
    EXPECT_FALSE(hasText(uncapped, "讨伐次数:2/0"));
}

// Four counters cover the four situations: still running, full, already passed and under a minute.
// Each shows its time as minutes and seconds, and the server clock, not the device's, drives them.
TEST_F(RoleWindowsTest, DetailCountdownsRunOnTheServerClock)
{
    const unsigned int now = 1700000000;
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // The clock is set before the window is built, so the first texts already count from it.
    setServerTime(now);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setEnergy(10);
    role->setEnergyMax(20);
    // 3700 seconds are 61 minutes and 40 seconds. There is no hours part, so the label reads
    // 61:40.
    role->setNextEnergyTime(now + 3700);
    role->setDiscoveryTimes(5);
    role->setDiscoveryTimesMax(5);
    role->setNextDscvTime(now + 500);  // full: no time shown
    role->setPVPTimes(3);
    role->setPVPTimesMax(15);
    // A moment 10 seconds back must read 00:00. The times are unsigned, so a plain subtraction
    // would wrap to a huge value instead of going negative.
    role->setNextPvpcvTime(now - 10);  // passed
    role->setPlunderTimes(0);
    role->setPlunderTimesMax(15);
    role->setNextPlundercvTime(now + 59);
    ZR_LayerRoleDetail* detail = show(ZR_LayerRoleDetail::create(), 3);
    ASSERT_NE(nullptr, detail);
    // Reads the labels anew at each call and keeps those with the countdown prefix. The layout
    // gives them in the order energy, discovery, arena, plunder, so entry 0 is the energy time.
    auto countdowns = [&] {
        std::vector<std::string> out;
        for (const std::string& t : texts(detail))
            if (t.find("下一点恢复：") == 0) out.push_back(t);
        return out;
    };
    // In order: 3700 seconds left, a full counter that shows zero although 500 seconds remain, a
    // passed time, and 59 seconds left.
    EXPECT_EQ((std::vector<std::string>{"下一点恢复：61:40", "下一点恢复：00:00", "下一点恢复：00:00",
                                        "下一点恢复：00:59"}),
              countdowns());
    EXPECT_TRUE(hasText(detail, "体力：10/20"));
    EXPECT_TRUE(hasText(detail, "探索次数:5/5"));
    EXPECT_TRUE(hasText(detail, "争霸次数:3/15"));
    EXPECT_TRUE(hasText(detail, "夺宝次数:0/15"));

    // A second of frames later; the passed counter's count is written again every tick.
    role->setPVPTimes(4);
    // Energy changes in the data without a message, while its time is still ahead; the label has
    // to keep the old 10 until the message arrives.
    role->setEnergy(11);
    // 62 frames of 1/60 second make about 1.03 seconds, enough to cross one whole second in spite
    // of rounding but not two.
    PumpFrames(62, 1.0f / 60.0f);
    EXPECT_EQ(now + 1, SocketClient::getInstance()->getServerTime());
    // The two running times each lost one second; the full and the passed one stay at zero.
    EXPECT_EQ((std::vector<std::string>{"下一点恢复：61:39", "下一点恢复：00:00", "下一点恢复：00:00",
                                        "下一点恢复：00:58"}),
              countdowns());
    EXPECT_TRUE(hasText(detail, "争霸次数:4/15"));
    EXPECT_TRUE(hasText(detail, "体力：10/20")) << "not passed: the count waits for its update";

    // The energy update moves the time and the count.
    role->setNextEnergyTime(now + 1 + 300);
    // The clock stands at now + 1 and the new time is 300 seconds after that, hence 05:00. The
    // same message also brings the count up to the 11 set earlier.
    deliver(detail, 10114);
    EXPECT_EQ("下一点恢复：05:00", countdowns()[0]);
    EXPECT_TRUE(hasText(detail, "体力：11/20"));
}

// Swaps the two card pictures of a title for two images that can be told apart, then builds the
// window for each sex and counts the sprites that use either texture.
TEST_F(RoleWindowsTest, DetailCardFollowsTheTitleAndTheSex)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // Title 1 is in the shipped table and in the other role tests' table alike (the title
    // table is loaded once for the whole program).
    ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(1);
    ASSERT_NE(nullptr, title);
    // The template belongs to a table shared by the whole program, so its own paths are copied now
    // and written back after the loop.
    const std::string male = title->getMCardFrame();
    const std::string female = title->getFCardFrame();
    title->setMCardFrame("images/role/arrow.png");
    title->setFCardFrame("images/role/levelup_banner.png");
    // The texture cache returns the same object for the same path, so the window's sprite can be
    // recognised by comparing texture pointers.
    CCTexture2D* maleTexture = CCTextureCache::sharedTextureCache()->addImage("images/role/arrow.png");
    CCTexture2D* femaleTexture = CCTextureCache::sharedTextureCache()->addImage("images/role/levelup_banner.png");
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setTitle(1);
    // Sex 1 takes the male card. Both 2 and 0 take the female one, so an unset sex falls to the
    // female side.
    struct Case {
        unsigned char sex;
        int male, female;
    } cases[] = {{1, 1, 0}, {2, 0, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        role->setSex(c.sex);
        ZR_LayerRoleDetail* detail = show(ZR_LayerRoleDetail::create(), 3);
        ASSERT_NE(nullptr, detail);
        // The cast makes the failure message print a number; an unsigned char would be printed as
        // a character.
        EXPECT_EQ(c.male, spritesOf(detail, maleTexture)) << (int)c.sex;
        EXPECT_EQ(c.female, spritesOf(detail, femaleTexture)) << (int)c.sex;
        // Each case takes its window off again, so the windows don't pile up on the scene.
        detail->removeFromParentAndCleanup(true);
    }
    // Later tests in the same program read this row, so it gets its own pictures back.
    title->setMCardFrame(male.c_str());
    title->setFCardFrame(female.c_str());

    // A title without a row leaves the layout's card and title.
    role->setTitle(200);
    ZR_LayerRoleDetail* detail = show(ZR_LayerRoleDetail::create(), 3);
    // Without a title row nothing replaces the card drawn by the layout, and the title label keeps
    // its caption with no name after it.
    EXPECT_EQ(1, spritesOf(detail, CCTextureCache::sharedTextureCache()->addImage("images/role/role_card.png")));
    EXPECT_TRUE(hasText(detail, "官爵："));
}

// Each way out is tried on a window of its own, because each one removes the window from the
// scene.
TEST_F(RoleWindowsTest, DetailButtonsCloseItFirst)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setEnergy(20);
    role->setEnergyMax(20);

    ZR_LayerRoleDetail* detail = show(ZR_LayerRoleDetail::create(), 3);
    // The handler is called directly, so this checks what it does and not whether the layout's
    // button leads to it; the finger test further down covers that.
    detail->onBuyEnergeClick(nullptr);
    EXPECT_TRUE(onScene<ZR_LayerRoleDetail>().empty());
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("购买体力", dialogs.boxes[0].title);

    // The recharge page opens in the hub.
    detail = show(ZR_LayerRoleDetail::create(), 3);
    // Emptied first, so that the check after the click speaks of the recharge button alone.
    dialogs.lites.clear();
    detail->onChargeClick(nullptr);
    EXPECT_TRUE(onScene<ZR_LayerRoleDetail>().empty());
    EXPECT_TRUE(dialogs.lites.empty());
    // The recharge page is a sub-layer of the hub's shop, so both states have to change.
    EXPECT_EQ(kMainLayerShop, hub->getMainLayerStatus());
    EXPECT_EQ(kSubLayerShopPay, hub->getSubLayerStatus());

    detail = show(ZR_LayerRoleDetail::create(), 3);
    std::vector<CCControlButton*> buttons;
    collectButtons(detail, buttons);
    // Only the close button is a CCControlButton in this layout; the others are menu items, which
    // this search doesn't return.
    ASSERT_EQ(1u, buttons.size());
    // Sends the event through the targets the layout has bound to the button, so the binding is
    // tested along with the handler.
    buttons[0]->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_TRUE(onScene<ZR_LayerRoleDetail>().empty());
    PumpFrames(2);
}

// ---- level-up -------------------------------------------------------------------------

TEST_F(RoleWindowsTest, LevelUpLayoutFollowsSharingAndTheLevel)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // The boast button needs both conditions: a platform that shares and level 10 or more. Sharing
    // off at level 12 and sharing on at level 9 both fall back to the layout with the confirm
    // button alone; level 10 with sharing is the first to get both buttons.
    struct Case {
        bool share;
        unsigned short level;
        const char* layout;
        std::vector<std::string> buttons;
    } cases[] = {
        {false, 12, "ccbfiles_2/gui_result_rolelvup.ccbi", {"确定"}},
        {true, 9, "ccbfiles_2/gui_result_rolelvup.ccbi", {"确定"}},
        {true, 10, "ccbfiles/gui_result_rolelvup.ccbi", {"确定", "炫耀一下"}},
    };
    for (const Case& c : cases) {
        // The switch and the level are set before create, because the layout is already chosen and
        // loaded when create returns.
        stub.share = c.share;
        ZR_RoleData::getInstance()->setLevel(c.level);
        ZR_LayerRoleLevelUp* window = ZR_LayerRoleLevelUp::create(c.level - 1, 1, 1);
        ASSERT_NE(nullptr, window);
        // The two layouts have the same file name and differ only in their directory, so the full
        // path is compared.
        EXPECT_EQ(c.layout, window->getLayoutFile());
        ASSERT_NE(nullptr, window->getRoot()) << c.layout;
        std::vector<CCControlButton*> found;
        collectButtons(window->getRoot(), found);
        std::vector<std::string> titles;
        // A button without visible text gives an empty title rather than an index into an empty
        // list.
        for (CCControlButton* b : found) titles.push_back(texts(b).empty() ? "" : texts(b)[0]);
        EXPECT_EQ(c.buttons, titles) << c.layout;
    }
}

// Compares the complete list of visible texts, so a surplus row fails just as an absent one does.
// Rows come as a caption, the value before and the value now.
TEST_F(RoleWindowsTest, LevelUpComparesBeforeAndNow)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setTitle(200);  // no title after it: no hint
    // These are the values now. The values before are passed to create, as the role data no longer
    // holds them.
    role->setDiscoveryTimes(6);
    role->setEnergy(70);
    // Going from 4 to 5 raises the lineup from 3 to 4 places and from 24 to 25 raises it from 5 to
    // 6. Going from 6 to 8 opens none, so that row has to be left out entirely.
    struct Case {
        int preLevel;
        unsigned short level;
        std::vector<std::string> shown;
    } cases[] = {
        // A rise past level 5 opens a lineup place.
        {4, 5, {"主公升级", "恭喜主公，等级提升！", "等级", "4", "5", "体力", "40", "70", "探索次数", "2", "6",
                "上阵武将", "3", "4", "确定"}},
        {6, 8, {"主公升级", "恭喜主公，等级提升！", "等级", "6", "8", "体力", "40", "70", "探索次数", "2", "6", "确定"}},
        {24, 25, {"主公升级", "恭喜主公，等级提升！", "等级", "24", "25", "体力", "40", "70", "探索次数", "2", "6",
                  "上阵武将", "5", "6", "确定"}},
    };
    for (const Case& c : cases) {
        role->setLevel(c.level);
        // The arguments are the values before: level, discovery tries, energy. So 2 appears beside
        // the 6 tries and 40 beside the 70 energy.
        ZR_LayerRoleLevelUp* window = ZR_LayerRoleLevelUp::create(c.preLevel, 2, 40);
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.shown, texts(window->getRoot())) << c.preLevel;
    }

    // The next title's level reached: what it still needs.
    role->setTitle(0);
    ZR_TitleTemplete* next = ZR_TitleManager::getInstance()->getTitleByID(1);
    ASSERT_NE(nullptr, next);
    // One level above the requirement, so the hint is due. The numbers in the expected texts are
    // read from the template, which keeps the test independent of which title table was loaded.
    role->setLevel(next->getLeveLNeed() + 1);
    ZR_LayerRoleLevelUp* window = ZR_LayerRoleLevelUp::create(next->getLeveLNeed(), 2, 40);
    EXPECT_TRUE(hasText(window, ZR_Format::fill("已经达到升级到[王(lv.%d)]的等级需求", {next->getLeveLNeed()})));
    EXPECT_TRUE(hasText(window, ZR_Format::fill("需要争霸排名达到：%d以上", {next->getRankNeed()})));
    role->setLevel(next->getLeveLNeed() - 1);
    window = ZR_LayerRoleLevelUp::create(next->getLeveLNeed() - 2, 2, 40);
    // Twelve texts are what the window has with neither a lineup row nor a hint, as in the 6 to 8
    // case above: two headings, three rows of three and the confirm caption.
    EXPECT_EQ(12u, texts(window->getRoot()).size()) << "no hint below the next title's level";
}

// Goes through the ways the confirm button can end: closing at once, the prompt with cancel, the
// game's register window, the channel's registration, and no prompt for a regular account. The
// recorded boxes are not cleared in between, so the prompts are found at index 0, 1 and 2.
TEST_F(RoleWindowsTest, LevelUpOffersAGuestARegularAccountFromLevelTen)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Marks the account as one of the game's own guests. The stub's guest accounts are still off,
    // so the offer here comes from this flag alone.
    ZR_ServerList::getInstance()->setIsGuest(true);

    // Level 9: closes at once.
    role->setLevel(9);
    ZR_LayerRoleLevelUp* window = show(ZR_LayerRoleLevelUp::create(8, 1, 1), 4);
    // One level short of the offer, a guest is treated like anybody else.
    window->onConfirmClicked(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(onScene<ZR_LayerRoleLevelUp>().empty());

    // Level 11 (no new-function tip there): the prompt; its cancel closes.
    role->setLevel(11);
    window = show(ZR_LayerRoleLevelUp::create(10, 1, 1), 4);
    window->onConfirmClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(1u, dialogs.boxes.size());
    // A copy, so it stays valid if a later prompt makes the list of boxes grow and move.
    const Dialogs::Box box = dialogs.boxes[0];
    EXPECT_EQ("注册提示", box.title);
    EXPECT_EQ("主公，注册正式帐号", box.text);
    EXPECT_EQ("注册", box.button1);
    EXPECT_EQ("取消", box.button2);
    // The buttons are methods called on this target, so it must be the window itself, which
    // therefore has to stay alive while the prompt is open.
    EXPECT_EQ(window, box.target);
    // The prompt leaves the window on the scene; only the answer closes it.
    EXPECT_EQ(1u, onScene<ZR_LayerRoleLevelUp>().size());
    (box.target->*box.onButton2)(nullptr);
    EXPECT_TRUE(onScene<ZR_LayerRoleLevelUp>().empty());

    // Register: the layout goes at once and the register window opens over the window;
    // coming back from it closes the window.
    window = show(ZR_LayerRoleLevelUp::create(10, 1, 1), 4);
    window->onConfirmClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(2u, dialogs.boxes.size());
    (window->*dialogs.boxes[1].onButton1)(nullptr);
    // Only the layout is taken away. The window itself stays as the parent of the register window
    // and has to live until that one is popped.
    EXPECT_EQ(nullptr, window->getRoot());
    std::vector<ZR_SceneRegist*> regists = childrenOf<ZR_SceneRegist>(window);
    ASSERT_EQ(1u, regists.size());
    EXPECT_EQ(105, regists[0]->getTag());
    EXPECT_EQ(1u, onScene<ZR_LayerRoleLevelUp>().size());
    // Leaves the register window the way the player would by going back. The window underneath is
    // expected to be gone within the next two frames.
    regists[0]->popLayer(true);
    PumpFrames(2);
    EXPECT_TRUE(onScene<ZR_LayerRoleLevelUp>().empty());
    // The game's own guest must not be sent to the channel's registration.
    EXPECT_EQ(0, stub.regists);

    // A channel with guest accounts of its own: its registration, then the window closes.
    ZR_ServerList::getInstance()->setIsGuest(false);
    // Now the platform makes the player a guest: it has guest accounts and its login state is
    // still 1, while the game's own flag is off.
    stub.guestAccounts = true;
    window = show(ZR_LayerRoleLevelUp::create(10, 1, 1), 4);
    window->onConfirmClicked(nullptr, CCControlEventTouchUpInside);
    ASSERT_EQ(3u, dialogs.boxes.size());
    (window->*dialogs.boxes[2].onButton1)(nullptr);
    // The channel's registration is called exactly once and the window closes in the same call,
    // with no frame in between.
    EXPECT_EQ(1, stub.regists);
    EXPECT_TRUE(onScene<ZR_LayerRoleLevelUp>().empty());

    // Not a guest: no prompt.
    stub.loginState = 0;
    window = show(ZR_LayerRoleLevelUp::create(10, 1, 1), 4);
    window->onConfirmClicked(nullptr, CCControlEventTouchUpInside);
    // Still the three earlier prompts; this confirm added none.
    EXPECT_EQ(3u, dialogs.boxes.size());
    EXPECT_TRUE(onScene<ZR_LayerRoleLevelUp>().empty());
}

// Closing checks the level just reached against the features it opens. With the adventure limit at
// 5 and the role at 5, a tip takes the window's place on the scene.
TEST_F(RoleWindowsTest, LevelUpClosingShowsTheTipOfTheLevelReached)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Set by the test so that the tip is due at a known level.
    role->setRoleAdventureLimit(5);
    role->setLevel(5);
    ZR_LayerRoleLevelUp* window = show(ZR_LayerRoleLevelUp::create(4, 1, 1), 4);
    window->onConfirmClicked(nullptr, CCControlEventTouchUpInside);
    EXPECT_TRUE(onScene<ZR_LayerRoleLevelUp>().empty());
    EXPECT_EQ(1u, onScene<ZR_LayerNewFuncTip>().size());
}

// Checks the boast's text on its own first and then follows the button to the share dialog, which
// must carry the same text.
TEST_F(RoleWindowsTest, LevelUpBoastNamesTheLineup)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // Together with level 12 this selects the layout that has the boast button.
    stub.share = true;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setName("演示主公");
    role->setLevel(12);
    ZR_TeamData* team = ZR_TeamData::getInstance();
    // Places 0, 2 and 5 are filled and the ones between left empty, so the text has to skip gaps.
    // The qualities cover the forms of a name: 0 gives the bare name, 3 appends +3, and 12 gives
    // the [神] mark with +2.
    struct Place {
        int index;
        unsigned short type, quality;
    } places[] = {{0, 10001, 0}, {2, 10002, 12}, {5, 10003, 3}};
    for (const Place& p : places) {
        GerData* general = addGeneral(100 + p.index, p.type, p.quality);
        TeamDataStruct* member = team->getTeamMemberByIndex(p.index);
        ASSERT_NE(nullptr, member);
        // The slot is filled by hand, bypassing the team's own methods, so the slot's reference
        // has to be taken here as well; the collection holds another.
        general->retain();
        member->ger = general;
    }
    const std::string expected =
        "主公演示主公已经12级了，麾下猛将如云,赵云飞,[神] 关长风 +2,张翼德 +3,是本主公的得利干将，谁来与我决一死战？";
    EXPECT_EQ(expected, ZR_LayerRoleLevelUp::shareText());

    ZR_LayerRoleLevelUp* window = show(ZR_LayerRoleLevelUp::create(11, 1, 1), 4);
    std::vector<CCControlButton*> buttons;
    collectButtons(window->getRoot(), buttons);
    // The confirm button comes first and the boast second, as the layout test shows.
    ASSERT_EQ(2u, buttons.size());
    buttons[1]->sendActionsForControlEvents(CCControlEventTouchUpInside);
    // The share dialog takes the window's place on the scene and brings it back.
    std::vector<ZR_LayerWeiboShare*> shares = onScene<ZR_LayerWeiboShare>();
    ASSERT_EQ(1u, shares.size());
    EXPECT_EQ(expected, shares[0]->getShareText());
    // The window is off the scene but must not be destroyed, since leaving the share dialog puts
    // it back.
    EXPECT_TRUE(onScene<ZR_LayerRoleLevelUp>().empty());
    shares[0]->onBackClicked(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(1u, onScene<ZR_LayerRoleLevelUp>().size());
}

// ---- suggestion pop-up ------------------------------------------------------------------

TEST_F(RoleWindowsTest, SuggestionShowsTheFirstThatApplies)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // The popup looks up the general an entry names, and its quality decides the wording: at 9 the
    // description differs from the one at 4.
    addGeneral(501, 10001, 9);
    addGeneral(502, 10002, 4);
    ItemData* item = new ItemData();
    item->setItemUID(601);
    // Rank 9 leads to a description of its own for the forge entry.
    item->setItemRank(9);
    ItemManager::getInstance()->getItemDataArray()->addObject(item);
    item->release();
    // The language table is keyed by text, so the number is turned into a string first.
    auto key = [](int k) { return ZR_TextMgr::getText(ZR_Format::fill("%d", {k})); };
    struct Case {
        // Eight slots, one for each kind of suggestion, where zero means it doesn't apply. Slot 1
        // holds a general's id and slot 3 an item's uid; the popup looks these up.
        std::vector<unsigned long long> entries;
        // The first slot that isn't zero wins. In the first case slots 2 and 5 are both set and
        // index 2 is expected.
        int index;
        int title, description;
        const char* picture;
    } cases[] = {
        {{0, 0, 7, 0, 0, 9, 0, 0}, 2, 50000109, 50000116, "ccbfiles/obj_automatic_zhuangbei.ccbi"},
        {{3, 0, 0, 0, 0, 0, 0, 0}, 0, 50000107, 50000114, "ccbfiles/obj_automatic_wujiang.ccbi"},
        {{0, 501, 0, 0, 0, 0, 0, 0}, 1, 50000108, 50000125, "ccbfiles/obj_automatic_wujiang.ccbi"},
        {{0, 502, 0, 0, 0, 0, 0, 0}, 1, 50000108, 50000115, "ccbfiles/obj_automatic_wujiang.ccbi"},
        {{0, 999, 0, 0, 0, 0, 0, 0}, 1, 50000108, 50000115, "ccbfiles/obj_automatic_wujiang.ccbi"},
        {{0, 0, 0, 601, 0, 0, 0, 0}, 3, 50000110, 50000130, "ccbfiles/obj_automatic_zhuangbei.ccbi"},
        {{0, 0, 0, 0, 1, 0, 0, 0}, 4, 50000111, 50000118, "ccbfiles/obj_automatic_fabao.ccbi"},
        {{0, 0, 0, 0, 0, 0, 1, 0}, 6, 50000113, 50000120, "ccbfiles/obj_automatic_zhenwei.ccbi"},
        {{0, 0, 0, 0, 0, 0, 0, 1}, 7, 50000128, 50000129, "ccbfiles/obj_automatic_zhuangbei.ccbi"},
    };
    for (const Case& c : cases) {
        // create reads eight values through a bare pointer, so each list has to have exactly that
        // many.
        ZR_LayerAutoMatic* popup = ZR_LayerAutoMatic::create(c.entries.data());
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(c.index, popup->getIndex());
        EXPECT_EQ(key(c.title), popup->getTitle()) << c.index;
        EXPECT_EQ(key(c.description), popup->getDescription()) << c.index;
        EXPECT_EQ(c.picture, popup->getPictureLayout());
        EXPECT_TRUE(hasText(popup, key(c.title)));
        EXPECT_TRUE(hasText(popup, key(c.description)));
        EXPECT_NE(std::string::npos, key(c.description).find_first_not_of(' ')) << "the language file has it";
    }
    // With nothing to suggest the popup is still created, with index -1 and empty texts, so
    // callers need not check for null.
    const unsigned long long none[8] = {0};
    ZR_LayerAutoMatic* empty = ZR_LayerAutoMatic::create(none);
    EXPECT_EQ(-1, empty->getIndex());
    EXPECT_EQ("", empty->getTitle());
    EXPECT_EQ("", empty->getPictureLayout());
}

// Presses Go for each kind of suggestion from a fresh main screen and checks where the hub ends
// up: by its two states, and by the type of the screen now in place where the states alone can't
// tell.
TEST_F(RoleWindowsTest, SuggestionGoOpensItsScreenAndCloses)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // Quality 19 sends a general to the ascension screen; the other general stands for the
    // ordinary rank-up.
    addGeneral(501, 10001, 19);
    addGeneral(502, 10002, 4);
    ItemData* forge = new ItemData();
    forge->setItemUID(601);
    // Rank 10 lies on the god forge's side of the limit, the rank 3 of the second item on the
    // rank-up's side.
    forge->setItemRank(10);
    ItemManager::getInstance()->getItemDataArray()->addObject(forge);
    forge->release();
    ItemData* plain = new ItemData();
    plain->setItemUID(602);
    plain->setItemRank(3);
    ItemManager::getInstance()->getItemDataArray()->addObject(plain);
    plain->release();

    struct Case {
        std::vector<unsigned long long> entries;
        // Null when the hub's states already identify the page. Otherwise it also inspects details
        // such as the list mode or the general's id, since the right screen could open on the
        // wrong subject.
        std::function<bool(ZR_LayerWindow*)> opened;  // what stands where the main screen stood
        // Screens that open in the main screen's place leave the states at 1 and 0. The case in
        // which nothing opens expects the same pair, so there only the screen's type makes the
        // difference.
        int main, sub;                                // the hub's main layer and sub-layer afterwards
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 1}, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerListOther*>(w) != nullptr; }, 1, 0},
        {{0, 0, 0, 0, 0, 0, 6, 0}, nullptr, kMainLayerTeam, kSubLayerGerEquip},
        // Treasure robbing: the PvP hub on the treasure-rob tab.
        {{0, 0, 0, 0, 5, 0, 0, 0},
         [](ZR_LayerWindow* w) {
             // The PvP hub is reached first, and the treasure table is its own sub-layer one level
             // deeper.
             auto* pvp = dynamic_cast<ZR_LayerPVP*>(w);
             return pvp && dynamic_cast<ZR_TreasureRobTable*>(pvp->getSubLayer()) != nullptr;
         },
         kMainLayerPVP, kSubLayerTreasureRob},
        // The main screen's equipment list in mode 3.
        {{0, 0, 4, 0, 0, 0, 0, 0},
         [](ZR_LayerWindow* w) {
             auto* list = dynamic_cast<ZR_LayerListEquip*>(w);
             return list && list->getSubType() == 3;
         },
         1, 0},
        // The god forge from rank 9 on, the rank-up below it, in the main screen's place.
        {{0, 0, 0, 601, 0, 0, 0, 0}, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerItemForge*>(w) != nullptr; }, 1, 0},
        {{0, 0, 0, 602, 0, 0, 0, 0}, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerItemEnhance*>(w) != nullptr; }, 1, 0},
        // The general fragment compose page.
        {{2, 0, 0, 0, 0, 0, 0, 0}, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerGerUnion*>(w) != nullptr; }, 1, 0},
        // A general at quality 19 goes to its ascension, one at another quality to its rank-up.
        {{0, 501, 0, 0, 0, 0, 0, 0},
         [](ZR_LayerWindow* w) {
             auto* screen = dynamic_cast<ZR_LayerGerEnhanceSpecial*>(w);
             return screen && screen->getGerID() == 501;
         },
         1, 0},
        {{0, 502, 0, 0, 0, 0, 0, 0},
         [](ZR_LayerWindow* w) {
             auto* screen = dynamic_cast<ZR_LayerGerEnhance*>(w);
             // The entry kind is checked as well, since this screen is told where it was opened
             // from.
             return screen && screen->getGerID() == 502 && screen->getEntry() == kGerEnhanceEntrOther;
         },
         1, 0},
        // No owned general of that id: nothing opens.
        {{0, 999, 0, 0, 0, 0, 0, 0}, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_LayerMain*>(w) != nullptr; }, 1, 0},
    };
    for (const Case& c : cases) {
        // Each case changes what stands in the hub, so the main screen is entered again and its
        // pointer fetched anew; one kept from the case before must not be reused.
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
        ASSERT_NE(nullptr, main);
        ZR_LayerAutoMatic* popup = ZR_LayerAutoMatic::create(c.entries.data());
        // The popup has to be pushed on the main screen as in play, because Go and Close work on
        // the layer that holds it.
        main->pushLayer(popup, false);
        popup->onGoIndexClick(nullptr);
        EXPECT_TRUE(childrenOf<ZR_LayerAutoMatic>(main).empty()) << popup->getIndex();
        EXPECT_EQ(c.main, hub->getMainLayerStatus());
        EXPECT_EQ(c.sub, hub->getSubLayerStatus());
        // Asks the hub for its current sub-layer after Go, not for the main screen the case
        // started from.
        if (c.opened) EXPECT_TRUE(c.opened(hub->getSubLayer())) << popup->getIndex();
        PumpFrames(1);
    }
    // None of the suggestions may end in a notice instead of a screen.
    EXPECT_TRUE(dialogs.lites.empty());

    // Close pops it and refreshes the main screen.
    const unsigned long long refine[8] = {0, 0, 0, 0, 0, 77, 0, 0};
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    ZR_LayerAutoMatic* popup = ZR_LayerAutoMatic::create(refine);
    main->pushLayer(popup, false);
    popup->onCloseClick(nullptr);
    EXPECT_TRUE(childrenOf<ZR_LayerAutoMatic>(main).empty());
    // Closing must leave the same main screen object in place, not a new one.
    EXPECT_EQ(main, hub->getSubLayer());
}

// ---- pop-ups over the hub --------------------------------------------------------------

TEST_F(RoleWindowsTest, NothingBeneathShowsThroughTheDetailOrTheSuggestion)
{
    // Declared before the hub is presented, so that the hub and the windows are laid out for the
    // portrait stage.
    zr_test::ScopedStage phone(zr_test::portraitStage());
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    ASSERT_NE(nullptr, main);
    const unsigned long long lineup[8] = {0, 0, 0, 0, 0, 0, 1, 0};
    ZR_LayerAutoMatic* suggestion = ZR_LayerAutoMatic::create(lineup);
    // The suggestion sits inside the main screen, while the detail is added to the scene above the
    // whole hub, so the two are checked over different backgrounds.
    main->pushLayer(suggestion, false);
    ZR_LayerRoleDetail* detail = show(ZR_LayerRoleDetail::create(), 3);
    ASSERT_NE(nullptr, detail);
    PumpFrames(1);
    for (CCNode* window : {(CCNode*)detail, (CCNode*)suggestion}) {
        CCScale9Sprite* panel = panelOf(window);
        ASSERT_NE(nullptr, panel);
        // Counts within the panel's box only; the area around the panel is not part of this check.
        // The type name tells which of the two windows failed.
        EXPECT_EQ(0, seeThroughPixels(window, worldBox(panel))) << typeid(*window).name();
    }
}

namespace {

// The shown, enabled menu items of the running scene outside `popup`.
std::vector<CCMenuItem*> entriesBeneath(CCNode* popup)
{
    // These are the items that would react if the popup let a touch through. Hidden and disabled
    // ones are left out, because tapping them would prove nothing.
    std::vector<CCMenuItem*> beneath;
    std::vector<CCMenuItem*> items;
    collectNodes(CCDirector::sharedDirector()->getRunningScene(), items);
    for (CCMenuItem* item : items) {
        bool inside = false;
        // Follows the parents up to the scene. The popup counts as inside itself, so its own
        // buttons are never listed.
        for (CCNode* n = item; n; n = n->getParent()) inside = inside || n == popup;
        if (!inside && shown(item) && item->isEnabled()) beneath.push_back(item);
    }
    return beneath;
}

}  // namespace

// Taps every live hub entry while the popup is open and expects no effect, then shows that the
// popup's own two buttons do react to the same kind of touch.
TEST_F(RoleWindowsTest, SuggestionTakesTheTapsMeantForTheHubUntilClosed)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    ASSERT_NE(nullptr, main);
    const unsigned long long lineup[8] = {0, 0, 0, 0, 0, 0, 1, 0};
    ZR_LayerAutoMatic* popup = ZR_LayerAutoMatic::create(lineup);
    main->pushLayer(popup, false);
    PumpFrames(1);

    // Every entry of the hub beneath: the main screen's, the header's and the bottom bar's.
    std::vector<CCMenuItem*> beneath = entriesBeneath(popup);
    // Guards against an empty list, with which the loop below would pass without a single tap.
    ASSERT_GT(beneath.size(), 10u);
    window_test::Finger finger;
    for (CCMenuItem* item : beneath) {
        finger.tap(item);
        // Asserts after each tap and not once at the end: if a tap did change the screen, the
        // remaining item pointers could be stale and must not be tapped.
        ASSERT_EQ(main, hub->getSubLayer()) << "a tap reached the hub";
        ASSERT_EQ(kMainLayerMain, hub->getMainLayerStatus());
        // A popup pushed on the main screen is that screen's sub-layer, so another value means
        // that something was opened or closed.
        ASSERT_EQ(popup, main->getSubLayer()) << "a tap reached the main screen";
    }
    PumpFrames(1);
    EXPECT_EQ(1u, childrenOf<ZR_LayerAutoMatic>(main).size());
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_TRUE(dialogs.boxes.empty());

    CCMenuItem* close = itemTitled(popup, "关闭");
    ASSERT_NE(nullptr, close);
    // The touch that did nothing on the hub closes the popup here, which shows that the taps above
    // really were delivered.
    finger.tap(close);
    EXPECT_TRUE(childrenOf<ZR_LayerAutoMatic>(main).empty());

    // Go answers a finger too: the lineup suggestion opens the lineup page.
    popup = ZR_LayerAutoMatic::create(lineup);
    main->pushLayer(popup, false);
    PumpFrames(1);
    CCMenuItem* go = itemTitled(popup, "前往");
    ASSERT_NE(nullptr, go);
    finger.tap(go);
    EXPECT_EQ(kMainLayerTeam, hub->getMainLayerStatus());
    EXPECT_EQ(kSubLayerGerEquip, hub->getSubLayerStatus());
}

// The same check for a window on the scene itself. The header holds the button that opens this
// window, so a leaked tap would also show as a second copy of it.
TEST_F(RoleWindowsTest, DetailTakesTheTapsMeantForTheHubAndAnswersItsOwn)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setEnergy(20);
    role->setEnergyMax(20);
    // Opened as the header opens it.
    ZR_LayerRoleDetail* detail = show(ZR_LayerRoleDetail::create(), 3);
    ASSERT_NE(nullptr, detail);
    PumpFrames(1);

    // Every entry of the hub beneath: the header's (the detail's own opener among them),
    // the main screen's and the bottom bar's.
    std::vector<CCMenuItem*> beneath = entriesBeneath(detail);
    // As above, makes sure the loop has entries to tap.
    ASSERT_GT(beneath.size(), 10u);
    window_test::Finger finger;
    for (CCMenuItem* item : beneath) {
        finger.tap(item);
        ASSERT_EQ(kMainLayerMain, hub->getMainLayerStatus()) << "a tap reached the hub";
        // Exactly one: two would mean the header answered, none that a tap closed the window.
        ASSERT_EQ(1u, onScene<ZR_LayerRoleDetail>().size()) << "a tap reached the header";
    }
    PumpFrames(1);
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_TRUE(dialogs.boxes.empty());

    // Its own buttons answer a finger: the energy button, then the close button.
    CCMenuItem* buy = itemTitled(detail, "购买体力");
    ASSERT_NE(nullptr, buy);
    finger.tap(buy);
    EXPECT_TRUE(onScene<ZR_LayerRoleDetail>().empty());
    // Either kind of dialog will do here, as long as the button opens exactly one; the direct test
    // above checks which.
    EXPECT_EQ(1u, dialogs.boxes.size() + dialogs.lites.size());

    dialogs.boxes.clear();
    dialogs.lites.clear();
    // The energy button closed the first window, so the close button needs a new one.
    detail = show(ZR_LayerRoleDetail::create(), 3);
    PumpFrames(1);
    std::vector<CCControlButton*> buttons;
    collectButtons(detail, buttons);
    ASSERT_EQ(1u, buttons.size());
    finger.tap(buttons[0]);
    EXPECT_TRUE(onScene<ZR_LayerRoleDetail>().empty());
    PumpFrames(2);
}

// The level-up window and the two tips lie over the hub with its header's menus beneath:
// none of those answers a finger, the windows' own buttons do.
TEST_F(RoleWindowsTest, LevelUpAndTheTipsTakeTheTapsMeantForTheHub)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // With the limit and the level both at 5, confirming the level-up window brings up the
    // adventure tip, which the clean-up at the end of the loop allows for.
    role->setRoleAdventureLimit(5);
    role->setLevel(5);
    // Holds a way to make the window rather than the window, so each is created only when its turn
    // comes and after the one before is gone.
    struct Case {
        const char* what;
        std::function<CCNode*()> make;
    };
    const Case cases[] = {
        {"level-up window", [] { return (CCNode*)ZR_LayerRoleLevelUp::create(4, 1, 1); }},
        {"new-function tip", [] { return (CCNode*)ZR_LayerNewFuncTip::create(); }},
        {"divining tip", [] { return (CCNode*)ZR_LayerNewFuncTipDivine::create(); }},
    };
    window_test::Finger finger;
    for (const Case& c : cases) {
        CCNode* window = show(c.make(), 4);
        ASSERT_NE(nullptr, window) << c.what;
        PumpFrames(1);
        // Its own buttons, the guard's item of the whole screen aside.
        std::vector<CCRect> own;
        std::vector<CCMenuItem*> ownItems;
        collectNodes(window, ownItems);
        std::vector<CCControlButton*> ownButtons;
        collectButtons(window, ownButtons);
        // The guard's item spans the whole screen. Counted as a button it would cover every hub
        // entry, all taps would be skipped and the test would pass without checking anything.
        for (CCMenuItem* item : ownItems)
            if (item->getContentSize().width < CCDirector::sharedDirector()->getWinSize().width)
                own.push_back(zrtest::worldBox(item));
        for (CCControlButton* button : ownButtons) own.push_back(zrtest::worldBox(button));
        std::vector<CCMenuItem*> beneath = entriesBeneath(window);
        ASSERT_GT(beneath.size(), 10u) << c.what;
        for (CCMenuItem* item : beneath) {
            const CCRect box = zrtest::worldBox(item);
            const CCPoint mid(box.getMidX(), box.getMidY());
            // A hub entry whose middle lies under one of the window's own buttons is skipped: a
            // tap there rightly presses that button and would close the window.
            bool covered = false;
            for (const CCRect& r : own) covered = covered || r.containsPoint(mid);
            if (covered) continue;
            finger.tap(item);
            ASSERT_EQ(kMainLayerMain, hub->getMainLayerStatus()) << c.what << ": a tap reached the hub";
            // The window has to remain the last child of the scene, so anything opened above it by
            // a leaked tap is noticed even when the hub's state hasn't changed.
            ASSERT_EQ(window, CCDirector::sharedDirector()->getRunningScene()->getChildren()->lastObject())
                << c.what << ": a tap opened something over it";
            ASSERT_NE(nullptr, window->getParent()) << c.what;
        }
        PumpFrames(1);
        EXPECT_TRUE(dialogs.lites.empty()) << c.what;
        EXPECT_TRUE(dialogs.boxes.empty()) << c.what;

        // Its own button answers and takes it away: the level-up window's confirm (which
        // leaves the adventure's tip in its place), a tip's close, its layout's last item.
        std::vector<CCControlButton*> buttons;
        collectButtons(window, buttons);
        std::vector<CCMenuItem*> items;
        collectNodes(window, items);
        // The tap is expected to remove the window, which could free it. The extra reference keeps
        // the pointer valid for the parent check and is given back right after.
        window->retain();
        // The level-up window has control buttons and its confirm is the first; a window without
        // them is closed through its last menu item.
        if (!buttons.empty())
            finger.tap(buttons[0]);
        else if (!items.empty())
            finger.tap(items.back());
        EXPECT_EQ(nullptr, window->getParent()) << c.what << ": its own button did not answer";
        window->release();
        // Confirming the level-up window leaves a tip on the scene. It is removed here, or it
        // would lie over the hub in the next case.
        for (ZR_LayerNewFuncTip* tip : onScene<ZR_LayerNewFuncTip>()) tip->removeFromParentAndCleanup(true);
        PumpFrames(1);
    }
}

// The main screen's suggestion button shows what applies to the role: the first
// of an empty lineup place with a general to spare and an unopened box.
TEST_F(RoleWindowsTest, SuggestionButtonShowsWhatAppliesToTheRole)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    auto key = [](int k) { return ZR_TextMgr::getText(ZR_Format::fill("%d", {k})); };
    // Adds a stack to the bag. The number may be 0, which stands for a stack that has been used
    // up.
    auto own = [](unsigned long long uid, unsigned short id, unsigned short number) {
        ItemData* item = new ItemData();
        item->setItemUID(uid);
        item->setItemID(id);
        item->setItemNumber(number);
        ItemManager::getInstance()->getItemDataArray()->addObject(item);
        item->release();
    };
    // Fills the first places of the lineup with generals 700 and up. Places are counted from 1
    // here: with p at 0, general 700 goes to place 1.
    auto field = [](int places) {
        for (int p = 0; p < places; ++p) {
            addGeneral(700 + p, 10001, 0);
            ZR_TeamData::getInstance()->gerUpByGerID((unsigned char)(p + 1), 700 + p);
        }
    };
    // A full lineup leaves only the box to suggest. With four placed, general 790 is to spare, so
    // the lineup suggestion 6 wins over the box's 7 although both apply. An emptied stack, or an
    // empty place with nobody to fill it, suggests nothing.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int index;
        int title, description;
        const char* picture;
    } cases[] = {
        {"nothing applies", [&] { field(6); own(801, 21100, 500); }, -1, 0, 0, ""},
        {"a box in the bag", [&] { field(6); own(801, 21100, 500); own(802, 24001, 3); }, 7, 50000128, 50000129,
         "ccbfiles/obj_automatic_zhuangbei.ccbi"},
        {"an emptied box stack", [&] { field(6); own(802, 24001, 0); }, -1, 0, 0, ""},
        {"an empty place and a general outside the lineup", [&] { field(4); addGeneral(790, 10002, 0); own(802, 24001, 3); },
         6, 50000113, 50000120, "ccbfiles/obj_automatic_zhenwei.ccbi"},
        {"an empty place and no general to spare", [&] { field(4); }, -1, 0, 0, ""},
    };
    window_test::Finger finger;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These singletons keep their contents between cases, so all three are dropped before the
        // case fills them; otherwise generals and boxes from the case before would change the
        // suggestion.
        ZR_TeamData::destroyInstance();
        ZR_GerManager::destroyInstance();
        ItemManager::destroyInstance();
        c.setUp();
        // Presented only after the data is in place, so the main screen starts from this case's
        // generals, lineup and bag.
        ZR_SceneMain* hub = present();
        ASSERT_NE(nullptr, hub);
        ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
        ASSERT_NE(nullptr, main);
        PumpFrames(1);
        CCMenuItem* button = itemTitled(main, "我要变强");
        ASSERT_NE(nullptr, button);
        finger.tap(button);
        std::vector<ZR_LayerAutoMatic*> shownPopups = childrenOf<ZR_LayerAutoMatic>(main);
        // The button opens the popup even when nothing applies; it then has index -1 and no
        // picture.
        ASSERT_EQ(1u, shownPopups.size());
        ZR_LayerAutoMatic* popup = shownPopups[0];
        EXPECT_EQ(c.index, popup->getIndex());
        EXPECT_EQ(c.picture, popup->getPictureLayout());
        // With index -1 the case has no text keys to look up, only zeros as fillers.
        if (c.index >= 0) {
            EXPECT_TRUE(hasText(popup, key(c.title)));
            EXPECT_TRUE(hasText(popup, key(c.description)));
        }
        // Closing has to work for the empty popup too, or the player would be stuck in it.
        finger.tap(itemTitled(popup, "关闭"));
        EXPECT_TRUE(childrenOf<ZR_LayerAutoMatic>(main).empty());
    }
}

}  // namespace test_role_windows
