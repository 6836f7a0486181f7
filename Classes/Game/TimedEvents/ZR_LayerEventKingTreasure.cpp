/*
 * Drives an event page on which a highlight runs round a board of prize cards and stops on those
 * won. Button taps only send requests through the shared event manager; replies come back to one
 * handler, which redraws the page from the manager's data or starts the next queued turn. A turn's
 * cards sit in one shared list from the moment it starts until the pause after it ends, while
 * chained delay actions move the highlight, launch the prize pictures and list the rewards. A
 * one-second tick keeps the countdown and the visible button group in step with the event's
 * stages.
 */
#include "ZR_LayerEventKingTreasure.h"

#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

#include "CPropBox.h"
#include "ZR_LayerKingBoxInfo.h"
#include "ZR_LayerKingStoreHouseRank.h"

USING_NS_CC;
USING_NS_CC_EXT;

const char* const ZR_LayerEventKingTreasure::kLayout = "ccbfiles/obj_event_storehouse.ccbi";
const char* const ZR_LayerEventKingTreasure::kHighlightLayout = "ccbfiles/obj_treasurehouse_effect2.ccbi";
const float ZR_LayerEventKingTreasure::kFlightX = 40.0f;
const float ZR_LayerEventKingTreasure::kFlightY = 40.0f;
const float ZR_LayerEventKingTreasure::kFlightSeconds = 1.5f;
const float ZR_LayerEventKingTreasure::kTurnPause = 2.0f;

namespace {

// Replies the page hears for its whole life; 13017 only between a rank tap and its reply.
const unsigned short kReplies[] = {13003, 13007, 13010, 13012, 13014, 13019, 13024};
// Kept out of kReplies because it is registered by onRankBarClicked and dropped again as soon as
// the reply arrives.
const unsigned short kRankReply = 13017;
const int kWindowTag = 10086;
const int kHubTag = 101;
const float kWaitSeconds = 15.0f;
const float kListStep = 0.2f;
// Stands for "nothing landed on yet". The step arithmetic relies on this exact value: adding 1 to
// it in an unsigned short wraps to 0, so the first run starts at position 0.
const unsigned short kNoPosition = 65535;

// The order has to agree with the kMenu constants, because onAssignCCBMemberVariable stores each
// item in m_pMenuItems at its place in this table.
const char* const kMenuNames[] = {"explore_free", "explore_one", "explore_ten",
                                  "reward_get",   "rank_bar",    "refresh_menu"};

// The function-local static is built on first use, so a source can be set before any page exists.
// It is shared by all pages and starts out empty.
std::function<int()>& randomSource()
{
    static std::function<int()> source;
    return source;
}

// Falls back to std::rand while no source is set, so passing an empty function to setRandomSource
// restores the default.
int nextRandom()
{
    return randomSource() ? randomSource()() : std::rand();
}

ZR_KingTreasuresEventManager* house()
{
    return ZR_KingTreasuresEventManager::getInstance();
}

// "member%d" with `n`.
std::string numbered(const char* pattern, int n)
{
    return ZR_Format::fill(pattern, {(long long)n});
}

// Splits seconds into days, hours, minutes and seconds. 93784 gives 1 day (86400), then 7384 left:
// 2 hours, 3 minutes, 4 seconds, printed as 01天02时03分04秒.
std::string countdown(const char* prefix, unsigned int left)
{
    return std::string(prefix) +
           ZR_Format::fill("%02ld天%02ld时%02ld分%02ld秒",
                           {(long long)(left / 86400), (long long)((left % 86400) / 3600),
                            (long long)((left % 3600) / 60), (long long)((left % 3600) % 60)});
}

}  // namespace

void ZR_LayerEventKingTreasure::setRandomSource(const std::function<int()>& source)
{
    randomSource() = source;
}

ZR_LayerEventKingTreasure::ZR_LayerEventKingTreasure()
    : m_pFreeNode(nullptr)
    , m_pHonoreeNode(nullptr)
    , m_pExpendNode(nullptr)
    , m_pPassNode(nullptr)
    , m_pCurrentRank(nullptr)
    , m_pSearchValue(nullptr)
    , m_pStopTime(nullptr)
    , m_pMenuItems()
    , m_pRefreshNeedCoin(nullptr)
    , m_pOneTimeNeedGold(nullptr)
    , m_pTenTimesNeedGold(nullptr)
    , m_pFreeTimes(nullptr)
    , m_pParticle(nullptr)
    , m_pProgressBar(nullptr)
    , m_pBoxNodes()
    , m_pMarkNodes()
    , m_pBoxButtonNodes()
    , m_pBoxValues()
    , m_pOpenedBoxes()
    , m_nMultiplier(1)
    , m_pHighlights()
    , m_blink()
    , m_nStep(0)
    , m_nSteps(0)
    , m_nCurrentPos(kNoPosition)
    , m_nRunningPos(0)
    , m_nCardCounter(0)
    , m_bAnimating(false)
    , m_nStepMode(1)
    , m_nLastBox(0)
    , m_bRankAsked(false)
    , m_bBarTaken(false)
    , m_fDelTime(0.0f)
{
    // Each id registered here has to be unregistered in the destructor, otherwise the client would
    // go on calling a deleted page.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerEventKingTreasure::onServerMsgRecv), this);
}

ZR_LayerEventKingTreasure::~ZR_LayerEventKingTreasure()
{
    // Gives back one reference for each member pointer that was filled; the macro skips those the
    // layout never supplied. Any node member added to the page needs its release here as well.
    CC_SAFE_RELEASE(m_pFreeNode);
    CC_SAFE_RELEASE(m_pHonoreeNode);
    CC_SAFE_RELEASE(m_pExpendNode);
    CC_SAFE_RELEASE(m_pPassNode);
    CC_SAFE_RELEASE(m_pCurrentRank);
    CC_SAFE_RELEASE(m_pSearchValue);
    CC_SAFE_RELEASE(m_pStopTime);
    for (CCMenuItemImage*& item : m_pMenuItems)
        CC_SAFE_RELEASE(item);
    CC_SAFE_RELEASE(m_pRefreshNeedCoin);
    CC_SAFE_RELEASE(m_pOneTimeNeedGold);
    CC_SAFE_RELEASE(m_pTenTimesNeedGold);
    CC_SAFE_RELEASE(m_pFreeTimes);
    CC_SAFE_RELEASE(m_pParticle);
    CC_SAFE_RELEASE(m_pProgressBar);
    for (int i = 0; i < kPositions; ++i)
    {
        CC_SAFE_RELEASE(m_pBoxNodes[i]);
        CC_SAFE_RELEASE(m_pHighlights[i]);
    }
    for (auto& pair : m_pMarkNodes)
        for (CCNode*& node : pair)
            CC_SAFE_RELEASE(node);
    for (auto& pair : m_pBoxButtonNodes)
        for (CCNode*& node : pair)
            CC_SAFE_RELEASE(node);
    for (int i = 0; i < kBoxes; ++i)
    {
        CC_SAFE_RELEASE(m_pBoxValues[i]);
        CC_SAFE_RELEASE(m_pOpenedBoxes[i]);
    }
    m_gained.clear();
    m_bAnimating = false;
    // Turns not shown yet go with the page (a page outliving the managers makes none).
    if (ZR_KingTreasuresEventManager* data = ZR_KingTreasuresEventManager::existingInstance())
        data->releaseAllTurnInfo();
    // The page can be destroyed after the client has gone, so the client is asked for only while
    // it is alive. The rank id is dropped too, since a tap may still be waiting for its reply.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
        SocketClient::getInstance()->unregisterResponseObject(kRankReply, this);
    }
}

// The object is handed to the autorelease pool only after init succeeds; on failure it is deleted
// directly and the caller gets null.
ZR_LayerEventKingTreasure* ZR_LayerEventKingTreasure::create()
{
    ZR_LayerEventKingTreasure* page = new ZR_LayerEventKingTreasure();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventKingTreasure::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout with this page as owner calls onAssignCCBMemberVariable for the named
    // nodes, so it must come before the loops below that use them. A layout that cannot be read
    // does not fail init: the pointers stay null, which is why the drawing code tests them.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    for (int i = 0; i < kMarks; ++i)
    {
        m_marks[i].setOpenNode(m_pMarkNodes[i][0]);
        m_marks[i].setCloseNode(m_pMarkNodes[i][1]);
    }
    for (int i = 0; i < kBoxes; ++i)
    {
        m_baseBoxes[i].setOpenNode(m_pBoxButtonNodes[i][0]);
        m_baseBoxes[i].setCloseNode(m_pBoxButtonNodes[i][1]);
    }
    for (int i = 0; i < kPositions; ++i)
    {
        CCNode* position = m_pBoxNodes[i];
        // The highlights are read without an owner, so nothing in that layout is bound to members
        // of the page.
        CCNode* highlight = zr_window::readLayout(kHighlightLayout, nullptr);
        if (highlight)
        {
            highlight->retain();
            m_pHighlights[i] = highlight;
            // The highlight becomes a child of the page, while the position node lives somewhere
            // inside the layout. Its place is therefore taken to world space through its own
            // parent and back into page space.
            if (position && position->getParent())
                highlight->setPosition(
                    convertToNodeSpace(position->getParent()->convertToWorldSpace(position->getPosition())));
            addChild(highlight, 5);
        }
        if (CPropBox* box = CPropBox::create())
        {
            box->setVisible(true);
            if (position)
            {
                position->setVisible(true);
                // The tag is the zero-based position index, and getPropBox finds the box again by
                // that same tag.
                position->addChild(box, 0, i);
            }
        }
    }
    for (CCNode* highlight : m_pHighlights)
        if (highlight)
            highlight->setVisible(false);
    schedule(schedule_selector(ZR_LayerEventKingTreasure::updateEndTime), 1.0f);
    if (m_pParticle)
    {
        // resetSystem makes the emitter active again with its particles cleared, so the two calls
        // together restart the effect from its beginning.
        m_pParticle->stopSystem();
        m_pParticle->resetSystem();
    }
    m_nCurrentPos = kNoPosition;
    m_nRunningPos = 0;
    m_nStepMode = 1;
    m_nStep = 0;
    m_gained.clear();
    updateAllPropBoxes();
    onResetWnd();
    // Only lights the first position for show. m_nCurrentPos stays at kNoPosition, so the first
    // turn is still counted as starting from before the board.
    visiableOne(0, true);
    return true;
}

// Tries the single names first, then the numbered families, and leaves anything else to the base
// window. Names count from 1 and arrays from 0: "closebox3" fills m_pBoxButtonNodes[2][1], where
// the second index is 0 for the open node and 1 for the closed one.
bool ZR_LayerEventKingTreasure::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "FreeNode", pNode, m_pFreeNode) || bind(name, "HonoreeNode", pNode, m_pHonoreeNode) ||
        bind(name, "ExpendNode", pNode, m_pExpendNode) || bind(name, "pass_node", pNode, m_pPassNode) ||
        bind(name, "currentRank", pNode, m_pCurrentRank) || bind(name, "SearchValue", pNode, m_pSearchValue) ||
        bind(name, "stopTime", pNode, m_pStopTime) || bind(name, "refresh_needCoin", pNode, m_pRefreshNeedCoin) ||
        bind(name, "oneTime_needGold", pNode, m_pOneTimeNeedGold) ||
        bind(name, "tenTimes_needGold", pNode, m_pTenTimesNeedGold) ||
        bind(name, "free_times", pNode, m_pFreeTimes) || bind(name, "m_pParticle", pNode, m_pParticle) ||
        bind(name, "prograss_bar", pNode, m_pProgressBar))
        return true;
    for (int i = 0; i < kMenuCount; ++i)
        if (bind(name, kMenuNames[i], pNode, m_pMenuItems[i]))
            return true;
    for (int i = 0; i < kPositions; ++i)
        if (bind(name, numbered("box%d", i + 1).c_str(), pNode, m_pBoxNodes[i]))
            return true;
    for (int i = 0; i < kMarks; ++i)
        if (bind(name, numbered("opennode%d", i + 1).c_str(), pNode, m_pMarkNodes[i][0]) ||
            bind(name, numbered("closenode%d", i + 1).c_str(), pNode, m_pMarkNodes[i][1]))
            return true;
    for (int i = 0; i < kBoxes; ++i)
        if (bind(name, numbered("openbox%d", i + 1).c_str(), pNode, m_pBoxButtonNodes[i][0]) ||
            bind(name, numbered("closebox%d", i + 1).c_str(), pNode, m_pBoxButtonNodes[i][1]) ||
            bind(name, numbered("box%dvalue", i + 1).c_str(), pNode, m_pBoxValues[i]) ||
            bind(name, numbered("openedbox%d", i + 1).c_str(), pNode, m_pOpenedBoxes[i]))
            return true;
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// The strings must equal the names stored in the layout letter for letter, odd spellings included;
// a name not in the table resolves to null and its item gets no handler.
SEL_MenuHandler ZR_LayerEventKingTreasure::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    static const struct
    {
        const char* name;
        SEL_MenuHandler handler;
    } kSelectors[] = {
        {"onFreeTimesClicked", menu_selector(ZR_LayerEventKingTreasure::onFreeTimesClicked)},
        {"onGetRewardClicked", menu_selector(ZR_LayerEventKingTreasure::onGetRewardClicked)},
        {"onRankBarClicked", menu_selector(ZR_LayerEventKingTreasure::onRankBarClicked)},
        {"onSearchTenTimesClicked", menu_selector(ZR_LayerEventKingTreasure::onSearchTenTimesClicked)},
        {"onRefreshCliecked", menu_selector(ZR_LayerEventKingTreasure::onRefreshCliecked)},
        {"onSearchOneTimeClicked", menu_selector(ZR_LayerEventKingTreasure::onSearchOneTimeClicked)},
        {"onPassAnimationClick", menu_selector(ZR_LayerEventKingTreasure::onPassAnimationClick)},
        {"onTreasureBox1Clicked", menu_selector(ZR_LayerEventKingTreasure::onTreasureBox1Clicked)},
        {"onTreasureBox2Clicked", menu_selector(ZR_LayerEventKingTreasure::onTreasureBox2Clicked)},
        {"onTreasureBox3Clicked", menu_selector(ZR_LayerEventKingTreasure::onTreasureBox3Clicked)},
        {"onTreasureBox4Clicked", menu_selector(ZR_LayerEventKingTreasure::onTreasureBox4Clicked)},
        {"onTreasureBox5Clicked", menu_selector(ZR_LayerEventKingTreasure::onTreasureBox5Clicked)},
    };
    for (const auto& s : kSelectors)
        if (std::strcmp(name, s.name) == 0)
            return s.handler;
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEventKingTreasure::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// Yields null when the position node is absent or has no CPropBox child under this tag, so callers
// have to test the result.
CPropBox* ZR_LayerEventKingTreasure::getPropBox(int index) const
{
    CCNode* position = getPositionNode(index);
    return position ? dynamic_cast<CPropBox*>(position->getChildByTag(index)) : nullptr;
}

CCLabelTTF* ZR_LayerEventKingTreasure::getLabel(const char* member) const
{
    const std::string name = member ? member : "";
    if (name == "currentRank") return m_pCurrentRank;
    if (name == "SearchValue") return m_pSearchValue;
    if (name == "stopTime") return m_pStopTime;
    if (name == "refresh_needCoin") return m_pRefreshNeedCoin;
    if (name == "oneTime_needGold") return m_pOneTimeNeedGold;
    if (name == "tenTimes_needGold") return m_pTenTimesNeedGold;
    if (name == "free_times") return m_pFreeTimes;
    for (int i = 0; i < kBoxes; ++i)
        if (name == numbered("box%dvalue", i + 1))
            return m_pBoxValues[i];
    return nullptr;
}

// Climbs from the parent upwards and returns the nearest hall, or null when the page does not hang
// below one. The popup and the rank window are then simply not opened.
ZR_LayerAllEvent* ZR_LayerEventKingTreasure::findHall()
{
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(node))
            return hall;
    return nullptr;
}

void ZR_LayerEventKingTreasure::setLabel(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void ZR_LayerEventKingTreasure::showNotice(const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(text);
}

// Shown before a request goes out. onServerMsgRecv takes it down with the first reply it can read,
// whatever the result in that reply is.
void ZR_LayerEventKingTreasure::waitBox()
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
}

// ---- buttons ----------------------------------------------------------------------

void ZR_LayerEventKingTreasure::onFreeTimesClicked(CCObject*)
{
    waitBox();
    house()->cs_treaHouse_explore_one();
}

// Sends the same request as the free button; the page itself does not say whether the try is free
// or paid.
void ZR_LayerEventKingTreasure::onSearchOneTimeClicked(CCObject*)
{
    waitBox();
    house()->cs_treaHouse_explore_one();
}

void ZR_LayerEventKingTreasure::onSearchTenTimesClicked(CCObject*)
{
    waitBox();
    house()->cs_treaHouse_explore_ten();
}

void ZR_LayerEventKingTreasure::onRefreshCliecked(CCObject*)
{
    waitBox();
    house()->cs_treaHouse_refresh();
}

void ZR_LayerEventKingTreasure::onGetRewardClicked(CCObject*)
{
    waitBox();
    house()->cs_treaHouse_get_rank_Reward();
}

void ZR_LayerEventKingTreasure::onRankBarClicked(CCObject*)
{
    // Registered on each tap because the handler unregisters the id once the reply is in; this
    // must come before the request is sent so that the reply finds a listener.
    SocketClient::getInstance()->registerResponseObject(
        kRankReply, callfuncND_selector(ZR_LayerEventKingTreasure::onServerMsgRecv), this);
    m_bRankAsked = true;
    waitBox();
    house()->cs_treaHouse_get_rankInfo();
}

void ZR_LayerEventKingTreasure::onPassAnimationClick(CCObject*)
{
    // Outside an animation there is nothing to skip, and passAll would needlessly drain the queue
    // and reset the board.
    if (m_bAnimating)
        passAll();
}

void ZR_LayerEventKingTreasure::onTreasureBox1Clicked(CCObject*) { request_open_base_box(0); }
void ZR_LayerEventKingTreasure::onTreasureBox2Clicked(CCObject*) { request_open_base_box(1); }
void ZR_LayerEventKingTreasure::onTreasureBox3Clicked(CCObject*) { request_open_base_box(2); }
void ZR_LayerEventKingTreasure::onTreasureBox4Clicked(CCObject*) { request_open_base_box(3); }
void ZR_LayerEventKingTreasure::onTreasureBox5Clicked(CCObject*) { request_open_base_box(4); }

// The index is zero-based here, for the popup and for m_nLastBox, while the manager counts boxes
// from 1: the third button passes 2 and asks about box 3. A box already claimed only brings up a
// notice.
void ZR_LayerEventKingTreasure::request_open_base_box(unsigned char index)
{
    if (house()->getIsBoxOpened((unsigned char)(index + 1)))
    {
        showNotice("已领取");
        return;
    }
    ZR_LayerAllEvent* hall = findHall();
    if (!hall)
        return;
    if (ZR_LayerKingBoxInfo* popup = ZR_LayerKingBoxInfo::create(index))
    {
        // Remembered because the page takes no box number from the 13014 reply; its handler looks
        // up the reward to show by this value.
        m_nLastBox = index;
        hall->pushLayer(popup, false);
    }
}

void ZR_LayerEventKingTreasure::enableMenuItem(int item, bool enabled)
{
    if (CCMenuItemImage* menu = getMenuItem(item))
        menu->setEnabled(enabled);
}

// ---- replies ----------------------------------------------------------------------

void ZR_LayerEventKingTreasure::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // Has to precede the handling of the result: it clears the wait box, and run later it would
    // also clear the notices put up below.
    ZR_Message::removeALLMessage();
    if (id == kRankReply)
    {
        SocketClient::getInstance()->unregisterResponseObject(kRankReply, this);
        m_bRankAsked = false;
    }
    // Handled before the result byte is read, as this message is treated as a plain signal to
    // redraw the buttons.
    if (id == 13024)
    {
        updateUINode();
        return;
    }
    unsigned char result = 0;
    // A reply too short to hold a result byte is dropped without any change to the page.
    if (!buffer->ReadUINT8(&result))
        return;
    switch (id)
    {
    case 13003:
        if (result == 1)
        {
            updateAllPropBoxes();
            updateUINode();
        }
        break;
    case 13007:
    case 13010:
        // Only the result byte is read here; the won cards come from the manager's queue. If a
        // turn is still running, exploreOneTime refuses and the new one stays queued until
        // onBeginRefresh or passAll takes it.
        if (result == 1)
            exploreOneTime();
        else if (result == 2)
            showNotice("活动未开启");
        else if (result == 3)
            showNotice(id == 13007 ? "元宝不足或次数不足" : "元宝不足");
        else if (result == 4)
            showNotice("不是活动时间");
        break;
    case 13012:
        if (result == 1)
            updateAllPropBoxes();
        else if (result == 2)
            showNotice("活动未开启");
        else if (result == 3)
            showNotice("银两不足");
        else if (result == 4)
            showNotice("不是活动时间");
        break;
    case 13014:
        if (result == 1)
        {
            if (ZR_RewardData* reward = house()->getRewardDataByIndex((unsigned char)m_nLastBox))
                reward->showReward(0);
            updateOpenedBoxes();
        }
        else if (result == 2)
            showNotice("活动未开启");
        else if (result == 3)
            showNotice("不满足打开下一个箱子的条件");
        break;
    case kRankReply:
        if (result == 1)
        {
            updateLabels();
            updateMenuItem();
            openRankWindow();
        }
        break;
    case 13019:
        if (result == 1)
        {
            if (ZR_RewardData* reward = house()->getSelfReward())
                reward->showReward(0);
            // The full redraw also disables the reward button, because updateMenuItem asks the
            // manager again whether the reward has been taken.
            onResetWnd();
        }
        else if (result == 2)
            showNotice("未到领奖时间");
        else if (result == 3)
            showNotice("活动未开启");
        else if (result == 4)
            showNotice("不满足领奖条件");
        else if (result == 5)
            showNotice("奖励已领取");
        break;
    default: break;
    }
}

void ZR_LayerEventKingTreasure::openRankWindow()
{
    ZR_LayerAllEvent* hall = findHall();
    if (!hall)
        return;
    // Any window left under this tag is removed first, so repeated taps do not stack rank windows
    // on the hall.
    if (CCNode* old = hall->getChildByTag(kWindowTag))
        old->removeFromParentAndCleanup(true);
    if (ZR_LayerKingStoreHouseRank* window = ZR_LayerKingStoreHouseRank::create())
    {
        window->setTag(kWindowTag);
        hall->addChild(window, 10);
    }
}

// ---- drawing ----------------------------------------------------------------------

void ZR_LayerEventKingTreasure::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    updateUINode();
    updateLabels();
    updateProgressNodes();
    updateOpenedBoxes();
    updateMenuItem();
}

void ZR_LayerEventKingTreasure::onListRemoved()
{
    onResetWnd();
}

// The box index counts from 0 and the manager's card positions from 1. When the manager has no
// card for the position, the box keeps what it showed before. The card is a local, so setCard must
// not hold on to its address.
void ZR_LayerEventKingTreasure::updatePropBoxByIndes(unsigned short index)
{
    CPropBox* box = getPropBox(index);
    p_treaHouse_card card;
    if (box && house()->queryCardByPos(card, (unsigned short)(index + 1)))
        box->setCard(&card);
}

void ZR_LayerEventKingTreasure::updateAllPropBoxes()
{
    for (unsigned short i = 0; i < kPositions; ++i)
        updatePropBoxByIndes(i);
}

// Chooses one of three button groups: the reward stage comes first, then free tries, then paid
// ones. During an animation the free and paid groups are both hidden and the skip node takes their
// place.
void ZR_LayerEventKingTreasure::updateUINode()
{
    ZR_KingTreasuresEventManager* data = house();
    auto show = [](CCNode* node, bool visible) {
        if (node)
            node->setVisible(visible);
    };
    if (data->getRewardStage())
    {
        show(m_pHonoreeNode, true);
        show(m_pFreeNode, false);
        show(m_pExpendNode, false);
        show(m_pPassNode, false);
        return;
    }
    show(m_pHonoreeNode, false);
    show(m_pPassNode, m_bAnimating);
    if (data->getFreeTimes() > 0)
    {
        show(m_pFreeNode, !m_bAnimating);
        show(m_pExpendNode, false);
        return;
    }
    show(m_pFreeNode, false);
    show(m_pExpendNode, !m_bAnimating);
    // Prices are written only in this branch, since the group that holds them is hidden in the
    // other two.
    setLabel(m_pRefreshNeedCoin, ZR_Format::fill("%d", {(long long)data->getRefreshNeedCoin()}));
    setLabel(m_pOneTimeNeedGold, ZR_Format::fill("%d", {(long long)data->getOneTimeNeedGold()}));
    // Multiplied as long long, so ten times a large price cannot overflow 32 bits.
    setLabel(m_pTenTimesNeedGold, ZR_Format::fill("%d", {10LL * data->getOneTimeNeedGold()}));
}

void ZR_LayerEventKingTreasure::updateLabels()
{
    ZR_KingTreasuresEventManager* data = house();
    p_treaHouse_ranker self;
    data->querySelfRankInfo(self);
    // Rank 0 is not printed as a number but as 200开外, meaning somewhere beyond the first 200.
    setLabel(m_pCurrentRank, self.rank == 0 ? std::string("200开外") : ZR_Format::fill("%d", {(long long)self.rank}));
    setLabel(m_pSearchValue, ZR_Format::fill("%d", {(long long)data->getMark()}));
    for (int i = 0; i < kBoxes; ++i)
    {
        unsigned int threshold = 0;
        // A threshold the manager cannot supply leaves the old label text in place instead of
        // printing 0.
        if (data->getBoxDetailByPos((unsigned short)(i + 1), threshold))
            setLabel(m_pBoxValues[i], ZR_Format::fill("%d", {(long long)threshold}));
    }
}

// Two separate states are drawn: the opened mark follows boxes already claimed, while the open or
// closed button follows how many boxes have been reached. With a progress of 2, boxes 1 and 2 are
// open whether claimed or not.
void ZR_LayerEventKingTreasure::updateOpenedBoxes()
{
    ZR_KingTreasuresEventManager* data = house();
    const unsigned int progress = data->getBoxProgress();
    for (int i = 0; i < kBoxes; ++i)
    {
        if (m_pOpenedBoxes[i])
            m_pOpenedBoxes[i]->setVisible(data->getIsBoxOpened((unsigned char)(i + 1)));
        if ((unsigned int)i < progress)
            m_baseBoxes[i].open();
        else
            m_baseBoxes[i].close();
    }
}

// The bar has five equal segments, one per box, filled in proportion between neighbouring
// thresholds. With full 500, progress 2, thresholds 100 and 200 for boxes 2 and 3 and a mark of
// 150, the width is 200 + 100 * 50 / 100 = 250.
float ZR_LayerEventKingTreasure::barWidth(unsigned int progress, unsigned int mark,
                                          const unsigned int thresholds[kBoxes], const bool known[kBoxes], float full)
{
    const double segment = full / 5.0;
    double width = 0.0;
    // Besides filling the bar, this test keeps thresholds[progress] below inside its array.
    if (progress >= (unsigned int)kBoxes)
        width = full;
    else if (progress == 0)
    {
        // Before the first box the segment runs from 0 up to the first threshold; the check above
        // zero prevents a division by zero.
        if (known[0] && thresholds[0] > 0)
            width = segment * (double)mark / (double)thresholds[0];
    }
    else
    {
        width = segment * progress;
        const double low = known[progress - 1] ? (double)thresholds[progress - 1] : 0.0;
        const double high = known[progress] ? (double)thresholds[progress] : 0.0;
        // Thresholds not arrived, or equal ones, add nothing to the boxes reached.
        if (known[progress - 1] && known[progress] && high - low > 0.0)
            width += segment * ((double)mark - low) / (high - low);
    }
    if (width < 0.0)
        width = 0.0;
    if (width > full)
        width = full;
    return (float)width;
}

void ZR_LayerEventKingTreasure::updateProgressNodes()
{
    ZR_KingTreasuresEventManager* data = house();
    const unsigned int progress = data->getBoxProgress();
    for (int i = 0; i < kMarks; ++i)
    {
        // The first mark is open from the start; mark i opens once i boxes are reached, so a
        // progress of 2 opens indices 0, 1 and 2.
        if (i == 0 || (unsigned int)i <= progress)
            m_marks[i].open();
        else
            m_marks[i].close();
    }
    updateOpenedBoxes();
    if (m_pProgressBar)
    {
        // The full rectangle is read once, before the bar is ever cut. Reading it again later
        // would take the shortened width as the full one and shrink the bar at each redraw.
        if (!m_bBarTaken)
        {
            m_barRect = m_pProgressBar->getTextureRect();
            m_bBarTaken = true;
        }
        unsigned int thresholds[kBoxes] = {};
        bool known[kBoxes] = {};
        for (int i = 0; i < kBoxes; ++i)
            known[i] = data->getBoxDetailByPos((unsigned short)(i + 1), thresholds[i]);
        CCRect rect = m_barRect;
        rect.size.width = barWidth(progress, data->getMark(), thresholds, known, m_barRect.size.width);
        m_pProgressBar->setTextureRect(rect);
    }
    setLabel(m_pFreeTimes, ZR_Format::fill("%d次", {(long long)data->getFreeTimes()}));
}

void ZR_LayerEventKingTreasure::updateMenuItem()
{
    // These items are locked while the highlight runs; the reward item depends only on whether the
    // rank reward has been taken.
    for (int item : {kMenuExploreFree, kMenuExploreOne, kMenuExploreTen, kMenuRankBar, kMenuRefresh})
        enableMenuItem(item, !m_bAnimating);
    enableMenuItem(kMenuRewardGet, !house()->getHasGetRankReward());
}

void ZR_LayerEventKingTreasure::updateEndTime(float)
{
    ZR_KingTreasuresEventManager* data = house();
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    // Three spans follow from the server clock: before the stop time the search countdown runs,
    // from there to the end time the claim countdown, and from the end time on the page is closed.
    if (now < data->getStopTime())
    {
        setLabel(m_pStopTime, countdown("探宝时间:", data->getStopTime() - now));
    }
    else if (now >= data->getEndTime())
    {
        data->setIsOpen(false);
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kHubTag)) : nullptr;
        // Without a hub in the running scene the timer is left scheduled, so the change of layer
        // is tried again a second later.
        if (hub)
        {
            // The hall, and this page with it, is rebuilt from inside this tick: the page
            // stays alive until the frame ends.
            unschedule(schedule_selector(ZR_LayerEventKingTreasure::updateEndTime));
            retain();
            autorelease();
            hub->enterLayer(6, 6, false);
        }
        return;
    }
    else
    {
        setLabel(m_pStopTime, countdown("领奖时间:", data->getEndTime() - now));
    }
    // Repeated each second so that the button groups change over by themselves when the manager
    // enters the reward stage, without waiting for a reply.
    updateUINode();
}

// ---- the exploration animation ----------------------------------------------------

bool ZR_LayerEventKingTreasure::exploreOneTime()
{
    if (m_bAnimating)
        return false;
    // A turn without won cards shows nothing; the next queued one, if any, starts instead.
    do
    {
        // The list is emptied before each fetch so that cards of an earlier turn cannot remain in
        // it. False means the queue is empty and the page stays idle.
        m_gained.clear();
        if (!house()->getFrontOneTimeExplore(m_gained))
            return false;
    } while (m_gained.empty());
    m_nCardCounter = 0;
    goStart(&m_gained[0]);
    updateUINode();
    return true;
}

void ZR_LayerEventKingTreasure::goStart(const p_treaHouse_card* card)
{
    if (!card)
        return;
    // Set before the position check, because a turn that ends at once still goes through its
    // closing pause, and onBeginRefresh clears the flag afterwards.
    m_bAnimating = true;
    if (card->getPosition() < 1 || card->getPosition() > kPositions)
    {
        // A card off the board is not run to: the turn ends there.
        onOneRoundFinished();
        return;
    }
    m_nStep = 0;
    // The run starts from the last landing place. m_nCurrentPos moves to the target below already,
    // before the highlight gets there, so the step count must be worked out first.
    m_nRunningPos = m_nCurrentPos;
    const unsigned short target = (unsigned short)(card->getPosition() - 1);
    unsigned short steps = 0;
    executeRandomSteps(steps, target);
    m_nCurrentPos = target;
    turn(steps);
    nextCallAfter(0.02f);
    updateMenuItem();
}

void ZR_LayerEventKingTreasure::executeRandomSteps(unsigned short& steps, unsigned short target)
{
    // Two or three full rounds of 16, that is 32 or 48 steps, before the target is made up for.
    // The landing is right only as long as kPositions divides 16.
    const int rounds = (nextRandom() % 2 + 2) * 16;
    // With 16 positions, going from 10 to 3 with 48 gives 41 steps, and 10 + 41 = 51 is position
    // 3. From kNoPosition to 4 with 32, the cast turns -65499 into 37; the running position wraps
    // to 0 on the first step and ends at 36, which is position 4.
    steps = (unsigned short)(rounds + target - m_nCurrentPos);
}

void ZR_LayerEventKingTreasure::turn(unsigned short steps)
{
    m_nSteps = steps;
}

// The delay runs as an action of the page itself, so stopAllActions in passAll breaks the chain of
// steps.
void ZR_LayerEventKingTreasure::nextCallAfter(float seconds)
{
    runAction(CCSequence::create(CCDelayTime::create(seconds),
                                 CCCallFunc::create(this, callfunc_selector(ZR_LayerEventKingTreasure::callFuncTurn)),
                                 nullptr));
}

void ZR_LayerEventKingTreasure::callFuncTurn()
{
    nextOne();
}

// Each call lights one position and schedules the next call; the one that finds all steps done
// ends the run instead. The pause after the final step therefore still passes before onTurnStop.
void ZR_LayerEventKingTreasure::nextOne()
{
    if (m_nStep >= (int)m_nSteps)
    {
        onTurnStop();
        return;
    }
    // Cards after the first in one turn run at full speed throughout. Otherwise the delay falls
    // from 0.2 to 0.04 over steps 0 to 8, holds at 0.015, and grows over the last five steps:
    // 0.09, 0.16, 0.23, 0.30, 0.37.
    if (m_nStepMode == 2)
        m_fDelTime = 0.015f;
    else if (m_nStep <= 8)
        m_fDelTime = 0.2f - 0.02f * m_nStep;
    else if (m_nSteps > 8 && m_nStep < (int)m_nSteps - 5)
        m_fDelTime = 0.015f;
    else
        m_fDelTime = 0.02f + (m_nStep - ((int)m_nSteps - 6)) * 0.07f;
    m_nRunningPos = (unsigned short)(m_nRunningPos + 1);
    visiableOne(m_nRunningPos, true);
    nextCallAfter(m_fDelTime);
    ++m_nStep;
}

// The position may be any running count and is reduced modulo the board size. The one before it
// gets the opposite state, which makes the light appear to move on.
void ZR_LayerEventKingTreasure::visiableOne(unsigned short position, bool visible)
{
    if (CCNode* highlight = m_pHighlights[position % kPositions])
        highlight->setVisible(visible);
    visiablePreOne(position, !visible);
}

void ZR_LayerEventKingTreasure::visiablePreOne(unsigned short position, bool visible)
{
    const int index = position % kPositions;
    const int before = index == 0 ? kPositions - 1 : index - 1;
    // Positions already won in this turn keep their light when the highlight passes; the position
    // before index 0 is the last one on the board.
    if (m_blink[before])
        return;
    if (CCNode* highlight = m_pHighlights[before])
        highlight->setVisible(visible);
}

void ZR_LayerEventKingTreasure::visiableBlink(unsigned short index, bool visible)
{
    if (CPropBox* box = getPropBox(index))
        box->visableBlink(visible);
}

void ZR_LayerEventKingTreasure::onTurnStop()
{
    const size_t n = m_gained.size();
    // With ten cards the counter goes from 0 to 9: the first nine landings mark their position as
    // won and start the next run, and the tenth finishes the turn.
    if (n > 1 && m_nCardCounter + 1u < n)
    {
        m_nStepMode = 2;
        const unsigned short index = (unsigned short)(m_nRunningPos % kPositions);
        m_blink[index] = 1;
        visiableBlink(index, true);
        ++m_nCardCounter;
        // If this next card lies off the board, goStart finishes the turn there. The remaining
        // cards are not run to, yet noteGained still lists them all.
        goStart(&m_gained[m_nCardCounter]);
        return;
    }
    onOneRoundFinished();
}

bool ZR_LayerEventKingTreasure::getRewardDetail(const p_treaHouse_card& card, ZR_MessageTitleWithDetail* entry,
                                                unsigned short multiplier)
{
    return house()->getSampleInfo(card, entry, multiplier);
}

void ZR_LayerEventKingTreasure::noteGained(CCArray* lines)
{
    for (const p_treaHouse_card& card : m_gained)
    {
        if (ZR_MessageTitleWithDetail* line = ZR_MessageTitleWithDetail::create())
        {
            // The line has to be made before the multiplier is changed below, since a doubling
            // card applies to the card after it and not to itself.
            getRewardDetail(card, line, m_nMultiplier);
            line->setTitle("恭喜主公获得:");
            lines->addObject(line);
        }
        if (card.getPosition() >= 1 && card.getPosition() <= kPositions)
            updatePropBoxByIndes((unsigned short)(card.getPosition() - 1));
        // Kept in a member so that it carries over into the next turn. Double, plain, plain gives
        // the second card 2 and the third 1; a double card at the end of a turn doubles the first
        // card of the following one.
        m_nMultiplier = card.getKind() == kTreaHouseCardDouble ? 2 : 1;
    }
}

void ZR_LayerEventKingTreasure::showLines(CCArray* lines)
{
    if (lines->count() > 0)
        ZR_MessageList::showMessageDetail(lines, kListStep, findHall());
}

void ZR_LayerEventKingTreasure::onOneRoundFinished()
{
    // The pictures are copied from the boxes first, because noteGained then redraws those boxes
    // with the cards the manager holds now.
    onStartFly();
    getReady4Next();
    CCArray* lines = CCArray::create();
    noteGained(lines);
    showLines(lines);
}

void ZR_LayerEventKingTreasure::onStartFly()
{
    for (const p_treaHouse_card& card : m_gained)
    {
        if (card.getKind() == kTreaHouseCardDouble)
        {
            if (m_pParticle)
            {
                m_pParticle->stopSystem();
                m_pParticle->resetSystem();
            }
            showNotice("下次您将获得双倍奖励");
            continue;
        }
        // These cards have no picture to fly; their lines still appear in the reward list through
        // noteGained.
        if (card.getKind() == kTreaHouseCardBurst || card.getPosition() < 1 || card.getPosition() > kPositions)
            continue;
        const int index = card.getPosition() - 1;
        CPropBox* box = getPropBox(index);
        CCNode* position = m_pBoxNodes[index];
        CCSprite* picture = nullptr;
        if (!box || !position || !box->copyPropSprite(&picture))
            continue;
        addChild(picture, 10);
        if (position->getParent())
            picture->setPosition(
                convertToNodeSpace(position->getParent()->convertToWorldSpace(position->getPosition())));
        // This extra reference keeps the sprite valid while onStopFly removes it from the page,
        // and is released there as the last step.
        picture->retain();
        picture->runAction(CCSequence::create(
            CCMoveTo::create(kFlightSeconds, CCPoint(kFlightX, kFlightY)),
            CCCallFuncN::create(this, callfuncN_selector(ZR_LayerEventKingTreasure::onStopFly)), nullptr));
    }
}

void ZR_LayerEventKingTreasure::onStopFly(CCNode* node)
{
    if (!node)
        return;
    node->setVisible(false);
    node->removeFromParent();
    node->release();
}

// The pause of 2 seconds is longer than the flight of 1.5, so the pictures have landed before the
// board is refreshed or another turn begins.
void ZR_LayerEventKingTreasure::getReady4Next()
{
    runAction(CCSequence::create(
        CCDelayTime::create(kTurnPause),
        CCCallFunc::create(this, callfunc_selector(ZR_LayerEventKingTreasure::onBeginRefresh)), nullptr));
}

void ZR_LayerEventKingTreasure::onBeginRefresh()
{
    for (const p_treaHouse_card& card : m_gained)
        if (card.getPosition() >= 1 && card.getPosition() <= kPositions)
            updatePropBoxByIndes((unsigned short)(card.getPosition() - 1));
    m_gained.clear();
    for (unsigned short i = 0; i < kPositions; ++i)
    {
        if (m_blink[i])
        {
            visiableBlink(i, false);
            m_blink[i] = 0;
        }
    }
    m_nStepMode = 1;
    // Clears the trail of lights left by a turn with several cards and keeps only the landing
    // place lit.
    for (int i = 0; i < kPositions; ++i)
        if (m_pHighlights[i])
            m_pHighlights[i]->setVisible(i == m_nCurrentPos);
    // Must be cleared first, because exploreOneTime refuses to start while it is set.
    m_bAnimating = false;
    // A further queued turn starts, or the page is idle.
    m_bAnimating = exploreOneTime();
    onResetWnd();
}

void ZR_LayerEventKingTreasure::passAll()
{
    // Ends the pending step or pause of the page. Pictures in flight carry their own actions, so
    // they still land and are released by onStopFly.
    stopAllActions();
    CCArray* lines = CCArray::create();
    unsigned short resting = m_nCurrentPos;
    bool taken = true;
    // The first pass deals with the turn on screen, later ones with each turn still queued. All
    // their lines go into one list, and the multiplier carries through from turn to turn as it
    // would in a normal run.
    while (taken)
    {
        noteGained(lines);
        if (!m_gained.empty())
        {
            const unsigned char last = m_gained.back().getPosition();
            // A last card off the board does not move the resting place; it stays at the last
            // valid position found so far.
            if (last >= 1 && last <= kPositions)
                resting = (unsigned short)(last - 1);
        }
        m_gained.clear();
        taken = house()->getFrontOneTimeExplore(m_gained);
    }
    m_nCurrentPos = resting;
    m_nRunningPos = resting;
    m_nStep = 0;
    m_nSteps = 0;
    for (unsigned short i = 0; i < kPositions; ++i)
    {
        if (m_blink[i])
        {
            visiableBlink(i, false);
            m_blink[i] = 0;
        }
    }
    m_bAnimating = false;
    m_nStepMode = 1;
    onResetWnd();
    for (CCNode* highlight : m_pHighlights)
        if (highlight)
            highlight->setVisible(false);
    // The resting place can still be kNoPosition when no card has landed on the board; the range
    // test keeps that value from being used as an index.
    if (resting < kPositions && m_pHighlights[resting])
        m_pHighlights[resting]->setVisible(true);
    showLines(lines);
}
