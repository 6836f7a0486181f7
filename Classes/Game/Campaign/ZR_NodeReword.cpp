/*
 * Draws the reward row of a dungeon list, or the row that abandons an encounter, depending on
 * which factory built it. A reward row picks its layout by type, fills in three amounts and
 * enables the claim button by progress; a claim is passed to the enclosing list, which carries it
 * out. The give-up row runs a countdown and, after a confirmation, sends its own request and waits
 * for the reply. On success the encounter is removed, its list closed and the campaign container
 * redrawn. Both forms hold a reference to the chapter they show.
 */
#include "ZR_NodeReword.h"

#include <cstdio>
#include <cstring>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_CampaignUi.h"
#include "ZR_ChapterData.h"
#include "ZR_ChapterManager.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "Game/Campaign/ZR_DungeonData.h"
#include "ZR_LayerNodeDownInfoAdvance.h"
#include "ZR_LayerNodeDownInfoHard.h"
#include "ZR_NodeDowninfo.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kGiveUpRequest = 10510;
const unsigned short kGiveUpReply = 10511;
const char* const kGiveUpLayout = "ccbfiles/obj_dungeon_giveup.ccbi";
// The row stands in a list's table view, which takes touches at priority 0 and
// swallows them; the claim button has to see its taps first.
const int kClaimTouchPriority = -1;

// An encounter has no type of its own here: whatever is not one of the three campaign tiers counts
// as one. A new tier must be added to this test, or its rows take the encounter layout and claim
// rule.
bool isEncounterRow(unsigned char type)
{
    return type != kCampaignTierNormal && type != kCampaignTierAdvance && type != kCampaignTierHard;
}

const char* layoutOf(unsigned char type)
{
    if (isEncounterRow(type))
        return "ccbfiles/obj_dungeon_reward_2.ccbi";
    if (type == kCampaignTierAdvance)
        return "ccbfiles/obj_dungeon_reward.ccbi";
    if (type == kCampaignTierHard)
        return "ccbfiles/obj_dungeon_reward4.ccbi";
    return "ccbfiles/obj_dungeon_reward3.ccbi";
}

}  // namespace

ZR_NodeReword::ZR_NodeReword()
    : m_type(0), m_pChapter(nullptr), rewordText(nullptr), rewordNum1(nullptr), rewordNum2(nullptr),
      m_pNodeCoin(nullptr), m_pNodeReputation(nullptr), m_pNodeGold(nullptr), m_pGetReward(nullptr),
      closeTime(nullptr), m_nCloseTime(0)
{
}

ZR_NodeReword::~ZR_NodeReword()
{
    // The row may go while a give-up reply is still due, and the client would then call a deleted
    // object. The isAlive check covers shutdown, when the client may be gone before the row.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kGiveUpReply, this);
    CC_SAFE_RELEASE(closeTime);
    CC_SAFE_RELEASE(rewordText);
    CC_SAFE_RELEASE(rewordNum1);
    CC_SAFE_RELEASE(rewordNum2);
    CC_SAFE_RELEASE(m_pNodeCoin);
    CC_SAFE_RELEASE(m_pNodeReputation);
    CC_SAFE_RELEASE(m_pNodeGold);
    CC_SAFE_RELEASE(m_pGetReward);
    CC_SAFE_RELEASE(m_pChapter);
}

// The type goes in before init, since it selects both the layout and the way the amounts and
// button are set.
ZR_NodeReword* ZR_NodeReword::create(ZR_ChapterData* chapter, unsigned char type)
{
    ZR_NodeReword* row = new ZR_NodeReword();
    row->setType(type);
    if (row->init(chapter))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeReword::init(ZR_ChapterData* chapter)
{
    if (!CCLayer::init())
        return false;
    // Retaining before releasing keeps the chapter alive even when the same one is passed in
    // again.
    CC_SAFE_RETAIN(chapter);
    CC_SAFE_RELEASE(m_pChapter);
    m_pChapter = chapter;
    if (CCNode* root = zr_campaign::readLayout(layoutOf(m_type), this))
        addChild(root, 1);
    // The button exists only once the layout has been read, so its priority can't be set earlier.
    if (m_pGetReward)
        m_pGetReward->setTouchPriority(kClaimTouchPriority);
    if (!m_pChapter)
        return true;
    char text[32];
    // Encounter rows leave out rewards that are not given: a coin amount of 0 hides the coin node,
    // while 50 is written to its label. Tier rows below write all three amounts, zeros included.
    if (isEncounterRow(m_type))
    {
        struct Amount
        {
            int value;
            CCLabelTTF* label;
            // The labels and nodes are copied into the table at this point, so it has to be built
            // after the layout has bound them.
            CCNode* node;
        } amounts[] = {{m_pChapter->getCoin(), rewordNum1, m_pNodeCoin},
                       {m_pChapter->getGoldBonus(), rewordNum2, m_pNodeGold},
                       {(int)m_pChapter->getReputation(), rewordText, m_pNodeReputation}};
        for (const Amount& a : amounts)
        {
            if (a.value >= 1)
            {
                snprintf(text, sizeof(text), "%d", a.value);
                zr_campaign::setText(a.label, text);
            }
            else if (a.node)
            {
                a.node->setVisible(false);
            }
        }
        if (m_pGetReward)
        {
            // Claimable once the last dungeon has stars; not while the list is not loaded.
            CCArray* dungeons = ZR_ExplorerManager::getInstance()->getDungeonArrayByChapterID(m_pChapter->getID());
            ZR_DungeonData* last = dungeons && dungeons->count()
                ? static_cast<ZR_DungeonData*>(dungeons->lastObject()) : nullptr;
            m_pGetReward->setEnabled(last && last->getBestScore() != 0);
        }
        return true;
    }
    snprintf(text, sizeof(text), "%d", m_pChapter->getCoin());
    zr_campaign::setText(rewordNum1, text);
    snprintf(text, sizeof(text), "%d", m_pChapter->getGoldBonus());
    zr_campaign::setText(rewordNum2, text);
    snprintf(text, sizeof(text), "%d", (int)m_pChapter->getReputation());
    zr_campaign::setText(rewordText, text);
    if (m_pGetReward)
    {
        // A tier reward can be claimed once, and only after a perfect pass of the chapter.
        // onResetWnd repeats this rule, so the two must change together.
        m_pGetReward->setEnabled(m_pChapter->getIsPerfectPass() && !m_pChapter->getPerfectRewarded());
        if (m_pChapter->getPerfectRewarded())
        {
            // A button keeps a separate title for each state. A claimed one is disabled, so
            // setting just the normal title would not change what the player sees.
            const CCControlState states[] = {CCControlStateNormal, CCControlStateDisabled, CCControlStateHighlighted,
                                             CCControlStateSelected};
            for (CCControlState state : states)
                m_pGetReward->setTitleForState(CCString::create("已领取"), state);
        }
    }
    return true;
}

// No type is passed, because this form has a layout of its own and does not go through layoutOf.
ZR_NodeReword* ZR_NodeReword::createGiveUp(ZR_ChapterData* encounter)
{
    ZR_NodeReword* row = new ZR_NodeReword();
    if (row->initGiveup(encounter))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

// Prepares the give-up form. The countdown runs only for explorer data with a closing time of at
// least 1; otherwise the label is hidden and no timer starts.
bool ZR_NodeReword::initGiveup(ZR_ChapterData* encounter)
{
    if (!CCLayer::init())
        return false;
    CC_SAFE_RETAIN(encounter);
    CC_SAFE_RELEASE(m_pChapter);
    m_pChapter = encounter;
    if (CCNode* root = zr_campaign::readLayout(kGiveUpLayout, this))
        addChild(root, 1);
    // A chapter that is not explorer data, or a null one, fails the cast and counts as having no
    // closing time.
    ZR_ExplorerData* data = dynamic_cast<ZR_ExplorerData*>(encounter);
    m_nCloseTime = data ? data->getCloseTime() : 0;
    if (m_nCloseTime < 1)
    {
        if (closeTime)
            closeTime->setVisible(false);
        return true;
    }
    if (closeTime)
        closeTime->setVisible(true);
    // The scheduler first fires after a second, so one call by hand puts the right time on the
    // label at once.
    tickCloseTime(0);
    schedule(schedule_selector(ZR_NodeReword::tickCloseTime), 1.0f);
    return true;
}

// Recomputes the remaining time from the server's clock on each tick and does not count down by
// itself, so late or skipped ticks add no error.
void ZR_NodeReword::tickCloseTime(float)
{
    const long long r = (long long)m_nCloseTime - (long long)SocketClient::getInstance()->getServerTime();
    // Exactly 0 is still shown as 0:00:00; the label disappears and the timer stops once the time
    // is past.
    if (r < 0)
    {
        if (closeTime)
            closeTime->setVisible(false);
        unscheduleAllSelectors();
        return;
    }
    char text[48];
    // Hours are not padded and do not wrap into days: 3725 seconds give 1:02:05, and 90000 give
    // 25:00:00.
    snprintf(text, sizeof(text), "%lld:%02d:%02d", r / 3600, (int)((r % 3600) / 60), (int)(r % 60));
    zr_campaign::setText(closeTime, text);
}

// Only asks for confirmation; the request goes out from onGiveUpGo when the player agrees.
// Cancelling has no callback.
void ZR_NodeReword::onGiveUpClick(CCObject*)
{
    ZR_Message::removeALLMessage();
    ZR_Message::sharedZR_Message()->showMessage(
        "放弃奇遇", "主公，您将放弃这个奇遇，放弃后奇遇将不能再被打开，只能通过以后的探索才能", "确认", "取消", this,
        menu_selector(ZR_NodeReword::onGiveUpGo), nullptr);
}

// Sends the give-up request for this chapter. The blank message put up here is cleared by
// onServerMsgRecv when the reply comes.
void ZR_NodeReword::onGiveUpGo(CCObject*)
{
    if (!m_pChapter)
        return;
    ZR_Message::removeALLMessage();
    ZR_Message::sharedZR_Message()->showMessage("", 600.0f);
    SocketClient* client = SocketClient::getInstance();
    // The handler is registered before sending, so that the reply can't arrive without a receiver.
    client->registerResponseObject(kGiveUpReply, callfuncND_selector(ZR_NodeReword::onServerMsgRecv), this);
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    // The fields must keep this order and these widths, as the receiver reads them by position: a
    // zero byte, the request id, then the chapter id.
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kGiveUpRequest);
    data->WriteUINT16(m_pChapter->getID());
    data->WriteEnd();
    request->setTag(kGiveUpReply);
    client->Send(request);
    // Gives up the reference held since new; the request is not touched after this.
    request->release();
}

void ZR_NodeReword::delChapter()
{
    // The encounter leaves the manager before the container is reset, so the redraw already works
    // from data without it.
    if (m_pChapter)
        ZR_ExplorerManager::getInstance()->removeExplorerByChapterId(m_pChapter->getID());
    ZR_Message::sharedZR_Message()->showMessage(1.0f);
    // Both windows are looked up before the list is popped, as popping can cut the parent chain
    // the search follows. If either is not found, the data is gone but no window is closed.
    ZR_LayerMainCampaign* container = zr_campaign::findAncestor<ZR_LayerMainCampaign>(getParent());
    ZR_NodeDowninfo* list = zr_campaign::findAncestor<ZR_NodeDowninfo>(getParent());
    if (!container || !list)
        return;
    // Popping the list can drop the last references to it and to this row inside it. The extra
    // references keep both alive until the container has been redrawn, and the row's own is
    // released last.
    retain();
    list->retain();
    list->popLayer(false);
    container->onResetWnd();
    list->release();
    release();
}

// Handles the answer to a give-up. Messages with another id or without a body are ignored and
// leave the registration in place.
void ZR_NodeReword::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kGiveUpReply)
        return;
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
    // Clears the waiting message before a result is shown; done later, it would remove the result
    // dialog as well.
    ZR_Message::removeALLMessage();
    // Unregistered first: giving up may close the list and this row with it.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kGiveUpReply, this);
    // Result 1 means the encounter was given up and 3 that it can't be; any other value, including
    // the initial 0, is reported as a failure.
    if (result == 1)
        delChapter();
    else if (result == 3)
        ZR_Message::sharedZR_Message()->showMessage("放弃", "不能放弃", "确定");
    else
        ZR_Message::sharedZR_Message()->showMessage("放弃", "失败", "确定");
}

// Refreshes the claim button after progress has changed, for chapters of the normal tier. The type
// tested is the chapter's and not the row's.
void ZR_NodeReword::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pChapter && m_pChapter->getType() == kCampaignTierNormal && m_pGetReward)
        m_pGetReward->setEnabled(m_pChapter->getIsPerfectPass() && !m_pChapter->getPerfectRewarded());
}

// Puts up the waiting message and passes the claim to the list that matches the row's type;
// encounter rows share the normal tier's list class. With no such list above the row nothing would
// answer, so the message is taken down again.
void ZR_NodeReword::onGetRewardClick(CCObject* sender, unsigned int)
{
    ZR_Message::sharedZR_Message()->showMessage("", 600.0f);
    ZR_LayerDungeonList* list = nullptr;
    if (m_type == kCampaignTierAdvance)
        list = zr_campaign::findAncestor<ZR_LayerNodeDownInfoAdvance>(getParent());
    else if (m_type == kCampaignTierHard)
        list = zr_campaign::findAncestor<ZR_LayerNodeDownInfoHard>(getParent());
    else
        list = zr_campaign::findAncestor<ZR_NodeDowninfo>(getParent());
    if (list)
        list->getReward(sender);
    else
        ZR_Message::removeALLMessage();
}

// Reports whether a name was bound, so a name the row doesn't know returns false, as does a call
// for another target.
bool ZR_NodeReword::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this)
        return false;
    const char* n = pMemberVariableName;
    return zr_campaign::bind(n, "rewordText", pNode, rewordText) || zr_campaign::bind(n, "rewordNum1", pNode, rewordNum1)
        || zr_campaign::bind(n, "rewordNum2", pNode, rewordNum2) || zr_campaign::bind(n, "m_pNodeCoin", pNode, m_pNodeCoin)
        || zr_campaign::bind(n, "m_pNodeReputation", pNode, m_pNodeReputation)
        || zr_campaign::bind(n, "m_pNodeGold", pNode, m_pNodeGold)
        || zr_campaign::bind(n, "m_pGetReward", pNode, m_pGetReward)
        || zr_campaign::bind(n, "closeTime", pNode, closeTime);
}

// Give-up is a menu item while the claim is a control button, so each goes through its own
// resolver.
SEL_MenuHandler ZR_NodeReword::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget == this && strcmp(pSelectorName, "onGiveUpClick") == 0)
        return menu_selector(ZR_NodeReword::onGiveUpClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeReword::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The layout's name for this action is getReward, which differs from the method's name;
    // renaming the method must leave the string alone.
    if (pTarget == this && strcmp(pSelectorName, "getReward") == 0)
        return cccontrol_selector(ZR_NodeReword::onGetRewardClick);
    return nullptr;
}
