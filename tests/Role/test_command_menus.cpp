// The PvE and PvP command menus on their shipped layouts: what each entry shows
// from the role, the raid events and the contests, what a tap asks the server or
// the hub for, and closing on a touch outside.

#include "HubScreensTestSupport.h"
#include "../Window/PortraitTestSupport.h"
#include "../Window/DialogTestSupport.h"

#include "DeviceClock.h"
#include "ZR_TextMgr.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Mining/ZR_LayerMining.h"
#include "Game/Contest/ZR_LayerEmperor.h"
#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Arena/ZR_PvpTable.h"
#include "Game/Upgrade/ZR_TreasureRobTable.h"
#include "Game/General/GerData.h"
#include "Game/Raid/ZR_EventData.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Role/ZR_LayerPvpCommand.h"

#include <algorithm>
#include <ctime>
#include <functional>

namespace test_command_menus {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using namespace hubtest;

namespace {

// Visibility in cocos2d-x is a flag on each node that its children do not inherit, so the walk
// goes up through the parents: a visible label under a hidden badge counts as not shown. A null
// node passes the loop and gives true.
bool shown(CCNode* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// What one entry of a menu's row shows: its visible texts (blank badge labels left
// out), its visible badges and whether its highlight is on.
struct Entry {
    CCMenuItem* item = nullptr;
    std::vector<std::string> texts;
    int badges = 0;
    bool glow = false;
};

// Depth first, with a label's own text ahead of its children's and siblings in child order, which
// is what lets the tests compare whole text lists. A hidden node ends its branch, and a label
// holding nothing or just spaces adds no text.
void collectTexts(CCNode* node, std::vector<std::string>& out)
{
    if (!shown(node)) return;
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node)) {
        std::string text = label->getString();
        if (text.find_first_not_of(' ') != std::string::npos) out.push_back(text);
    }
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectTexts((CCNode*)children->objectAtIndex(i), out);
}

// Takes a snapshot: texts, badges and glow are copied as they stand now, so a test must call this
// again after an update. The item pointers are borrowed from the menu and are good only while it
// lives. A missing menu, scroll view or CCMenu gives an empty vector, so callers check the menu
// before indexing the result.
std::vector<Entry> entries(ZR_LayerCommandMenu* menu)
{
    std::vector<Entry> out;
    CCNode* container = menu && menu->getScrollView() ? menu->getScrollView()->getContainer() : nullptr;
    std::vector<CCMenu*> menus = childrenOf<CCMenu>(container);
    if (menus.empty()) return out;
    for (CCMenuItem* item : childrenOf<CCMenuItem>(menus[0])) {
        Entry e;
        e.item = item;
        collectTexts(item, e.texts);
        CCMenuItemSprite* tile = dynamic_cast<CCMenuItemSprite*>(item);
        CCArray* children = item->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            CCNode* child = (CCNode*)children->objectAtIndex(i);
            if (!child->isVisible()) continue;
            // The tile's normal, selected and disabled images are children of the item as well.
            // Without this skip the visible one, being a sprite, would be taken for the highlight
            // and each tile would read as glowing.
            if (tile && (child == tile->getNormalImage() || child == tile->getSelectedImage() ||
                         child == tile->getDisabledImage()))
                continue;
            // The order of the two casts matters: labels must leave before the sprite test, or a
            // visible caption would set the glow. What remains is sorted by class alone, a sprite
            // being the highlight and any other visible node a badge.
            if (dynamic_cast<CCLabelTTF*>(child)) continue;  // a label is a sprite too
            if (dynamic_cast<CCSprite*>(child)) e.glow = true;
            else ++e.badges;
        }
        out.push_back(e);
    }
    return out;
}

bool hasText(const Entry& e, const std::string& text)
{
    return std::find(e.texts.begin(), e.texts.end(), text) != e.texts.end();
}

// Both enums serve as indices into the vector from entries(), so their order has to match the
// order of the items in the row. Tests also loop from one enumerator to another, for example
// kAdventure to kDivine, and rely on the values being consecutive.
enum PveEntry { kCampaign, kAdventure, kHulao, kHuaRong, kNanMan, kChallengeGod, kChangban, kDivine };
enum PvpEntry { kArena, kPlunder, kKing, kAid, kOnes, kMining, kLadder, kEmperor };

// Gives the gated entries one common level, after which a test overrides the single limit it is
// about. The divining limit is left out because it is compared with a general's quality and not
// with the role's level; tests that need it set it themselves.
void setAllLimits(unsigned short level)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setRoleAdventureLimit(level);
    role->setCarbonLimit(level);
    role->setRoleHulaoLimit(level);
    role->setRoleHuaRongLimit(level);
    role->setRoleNanMLimit(level);
    role->setRoleChallengeGodLimit(level);
    role->setRoleLongBoardLimit(level);
    role->setRolePvpLimit(level);
    role->setRolePlunderLimit(level);
    role->setRoleKingLimit(level);
    role->setRoleAidLimit(level);
    role->setRoleOnesLimit(level);
    role->setRoleMiningLimit(level);
    role->setRoleWorldWarLimit(level);
    // This setter is given an unsigned char, so levels passed here must stay within 255; 256 would
    // arrive as 0 and open the entry to everybody.
    role->setRoleEmperorLimit((unsigned char)level);
}

void addGeneral(unsigned long long id, unsigned short quality)
{
    GerData* general = new GerData();
    general->setGerID(id);
    general->setGerQuallity(quality);
    ZR_GerManager::getInstance()->getGerDataArray()->addObject(general);
    // The array retained the general when it was added, so this drops the creator's reference and
    // leaves the manager's array as the owner.
    general->release();
}

// Used with 0 for the Hulao boss and 2 for the NanMan boss. Slot 1 holds the HuaRong event, which
// has its own type and its own accessor below. The cast gives null for an object of another type,
// and the callers use the result unchecked.
ZR_EventData* bossEvent(unsigned int index)
{
    return dynamic_cast<ZR_EventData*>(ZR_EventManager::getInstence()->getEvenlist()->objectAtIndex(index));
}

ZR_EventData2* huarongEvent()
{
    return dynamic_cast<ZR_EventData2*>(ZR_EventManager::getInstence()->getEvenlist()->objectAtIndex(1));
}

// Local noon of the day of `t`.
time_t localNoon(time_t t)
{
    // Anchoring on noon leaves room on both sides within the same local day, whatever time zone
    // the test machine uses: noon plus seven hours is still today, noon minus twenty-four hours is
    // yesterday.
    struct tm day;
    localtime_r(&t, &day);
    day.tm_hour = 12;
    day.tm_min = 0;
    day.tm_sec = 0;
    // With -1 mktime decides for itself whether daylight saving applies at noon. Keeping the flag
    // of `t` could shift the result by an hour on a day when the clocks change.
    day.tm_isdst = -1;
    return mktime(&day);
}

std::string openTime(time_t t)
{
    struct tm at;
    localtime_r(&t, &at);
    char text[32];
    // Hours and minutes are padded to two digits, so a start five minutes past one in the
    // afternoon reads "13:05开启". The local zone is used here as in localNoon, which keeps the
    // expected text consistent with the times the tests build.
    snprintf(text, sizeof(text), "%02d:%02d开启", at.tm_hour, at.tm_min);
    return text;
}

class CommandMenusTest : public HubScreensTest {
protected:
    // Any open command menu is closed first, so the click starts from none and the returned menu
    // is built from the present state of the role and the managers. Pointers and entries taken
    // from an earlier menu must be fetched again after this call.
    ZR_LayerPveCommand* openPve(ZR_SceneMain* hub)
    {
        hub->onCloseCommander();
        hub->onPVEClicked(nullptr);
        return hub->getPveCommand();
    }
    ZR_LayerPvpCommand* openPvp(ZR_SceneMain* hub)
    {
        hub->onCloseCommander();
        hub->onPVPClicked(nullptr);
        return hub->getPvpCommand();
    }
};

}  // namespace

TEST_F(CommandMenusTest, ClosedPveEntriesShowTheirLevelsAndRefuseTaps)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(1);
    setAllLimits(30);
    role->setRoleDivineLimit(10);
    role->setEnergy(0);
    // Quality 9 is one short of the divining limit of 10, which keeps that entry closed. The badge
    // test below uses a general of quality 10 and finds it open, so reaching the limit is enough.
    addGeneral(1, 9);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerPveCommand* pve = openPve(hub);
    ASSERT_NE(nullptr, pve);

    std::vector<Entry> row = entries(pve);
    // Has to be an ASSERT: the lines below index up to kDivine, which is 7, and a shorter row
    // would be read past its end.
    ASSERT_EQ(8u, row.size());
    EXPECT_EQ(0, row[kCampaign].badges);  // no energy
    for (int i : {kAdventure, kHulao, kHuaRong, kNanMan, kChallengeGod, kChangban})
        EXPECT_TRUE(hasText(row[i], "30级开启")) << i;
    EXPECT_TRUE(hasText(row[kDivine], "武将封神开启"));
    for (const Entry& e : row) {
        EXPECT_EQ(0, e.badges);
        EXPECT_FALSE(e.glow);
    }

    const std::string closed = "主公，此功能30级开放";
    // One notice for each tap, in enum order from kAdventure to kDivine. The first five share the
    // common level text, Changban has wording of its own, and divining takes its notice from the
    // text table.
    const std::vector<std::string> notices = {
        closed, closed, closed, closed, closed, "主公您的等级未达到30级，无法进入长坂坡",
        ZR_TextMgr::getText("50000051")};
    for (int i = kAdventure; i <= kDivine; ++i) row[i].item->activate();
    EXPECT_EQ(notices, dialogs.lites);
    EXPECT_EQ(kMainLayerMain, hub->getMainLayerStatus());
    // A refused tap must leave the menu itself in place, not merely a menu, hence the comparison
    // with the pointer from before the taps.
    EXPECT_EQ(pve, hub->getPveCommand());

    // The campaign has no gate.
    row[kCampaign].item->activate();
    // The role is still at level 1 with no energy here, so neither of them holds the campaign
    // back.
    EXPECT_EQ(kMainLayerCampaign, hub->getMainLayerStatus());
    EXPECT_EQ(kSubLayerNormal, hub->getSubLayerStatus());
    EXPECT_EQ(nullptr, hub->getPveCommand());
}

// Level 50 is above the common limit of 10 and the general's quality of 12 is above the divining
// limit, so no gate stands in the way and each tap has to end in a campaign container of the
// matching type.
TEST_F(CommandMenusTest, OpenPveEntriesSwitchTheHubToTheirCampaignFeature)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(50);
    setAllLimits(10);
    role->setRoleDivineLimit(10);
    addGeneral(1, 12);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerPveCommand* pve = openPve(hub);
    ASSERT_NE(nullptr, pve);
    entries(pve)[kCampaign].item->activate();
    EXPECT_EQ(kMainLayerCampaign, hub->getMainLayerStatus());
    EXPECT_EQ(kSubLayerNormal, hub->getSubLayerStatus());
    ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
    ASSERT_NE(nullptr, campaign);
    EXPECT_EQ(kSubLayerNormal, campaign->getCampaignType());
    EXPECT_EQ(nullptr, hub->getPveCommand()) << "a jump closes the menu";
    EXPECT_TRUE(dialogs.lites.empty());

    // The world bosses, the god challenge and the adventure map open their container page too.
    for (auto boss : {std::make_pair(kHulao, kSubLayerHulao), std::make_pair(kNanMan, kSubLayerNanMan),
                      std::make_pair(kChallengeGod, kSubLayerChallengeGod), std::make_pair(kAdventure, kSubLayerAdventure)}) {
        // Going back to the main page each time is what gives the checks their force. Otherwise
        // the hub would still report the campaign layer from the previous jump, and a tap that did
        // nothing could pass the first check.
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        pve = openPve(hub);
        ASSERT_NE(nullptr, pve);
        entries(pve)[boss.first].item->activate();
        EXPECT_EQ(kMainLayerCampaign, hub->getMainLayerStatus()) << boss.first;
        EXPECT_EQ(boss.second, hub->getSubLayerStatus()) << boss.first;
    }

    // The two trials open in the campaign container.
    const struct {
        int entry;
        int type;
    } trials[] = {{kHuaRong, kSubLayerHuaRong}, {kChangban, kSubLayerChangban}};
    for (const auto& t : trials) {
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        pve = openPve(hub);
        ASSERT_NE(nullptr, pve);
        dialogs = Dialogs();
        entries(pve)[t.entry].item->activate();
        EXPECT_TRUE(dialogs.lites.empty()) << t.entry;
        ZR_LayerMainCampaign* trial = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
        ASSERT_NE(nullptr, trial) << t.entry;
        EXPECT_EQ(t.type, trial->getCampaignType());
    }
}

// Two different limits are at work. The text and the glow compare the level with the Hulao limit,
// while the tap compares it with the carbon limit. At level 20 the test first sets them to 30 and
// 10, then to 10 and 30, so that each half is seen open while the other is closed.
TEST_F(CommandMenusTest, HulaoTapFollowsTheDungeonTierWhileItsTextFollowsTheBoss)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(20);
    setAllLimits(10);
    role->setRoleHulaoLimit(30);
    ZR_EventManager::getInstence()->setIsHulaoOnLine(true);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerPveCommand* pve = openPve(hub);
    ASSERT_NE(nullptr, pve);
    Entry hulao = entries(pve)[kHulao];
    EXPECT_TRUE(hasText(hulao, "30级开启"));
    EXPECT_FALSE(hulao.glow) << "running, but below the boss's level";

    // Open by the dungeon tier's level.
    hulao.item->activate();
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(kSubLayerHulao, hub->getSubLayerStatus());
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    dialogs = Dialogs();

    // Past the tier's level but not the dungeon tier's: the text reads running, the tap refuses.
    role->setRoleHulaoLimit(10);
    role->setCarbonLimit(30);
    // The limits were changed behind the menu's back, so the menu is opened anew and its entry
    // read again; the old snapshot would still show the level text.
    pve = openPve(hub);
    hulao = entries(pve)[kHulao];
    EXPECT_TRUE(hasText(hulao, "副本攻打中"));
    EXPECT_TRUE(hulao.glow);
    hulao.item->activate();
    EXPECT_EQ(std::vector<std::string>{"主公，此功能30级开放"}, dialogs.lites);
}

// What a counter shows depends on what is left. For divining that is the limit minus the tries
// used: 3 - 3 = 0 gives no badge and no number, and after the update 3 - 1 = 2 gives a badge and
// the text "2".
TEST_F(CommandMenusTest, PveBadgesFollowTheRoleAndTheManagers)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(50);
    setAllLimits(10);
    role->setRoleDivineLimit(10);
    addGeneral(1, 10);
    role->setEnergy(5);
    role->setDiscoveryTimes(0);
    role->setChallengeFreeTimes(2);
    ZR_EventManager::getInstence()->setCBTimes(0);
    ZR_DiviningData* divining = ZR_DiviningData::getInstance();
    divining->setAugurTimesLimit(3);
    divining->setAugurTimes(3);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerPveCommand* pve = openPve(hub);
    ASSERT_NE(nullptr, pve);

    std::vector<Entry> row = entries(pve);
    EXPECT_EQ(1, row[kCampaign].badges);
    EXPECT_EQ((std::vector<std::string>{"战役", "主线征战"}), row[kCampaign].texts) << "the count stays hidden";
    EXPECT_EQ(0, row[kAdventure].badges);
    EXPECT_EQ(1, row[kChallengeGod].badges);
    EXPECT_TRUE(hasText(row[kChallengeGod], "剩余次数"));
    EXPECT_EQ(0, row[kChangban].badges);
    EXPECT_TRUE(hasText(row[kChangban], "剩余次数"));
    // Divining open with no tries left: no badge, the text still reads what is left.
    EXPECT_EQ(0, row[kDivine].badges);
    EXPECT_EQ((std::vector<std::string>{"占卜", "剩余次数"}), row[kDivine].texts);

    // The updates refresh the counters.
    role->setEnergy(0);
    role->setDiscoveryTimes(2);
    ZR_EventManager::getInstence()->setCBTimes(1);
    divining->setAugurTimes(1);
    // The setters alone do not redraw the open menu; delivering this update makes it read its
    // sources again. One message is enough to refresh all four entries changed above, although
    // their values come from three different objects.
    deliver(pve, 10114);
    row = entries(pve);
    EXPECT_EQ(0, row[kCampaign].badges);
    EXPECT_EQ(1, row[kAdventure].badges);
    EXPECT_EQ(1, row[kChangban].badges);
    EXPECT_EQ(1, row[kDivine].badges);
    EXPECT_EQ((std::vector<std::string>{"占卜", "剩余次数", "2"}), row[kDivine].texts);
}

TEST_F(CommandMenusTest, RaidTextsFollowTheServerClockAndTheRaidPushes)
{
    LoopbackGameServer server;
    const time_t noon = localNoon(1798113600);  // a day in December 2026
    // The three times fall at 13:05, 19:00 and 14:00 on the chosen day, all later than the
    // server's noon, so the menu has a start time to show for each of them.
    const time_t hulaoBegin = noon + 3600 + 5 * 60;
    const time_t nanmanBegin = noon + 7 * 3600;
    const time_t huarongNext = noon + 2 * 3600;
    // The answer carries the next start as four bytes of hex followed by one more byte. It is set
    // up before connecting, so it is ready when the menu asks.
    server.answer(11360, LoopbackGameServer::Frame(11361, HexBytes(hex32((unsigned int)huarongNext) + " 01")));
    ASSERT_TRUE(ConnectClient(server));
    // The clock must be set before the menu is opened, since the texts come from comparing the
    // begin times with the server's time. With the real clock the result would depend on the day
    // the test is run.
    setServerTime((unsigned int)noon);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(50);
    setAllLimits(10);
    bossEvent(0)->setBeginTime((int)hulaoBegin);
    bossEvent(2)->setBeginTime((int)nanmanBegin);
    huarongEvent()->setBeginTime((int)(noon - 24 * 3600));  // yesterday's: stale

    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerPveCommand* pve = openPve(hub);
    ASSERT_NE(nullptr, pve);
    std::vector<Entry> row = entries(pve);
    EXPECT_TRUE(hasText(row[kHulao], openTime(hulaoBegin)));
    EXPECT_TRUE(hasText(row[kNanMan], openTime(nanmanBegin)));
    // A begin time that has passed reads as a raid in progress, so yesterday's value shows this
    // text until the server's answer replaces it.
    EXPECT_TRUE(hasText(row[kHuaRong], "副本攻打中"));

    // The stale begin time is asked for again; the answer rewrites the text without asking twice.
    ASSERT_TRUE(waitForFramesOf(server, 11360, 1));
    // A request without a payload: a two-byte length of 5 that counts the whole frame, a zero
    // byte, then the message number, 0x2C60 being 11360.
    EXPECT_EQ("00 05 00 2C 60", framesOf(server, 11360)[0]);
    ASSERT_TRUE(pumpUntil([&] { return hasText(entries(pve)[kHuaRong], openTime(huarongNext)); }));

    // The boss goes on line: the manager learns it first, then the menu shows it.
    server.send(LoopbackGameServer::Frame(12501, HexBytes("01 01")));
    // entries() is called anew on each poll, because a snapshot taken before the push would never
    // change.
    ASSERT_TRUE(pumpUntil([&] { return hasText(entries(pve)[kHulao], "副本攻打中"); }));
    EXPECT_TRUE(entries(pve)[kHulao].glow);
    EXPECT_FALSE(entries(pve)[kNanMan].glow);
    // These extra frames give a second request the time to go out before the count is checked, so
    // the 1 below means that neither the answer nor the push led to another one.
    PumpFrames(10);
    EXPECT_EQ(1u, framesOf(server, 11360).size());
}

// The PvP entries that open their pages from the menu (the ladder arena's are tested in
// tests/CrossServer, the king contest's in tests/Contest).
TEST_F(CommandMenusTest, PvpEntriesOpenTheirPages)
{
    // The answers are all in place before the client connects, covering the requests made by the
    // taps as well as those made by the pages they open. The test then only has to tap and pump
    // frames.
    LoopbackGameServer server;
    server.answer(12101, LoopbackGameServer::Frame(12102));
    server.answer(12920, LoopbackGameServer::Frame(12921));
    server.answer(13701, LoopbackGameServer::Frame(13702, HexBytes("01")));
    server.answer(14601, LoopbackGameServer::Frame(14602));
    server.answer(14604, LoopbackGameServer::Frame(14605));
    server.answer(12803, LoopbackGameServer::Frame(12804, HexBytes("01")));
    ASSERT_TRUE(ConnectClient(server));
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(60);
    setAllLimits(10);
    ZR_OnesData::getInstance()->setSessionID(3);
    ZR_WorldWarData::getInstance()->setGroupID(7);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);

    // The arena and treasure-rob entries open the PvP hub on their pages.
    const struct {
        int entry;
        int type;
        std::function<bool(ZR_LayerWindow*)> page;
    } opened[] = {
        {kArena, kSubLayerPvpTable, [](ZR_LayerWindow* w) { return dynamic_cast<ZR_PvpTable*>(w) != nullptr; }},
        {kPlunder, kSubLayerTreasureRob,
         [](ZR_LayerWindow* w) { return dynamic_cast<ZR_TreasureRobTable*>(w) != nullptr; }},
    };
    for (const auto& o : opened) {
        // The PvP status has to be reached afresh by each tap, so the hub returns to its main page
        // first and the dialogs recorded so far are dropped.
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        dialogs = Dialogs();
        ZR_LayerPvpCommand* pvp = openPvp(hub);
        ASSERT_NE(nullptr, pvp);
        entries(pvp)[o.entry].item->activate();
        EXPECT_TRUE(dialogs.lites.empty()) << o.entry;
        EXPECT_EQ(kMainLayerPVP, hub->getMainLayerStatus());
        ZR_LayerPVP* pvpHub = dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
        ASSERT_NE(nullptr, pvpHub) << o.entry;
        EXPECT_EQ(o.type, pvpHub->getLayerPVPType());
        EXPECT_TRUE(o.page(pvpHub->getSubLayer())) << o.entry;
    }

    // The emperor entry asks for the contest's state and opens the bracket on its answer.
    {
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        dialogs = Dialogs();
        ZR_LayerPvpCommand* menu = openPvp(hub);
        ASSERT_NE(nullptr, menu);
        entries(menu)[kEmperor].item->activate();
        // The request puts up a wait box at once, before any answer. The size is asserted because
        // the next line reads the first element.
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ(15, dialogs.waits[0].seconds);
        // The page does not open inside the tap: the hub changes layer when the 12804 reply with
        // 01 has come back, so frames are pumped until the status turns.
        ASSERT_TRUE(pumpUntil([&] { return hub->getMainLayerStatus() == kMainLayerPVP; }));
        EXPECT_TRUE(dialogs.lites.empty());
        ZR_LayerPVP* pvpHub = dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
        ASSERT_NE(nullptr, pvpHub);
        EXPECT_EQ(kSubLayerEmperor, pvpHub->getLayerPVPType());
        EXPECT_NE(nullptr, dynamic_cast<ZR_LayerEmperor*>(pvpHub->getSubLayer()));
    }

    // The mining entry asks for the mining info, opens the mining page on its answer
    // and asks for the unread report count.
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    dialogs = Dialogs();
    // Marks where the server's record stands before the tap, so that frames sent by the earlier
    // entries do not get into the comparison below.
    const size_t before = server.frames().size();
    ZR_LayerPvpCommand* pvp = openPvp(hub);
    ASSERT_NE(nullptr, pvp);
    entries(pvp)[kMining].item->activate();
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15, dialogs.waits[0].seconds);
    ASSERT_TRUE(pumpUntil([&] { return hub->getMainLayerStatus() == kMainLayerPVP; }));
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_GE(dialogs.removals, 1) << "the wait ends with the answer";
    ZR_LayerPVP* pvpHub = dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
    ASSERT_NE(nullptr, pvpHub);
    EXPECT_EQ(kSubLayerMining, pvpHub->getLayerPVPType());
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerMining*>(pvpHub->getSubLayer()));
    std::vector<std::string> sent;
    // The list is rebuilt on each poll from the mark onward, since appending to the previous
    // result would count the same frame twice. The message number is taken from bytes 3 and 4,
    // after the length and the zero byte.
    ASSERT_TRUE(WaitUntil([&] {
        sent.clear();
        std::vector<Bytes> all = server.frames();
        for (size_t i = before; i < all.size(); ++i) {
            unsigned short id = (unsigned short)((all[i][3] << 8) | all[i][4]);
            if (id == 13701 || id == 13740) sent.push_back(ToHex(all[i]));
        }
        return sent.size() >= 2;
    }));
    // Order counts: first the info request 13701 (0x3585), then 13740 (0x35AC) for the reports.
    // The second is 13 bytes long, five of header and eight of zero payload, which matches its
    // length field 0x0D.
    EXPECT_EQ((std::vector<std::string>{"00 05 00 35 85", "00 0D 00 35 AC 00 00 00 00 00 00 00 00"}), sent);
}

TEST_F(CommandMenusTest, RefusedPvpEntriesSayWhyAndOpenNothing)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(60);
    setAllLimits(10);
    // Puts the king contest above the role's level of 60. The aid entry keeps the limit of 10, yet
    // its tap is refused too, with a notice of its own, so that refusal is not about the level.
    role->setRoleKingLimit(70);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerPvpCommand* pvp = openPvp(hub);
    ASSERT_NE(nullptr, pvp);
    // One snapshot serves the whole test because refusals leave the menu open, and the item
    // pointers therefore stay valid through all the cases.
    std::vector<Entry> row = entries(pvp);

    row[kKing].item->activate();
    row[kAid].item->activate();
    EXPECT_EQ((std::vector<std::string>{"主公，此功能70级开放", "活动暂未开放，尽请期待。"}), dialogs.lites);
    EXPECT_TRUE(dialogs.waits.empty());

    struct Case {
        int entry;  // -1: no tap, only the reply
        unsigned short reply;
        const char* payload;
        const char* notice;  // null: none
    } cases[] = {
        {-1, 12103, "", "此活动未开启"},
        {kEmperor, 12804, "02", "活动尚未开启"},
        {kEmperor, 12804, "03", "未知错误"},
        {kEmperor, 12804, "04", nullptr},
        {kEmperor, 12804, "", nullptr},
        {kOnes, 12921, "", "活动尚未开启"},
        {kMining, 13702, "00", "未知错误"},
        {kMining, 13702, "", "未知错误"},
    };
    // No server is connected; replies are handed straight to the menu. Where an entry is given the
    // tap comes first, because it registers the listener for replies such as 12921 and 13702.
    // Clearing the dialogs before the tap makes the single removal and the notice belong to this
    // case alone.
    for (const Case& c : cases) {
        dialogs = Dialogs();
        if (c.entry >= 0) row[c.entry].item->activate();
        deliver(pvp, c.reply, c.payload);
        EXPECT_EQ(1, dialogs.removals) << c.reply << " " << c.payload;
        // A null notice means that the reply ends the wait without a word, as 12804 does for 04
        // and for an empty payload. An empty 13702 is instead treated like 00 and reports an
        // error.
        EXPECT_EQ(c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}, dialogs.lites)
            << c.reply << " " << c.payload;
        EXPECT_EQ(kMainLayerMain, hub->getMainLayerStatus());
    }
    // Answered: the listeners of the taps are gone.
    EXPECT_EQ(0, registrations(pvp, {12921, 13702}));
}

TEST_F(CommandMenusTest, PvpTextsTellTheSchedulesFromTheServerClock)
{
    const unsigned int now = 1700000000;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(60);
    setAllLimits(10);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    setServerTime(now);
    ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
    ZR_EmperorDataManager* emperor = ZR_EmperorDataManager::getInstance();
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    ZR_MiningDataManager* mining = ZR_MiningDataManager::getInstance();

    // The cases run in order and build on each other. The "未报名参加" case needs the sign-up time of 0
    // set just before it, and the later ladder cases need the war state of 1. The emperor limit of
    // 61 comes last because from then on the level text replaces that entry's schedule.
    struct Case {
        std::function<void()> set;
        int entry;
        // Remaining time is cut down to whole units, not rounded: 90 seconds read "00:01", 30
        // hours read one day and 50 hours two days. Under a minute the emperor text counts
        // seconds. For the king contest and the ladder a time already past reads 0 hours, never a
        // negative number.
        std::string text;
    } cases[] = {
        {[&] { emperor->setFirstStartTime(0); }, kEmperor, "活动暂未开放"},
        {[&] { emperor->setFirstStartTime(now + 90); }, kEmperor, "00:01后开启"},
        {[&] { emperor->setFirstStartTime(now + 30); }, kEmperor, "30秒后开启"},
        {[&] { emperor->setFirstStartTime(now + 3 * 3600 + 120); }, kEmperor, "03:02后开启"},
        {[&] { emperor->setFirstStartTime(now + 2 * 86400 + 5); }, kEmperor, "2天后开启"},
        {[&] { emperor->setFirstStartTime(now - 1); }, kEmperor, "活动已开启"},
        {[&] { king->setFirstSignTime(now + 30 * 3600); }, kKing, "还有1天开启"},
        {[&] { king->setFirstSignTime(now + 5 * 3600); }, kKing, "还有5小时开启"},
        {[&] { king->setFirstSignTime(now - 7200); }, kKing, "还有0小时开启"},
        {[&] { king->setFirstSignTime(0); king->setIsJoin(true); }, kKing, "已报名参加"},
        {[&] { king->setIsJoin(false); }, kKing, "未报名参加"},
        {[&] { ones->setStatus(1); }, kOnes, "活动已开启"},
        {[&] { ones->setStatus(0); ones->setSessionID(4); }, kOnes, "本届已结束"},
        {[&] { ones->setSessionID(0); }, kOnes, "活动未开启"},
        {[&] { ladder->setRegisterState(1); }, kLadder, "已报名参加"},
        {[&] { ladder->setWarState(1); ladder->setWorldWarCountDown(now - 100); }, kLadder, "0小时后结束"},
        {[&] { ladder->setWorldWarCountDown(now + 50 * 3600); }, kLadder, "2天后结束"},
        {[&] { ladder->setWorldWarCountDown(now + 7200); }, kLadder, "2小时后结束"},
        {[&] { mining->setDigTimes(3); }, kMining, "剩余挖矿"},
        {[&] { role->setRoleEmperorLimit(61); }, kEmperor, "61级开启"},
    };
    // The menu is opened again for each case, so the text is worked out from the values just set
    // and no update message is needed.
    for (const Case& c : cases) {
        c.set();
        ZR_LayerPvpCommand* pvp = openPvp(hub);
        ASSERT_NE(nullptr, pvp);
        EXPECT_TRUE(hasText(entries(pvp)[c.entry], c.text)) << c.text;
    }

    // Badges: mining with digs left; the contests' badges stay hidden.
    ZR_LayerPvpCommand* pvp = openPvp(hub);
    std::vector<Entry> row = entries(pvp);
    // The three digs set in the table above are still in force here.
    EXPECT_EQ(1, row[kMining].badges);
    EXPECT_EQ(0, row[kKing].badges);
    EXPECT_EQ(0, row[kOnes].badges);
    EXPECT_EQ(0, row[kEmperor].badges);
    // No digs: the mining text goes with its badge once the level is reached.
    mining->setDigTimes(0);
    deliver(pvp, 10107);
    EXPECT_EQ((std::vector<std::string>{"挖矿"}), entries(pvp)[kMining].texts);
}

// At level 15 the arena, with its limit of 10, is open and robbing, with 20, is closed. Arena
// tries of 0 and robbing tries of 5 then show that tries matter only once the level is reached.
TEST_F(CommandMenusTest, ArenaAndRobbingFollowTheirTries)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(15);
    setAllLimits(10);
    role->setRolePlunderLimit(20);
    role->setPVPTimes(0);
    role->setPlunderTimes(5);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerPvpCommand* pvp = openPvp(hub);
    ASSERT_NE(nullptr, pvp);
    std::vector<Entry> row = entries(pvp);
    // No tries left with the level reached: badge and text hidden.
    EXPECT_EQ((std::vector<std::string>{"竞技场"}), row[kArena].texts);
    EXPECT_EQ(0, row[kArena].badges);
    // Below the level: the level text, whatever the tries.
    EXPECT_EQ((std::vector<std::string>{"夺宝", "20级开启"}), row[kPlunder].texts);
    EXPECT_EQ(0, row[kPlunder].badges);

    // The tries come back with their update.
    role->setPVPTimes(3);
    deliver(pvp, 10116);
    row = entries(pvp);
    EXPECT_EQ((std::vector<std::string>{"竞技场", "剩余挑战"}), row[kArena].texts);
    EXPECT_EQ(1, row[kArena].badges);
    // Exactly the robbing limit, so this also checks that an equal level opens the entry. The five
    // tries were there all along and now show in place of the level text.
    role->setLevel(20);
    deliver(pvp, 10117);
    EXPECT_EQ((std::vector<std::string>{"夺宝", "剩余夺宝"}), entries(pvp)[kPlunder].texts);
}

TEST_F(CommandMenusTest, TouchOutsideTheRowClosesBothMenus)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerPveCommand* pve = openPve(hub);
    ASSERT_NE(nullptr, pve);
    PumpFrames(30);  // "open" has run
    // The row's first node is its "scrollsize".
    CCNode* area = dynamic_cast<CCNode*>(pve->getScrollView()->getContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, area);
    const CCSize size = area->getContentSize();
    // With a width of 0 the points meant to be inside and outside would nearly coincide, and the
    // cases below would prove nothing.
    ASSERT_GT(size.width, 0);
    struct Case {
        // Points are in the row's own coordinates. The right and top edges still belong to the
        // row, while one unit beyond them is outside, as is one unit left of it. A point 20 below
        // the bottom does not count as outside and leaves the menu open.
        float x, y;
        bool outside;
    } cases[] = {
        {size.width / 2, size.height / 2, false}, {size.width, size.height / 2, false},
        {size.width / 2, size.height, false},     {size.width / 2, -20, false},
        {-1, size.height / 2, true},              {size.width + 1, size.height / 2, true},
        {size.width / 2, size.height + 1, true},
    };
    for (const Case& c : cases) {
        // An outside touch in the previous case has closed the menu, so both the menu and its area
        // are fetched again before the next point is converted to the screen.
        pve = openPve(hub);
        ASSERT_NE(nullptr, pve);
        PumpFrames(30);
        area = dynamic_cast<CCNode*>(pve->getScrollView()->getContainer()->getChildren()->objectAtIndex(0));
        CCPoint world = area->convertToWorldSpace(CCPoint(c.x, c.y));
        // The return value and the closing go together: the menu claims a touch outside the row
        // and closes on it, and lets a touch inside pass unclaimed.
        EXPECT_EQ(c.outside, pve->ccTouchBegan(touchAt(world.x, world.y), nullptr)) << c.x << "," << c.y;
        EXPECT_EQ(c.outside, hub->getPveCommand() == nullptr) << c.x << "," << c.y;
    }
}

// A finger reaches every PvE entry on each design size: it drags the row until the
// entry stands inside the list's frame on the screen and taps it there.
TEST_F(CommandMenusTest, AFingerDragsThePveRowToEveryEntryOnEverySize)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(50);
    setAllLimits(10);
    role->setRoleDivineLimit(10);
    addGeneral(1, 12);
    const zr_test::Stage stages[] = {zr_test::portraitStage(480), zr_test::portraitStage(568), zr_test::tabletStage()};
    for (const zr_test::Stage& stage : stages) {
        // The hub is built after the stage is set, so its layout is made for this design size; a
        // hub from the previous size must not be reused.
        zr_test::ScopedStage screen(stage);
        const std::string size = std::to_string((int)stage.designWidth) + "x" + std::to_string((int)stage.designHeight);
        ZR_SceneMain* hub = present();
        ASSERT_NE(nullptr, hub) << size;
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        for (int entry = kCampaign; entry <= kDivine; ++entry) {
            hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
            ZR_LayerPveCommand* pve = openPve(hub);
            ASSERT_NE(nullptr, pve) << size;
            PumpFrames(40);  // the opening timeline
            CCScrollView* list = pve->getScrollView();
            CCNode* frame = list->getParent();
            const CCPoint low = frame->convertToWorldSpace(CCPointZero);
            const CCPoint high = frame->convertToWorldSpace(
                CCPoint(frame->getContentSize().width, frame->getContentSize().height));
            // The frame may reach beyond the screen, and a finger cannot. Only the part between 0
            // and the window's width is used, and it must be more than 40 wide to leave room for
            // the strokes.
            const float left = std::max(0.0f, low.x), right = std::min(win.width, high.x);
            ASSERT_LT(left + 40, right) << size << ": the row's frame is off the screen";
            const float y = (low.y + high.y) / 2;
            CCMenuItem* item = entries(pve)[entry].item;
            // Worked out anew on each call, because the item moves with the row while it is
            // dragged.
            auto centre = [item] {
                return item->getParent()->convertToWorldSpace(
                    CCPoint(item->boundingBox().getMidX(), item->boundingBox().getMidY()));
            };
            // Short strokes from the row's middle, towards the entry, until it is in view.
            window_test::Finger finger;
            // The cap of 20 strokes keeps a row that does not move from looping for ever; the
            // assertion after the loop then reports where the entry stayed. The margin of 10 keeps
            // the tap off the very edge of the frame.
            for (int stroke = 0; stroke < 20 && (centre().x < left + 10 || centre().x > right - 10); ++stroke) {
                const float step = centre().x > right ? -40.0f : 40.0f;
                const float from = (left + right) / 2;
                finger.at(from, y);
                finger.send(0);
                // Each stroke is split into four moves of 10 units with a frame between them, so
                // the list sees a gradual drag and not one jump.
                for (int i = 1; i <= 4; ++i) {
                    finger.at(from + step * i / 4, y);
                    finger.send(1);
                    PumpFrames(1);
                }
                finger.send(2);
                // Reading the centre while the row is still gliding would aim the next stroke or
                // the tap at a place the entry has already left.
                PumpFrames(60);  // the row settles
            }
            const CCPoint at = centre();
            ASSERT_TRUE(at.x >= left && at.x <= right) << size << " entry " << entry << " stays at " << at.x;
            dialogs = Dialogs();
            finger.tap(at.x, at.y);
            // Every entry opens its page, with no notice.
            EXPECT_EQ(std::vector<std::string>{}, dialogs.lites) << size << " entry " << entry;
            EXPECT_EQ(kMainLayerCampaign, hub->getMainLayerStatus()) << size << " entry " << entry;
            if (entry == kNanMan)
                EXPECT_EQ(kSubLayerNanMan, hub->getSubLayerStatus()) << size;
            if (entry == kAdventure)
                EXPECT_EQ(kSubLayerAdventure, hub->getSubLayerStatus()) << size;
        }
    }
}

TEST_F(CommandMenusTest, MenuDestroyedWhileWaitingLeavesNoListener)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(60);
    setAllLimits(10);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_LayerPvpCommand* pvp = openPvp(hub);
    ASSERT_NE(nullptr, pvp);
    std::vector<Entry> row = entries(pvp);
    // No server answers here, so the three taps stay pending. Between them they leave four
    // listeners: one each for mining and the ones entry, and two for the ladder, which listens to
    // both 14602 and 14603.
    row[kMining].item->activate();
    row[kLadder].item->activate();
    row[kOnes].item->activate();
    // Kept for the lookup after the menu is gone; from then on it serves only as a key and must
    // not be dereferenced.
    CCObject* owner = pvp;
    EXPECT_EQ(4, registrations(owner, {13702, 14602, 14603, 12921}));

    // Closed before the answers come; the menu goes at the end of its timeline.
    hub->onCloseCommander();
    // Closing plays a timeline before the menu is removed, so frames are pumped first. The last
    // check covers the numbers listened to from the start as well as those added by the taps,
    // since one left behind would point to a destroyed menu.
    PumpFrames(60);
    EXPECT_TRUE(childrenOf<ZR_LayerPvpCommand>(hub).empty());
    EXPECT_EQ(0, registrations(owner, {10107, 10116, 10117, 12102, 12103, 12804, 12921, 13702, 14602, 14603, 14605}));
}

TEST_F(CommandMenusTest, NothingBeneathShowsThroughTheMenus)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    addGeneral(1, 9);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    for (int kind = 0; kind < 2; ++kind) {
        CCNode* menu = kind == 0 ? (CCNode*)openPve(hub) : (CCNode*)openPvp(hub);
        ASSERT_NE(nullptr, menu);
        // Measured only after the opening has ended, when the panel stands at its final place and
        // the box taken from it fits what is drawn.
        PumpFrames(40);  // the opening timeline
        CCScale9Sprite* panel = zrtest::panelOf(menu);
        ASSERT_NE(nullptr, panel) << kind;
        EXPECT_EQ(0, zrtest::seeThroughPixels(menu, zrtest::worldBox(panel))) << (kind == 0 ? "PvE" : "PvP");
    }
}

}  // namespace test_command_menus
