/*
 * Runs the divining screen as a loop of requests and replies. The divine, change and collect
 * handlers check the busy flag, hide buttons and send a request through ZR_DiviningData; the
 * answer arrives in onServerMsgRecv, which plays the matching animation or only brings the window
 * up to date. When an animation ends, its callback requests the divining info again, and that
 * reply marks the window dirty so that buttons and counters follow the data. The data singleton
 * holds the state of the divination, while the screen carries the busy flag, the pending notice
 * and the collected amount from one step to the next.
 */
#include "ZR_LayerDivining.h"

#include "CCBReader/CCBAnimationManager.h"
#include "actions/CCActionEase.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Events/ZR_DiviningData.h"
#include "Game/Events/ZR_LayerDiviningHelp.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_divine.ccbi";
const char* const kStartTimeline = "start";
const unsigned short kInfoReply = 13902;
const unsigned short kStartReply = 13904;
const unsigned short kAlterReply = 13906;
const unsigned short kCollectReply = 13908;
// The constructor registers and the destructor unregisters from this one list, so the two stay in
// step. A new reply needs an entry here and a case in onServerMsgRecv.
const unsigned short kReplies[] = {kInfoReply, kStartReply, kAlterReply, kCollectReply};

// Nodes missing from the layout stay null, so this and setText skip them instead of making each
// caller check.
void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_LayerDivining::ZR_LayerDivining()
    : m_pStarGerNum(nullptr)
    , m_pGetStarGerNum(nullptr)
    , m_pDiveTime(nullptr)
    , m_pChangeCost(nullptr)
    , m_pNodeFail(nullptr)
    , m_pNodeSuccess(nullptr)
    , m_pNodeChange(nullptr)
    , m_pNodeDivine(nullptr)
    , m_pNodeCollect(nullptr)
    , m_pSpriteAnimStar(nullptr)
    , m_pNodeStarEndPos(nullptr)
    , m_pAnimationManager(nullptr)
    , m_bBusy(false)
    , m_nCollected(0)
{
    // The client is handed a raw pointer to this screen for each reply id, so every registration
    // has to be undone before the object goes away.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerDivining::onServerMsgRecv), this);
}

ZR_LayerDivining::~ZR_LayerDivining()
{
    // The client may already be gone when the screen is destroyed; then there is nothing to
    // unregister from.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // The screen holds one reference to each bound node and to the animation manager; the macro
    // skips those that were never bound.
    CC_SAFE_RELEASE(m_pStarGerNum);
    CC_SAFE_RELEASE(m_pGetStarGerNum);
    CC_SAFE_RELEASE(m_pDiveTime);
    CC_SAFE_RELEASE(m_pChangeCost);
    CC_SAFE_RELEASE(m_pNodeFail);
    CC_SAFE_RELEASE(m_pNodeSuccess);
    CC_SAFE_RELEASE(m_pNodeChange);
    CC_SAFE_RELEASE(m_pNodeDivine);
    CC_SAFE_RELEASE(m_pNodeCollect);
    CC_SAFE_RELEASE(m_pSpriteAnimStar);
    CC_SAFE_RELEASE(m_pNodeStarEndPos);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_LayerDivining* ZR_LayerDivining::create()
{
    ZR_LayerDivining* window = new ZR_LayerDivining();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // The constructor has already registered for the replies, so even a screen that failed to
    // initialise must go through the destructor.
    delete window;
    return nullptr;
}

bool ZR_LayerDivining::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout with this screen as owner binds the node members and hands back the
    // animation manager, so everything below that uses them has to come after it. Without a root
    // the screen is still created, just empty.
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    show(m_pNodeFail, false);
    show(m_pNodeSuccess, true);
    // Both ends of the star's flight are taken from the layout once, before any flight has moved
    // the sprite; later flights start again from the stored point.
    if (m_pNodeStarEndPos)
        m_starEnd = m_pNodeStarEndPos->getPosition();
    if (m_pSpriteAnimStar)
    {
        m_pSpriteAnimStar->setVisible(false);
        m_starStart = m_pSpriteAnimStar->getPosition();
    }
    // Fills the counters and picks the buttons at once, from whatever the divining data holds now,
    // without waiting for a reply.
    onResetWnd();
    return true;
}

void ZR_LayerDivining::cleanup()
{
    // The timeline's end callback retains this screen: a screen discarded
    // while it runs lets it go here.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    ZR_LayerWindow::cleanup();
}

bool ZR_LayerDivining::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The chain stops at the first bind that accepts the name; a name that none of them takes is
    // offered to the base window.
    return bind(name, "m_pStarGerNum", pNode, m_pStarGerNum) ||
           bind(name, "m_pGetStarGerNum", pNode, m_pGetStarGerNum) || bind(name, "m_pDiveTime", pNode, m_pDiveTime) ||
           bind(name, "m_pChangeCost", pNode, m_pChangeCost) || bind(name, "m_pNodeFail", pNode, m_pNodeFail) ||
           bind(name, "m_pNodeSuccess", pNode, m_pNodeSuccess) || bind(name, "m_pNodeChange", pNode, m_pNodeChange) ||
           bind(name, "m_pNodeDivine", pNode, m_pNodeDivine) || bind(name, "m_pNodeCollect", pNode, m_pNodeCollect) ||
           bind(name, "m_pSpriteAnimStar", pNode, m_pSpriteAnimStar) ||
           bind(name, "m_pNodeStarEndPos", pNode, m_pNodeStarEndPos) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerDivining::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* selector)
{
    if (pTarget == this && selector && std::strcmp(selector, "onDetailClicked") == 0)
        return menu_selector(ZR_LayerDivining::onDetailClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerDivining::onResolveCCBCCControlSelector(CCObject* pTarget, const char* selector)
{
    // Only selectors aimed at this screen are resolved, and the names must match those in the
    // layout letter for letter, odd spelling included. An unknown name yields null.
    if (pTarget != this || !selector)
        return nullptr;
    if (std::strcmp(selector, "onChaneLifeClick") == 0)
        return cccontrol_selector(ZR_LayerDivining::onChaneLifeClick);
    if (std::strcmp(selector, "onDivineClick") == 0)
        return cccontrol_selector(ZR_LayerDivining::onDivineClick);
    if (std::strcmp(selector, "onCollectClick") == 0)
        return cccontrol_selector(ZR_LayerDivining::onCollectClick);
    return nullptr;
}

void ZR_LayerDivining::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_DiviningData* data = ZR_DiviningData::getInstance();
    // A non-zero state means a divination is waiting: it can be changed or collected, and a new
    // one can't be started. With state 0 only the divine button shows.
    const bool waiting = data->getAugurState() != 0;
    show(m_pNodeChange, waiting);
    show(m_pNodeCollect, waiting);
    show(m_pNodeDivine, !waiting);
    setText(m_pGetStarGerNum, ZR_Format::fill("%d", {data->getStarSoul()}));
    const std::string total = ZR_Format::fill("%d", {data->getStarSoulTotal()});
    if (m_pStarGerNum && total != m_pStarGerNum->getString())
        m_pStarGerNum->setString(total.c_str());
    // Shows the tries left, not those used: with a limit of 10 and 3 used, the label reads
    // "(7/10)".
    setText(m_pDiveTime, ZR_Format::fill("(%d/%d)", {data->getAugurTimesLimit() - data->getAugurTimes(),
                                                     data->getAugurTimesLimit()}));
    setText(m_pChangeCost, ZR_Format::fill(ZR_TextMgr::getText("80000010"), {data->getAlterCost()}));
    // Once the changes are used up, only collecting remains. This has to follow the show() above,
    // which turns the change node on for any waiting divination.
    if (waiting && data->getAlterTimes() >= data->getAlterTimesLimit())
        show(m_pNodeChange, false);
}

void ZR_LayerDivining::onDivineClick(CCObject*, CCControlEvent)
{
    if (m_bBusy)
        return;
    ZR_DiviningData* data = ZR_DiviningData::getInstance();
    if (data->getAugurTimes() >= data->getAugurTimesLimit())
    {
        ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("80000042").c_str());
        return;
    }
    // Hidden before the answer is known, so a second tap can't send another request. A redraw from
    // the data brings it back if no divination is waiting.
    show(m_pNodeDivine, false);
    data->cs_augur_start();
}

void ZR_LayerDivining::onChaneLifeClick(CCObject*, CCControlEvent)
{
    if (m_bBusy)
        return;
    ZR_DiviningData* data = ZR_DiviningData::getInstance();
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Both gold balances count towards the cost. They are widened before the addition because two
    // large 32-bit amounts could overflow: 2,000,000,000 + 2,000,000,000 does not fit an int.
    if ((long long)role->getGold() + (long long)role->getGoldBoune() < (long long)data->getAlterCost())
    {
        // Nothing is sent when the gold is short; the message gets ZR_RoleData::goCharge as its
        // handler, with the role data as target.
        ZR_Message::sharedZR_Message()->showMessage(
            "", ZR_TextMgr::getText("80000040").c_str(), ZR_TextMgr::getText("80000041").c_str(),
            ZR_TextMgr::getText("10000003").c_str(), role, menu_selector(ZR_RoleData::goCharge), nullptr);
        return;
    }
    data->cs_augur_alter();
    // Change and collect both act on the same waiting divination, so both vanish until the reply
    // leads to a redraw.
    show(m_pNodeChange, false);
    show(m_pNodeCollect, false);
}

void ZR_LayerDivining::onCollectClick(CCObject*, CCControlEvent)
{
    if (m_bBusy)
        return;
    ZR_DiviningData* data = ZR_DiviningData::getInstance();
    // Remembered at the click because CollectAnimStart sets the star soul in the data to 0, while
    // the closing message still has to name the amount.
    m_nCollected = data->getStarSoul();
    data->cs_augur_collect();
    show(m_pNodeCollect, false);
    show(m_pNodeChange, false);
}

void ZR_LayerDivining::onDetailClicked(CCObject*)
{
    if (ZR_LayerDiviningHelp* help = ZR_LayerDiviningHelp::create())
        pushLayer(help, true);
}

void ZR_LayerDivining::runStart()
{
    // Blocks the three action buttons until onStartEnded, which clears the flag.
    m_bBusy = true;
    if (!m_pAnimationManager)
    {
        // Without a manager no end callback would ever come, so the ending runs directly and the
        // busy flag is not left set.
        onStartEnded();
        return;
    }
    // Set before the timeline starts, so its end is reported to this screen.
    m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerDivining::onStartEnded));
    m_pAnimationManager->runAnimationsForSequenceNamed(kStartTimeline);
}

void ZR_LayerDivining::onStartEnded()
{
    // Clearing the callback also drops the reference it holds on this screen.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    ZR_DiviningData::getInstance()->cs_augur_info(false);
    m_bBusy = false;
    // Empty after a plain divination, so nothing is shown; after a change it holds the text built
    // from the reply, held back until the animation is over.
    if (!m_strNotice.empty())
        ZR_Message::sharedZR_Message()->showMessage(m_strNotice.c_str());
}

void ZR_LayerDivining::CollectAnimStart()
{
    if (!m_pSpriteAnimStar)
        return;
    // Ends a flight still under way, so its callback doesn't fire as well. The lines below undo
    // what the last flight left behind: hidden, faded to 0 and at the end point.
    m_pSpriteAnimStar->stopAllActions();
    m_pSpriteAnimStar->setVisible(true);
    m_pSpriteAnimStar->setOpacity(255);
    // The tag carries the amount of this flight to CollectAnimCallBack, apart from m_nCollected,
    // which a later click may overwrite.
    m_pSpriteAnimStar->setTag(m_nCollected);
    m_pSpriteAnimStar->setPosition(m_starStart);
    // Moves for 0.3 seconds, fades for 0.2, then calls back. At rate 1.0 the ease is linear: a
    // quarter of the time gives 0.5 * 0.5 = 0.25 of the way.
    m_pSpriteAnimStar->runAction(CCSequence::create(
        CCEaseInOut::create(CCMoveTo::create(0.3f, m_starEnd), 1.0f), CCFadeOut::create(0.2f),
        CCCallFunc::create(this, callfunc_selector(ZR_LayerDivining::CollectAnimCallBack)), nullptr));
    ZR_DiviningData* data = ZR_DiviningData::getInstance();
    // Zeroed locally so the label drops as the star leaves, ahead of the info reply.
    data->setStarSoul(0);
    setText(m_pGetStarGerNum, ZR_Format::fill("%d", {data->getStarSoul()}));
}

void ZR_LayerDivining::CollectAnimCallBack()
{
    if (m_pSpriteAnimStar)
        m_pSpriteAnimStar->setVisible(false);
    ZR_DiviningData* data = ZR_DiviningData::getInstance();
    // The answer to this request marks the window dirty, so the total written below is redrawn
    // from the data afterwards.
    data->cs_augur_info(false);
    const int amount = m_pSpriteAnimStar ? m_pSpriteAnimStar->getTag() : m_nCollected;
    ZR_Message::sharedZR_Message()->showMessage(ZR_Format::fill(ZR_TextMgr::getText("80000002"), {amount}).c_str());
    setText(m_pStarGerNum, ZR_Format::fill("%d", {data->getStarSoulTotal()}));
}

void ZR_LayerDivining::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    // Without a reply body there is nothing to act on.
    if (!b)
        return;
    switch (id)
    {
    // The body isn't read here; the redraw takes its values from ZR_DiviningData.
    case kInfoReply: dirty(); break;
    case kStartReply:
    {
        // Starts at 0, so only a 1 read from the reply counts as success.
        unsigned char result = 0;
        b->ReadUINT8(&result);
        if (result != 1)
        {
            // A refused divination plays nothing: the redraw brings the controls back.
            ZR_DiviningData::getInstance()->cs_augur_info(false);
            break;
        }
        // Drops the text of an earlier change; otherwise onStartEnded would show it again after
        // this divination.
        m_strNotice.clear();
        show(m_pNodeSuccess, true);
        show(m_pNodeFail, false);
        runStart();
        break;
    }
    case kAlterReply:
    {
        m_strNotice.clear();
        unsigned char result = 0;
        b->ReadUINT8(&result);
        // 1 and 2 both mean the change was carried out, with the success or the fail node shown;
        // anything else plays nothing and redraws, which brings back the hidden buttons.
        if (result != 1 && result != 2)
        {
            dirty();
            break;
        }
        unsigned int soul = 0, factor = 0;
        // The soul value comes first in the reply and is read only to reach the factor behind it.
        if (!b->ReadUINT32(&soul) || !b->ReadUINT32(&factor))
        {
            // A reply cut short has no factor to show: redraw only.
            dirty();
            break;
        }
        // The factor arrives in hundredths: 150 is passed to the text as 1.5. The notice must be
        // ready before runStart, which shows it at once when there is no animation manager.
        m_strNotice = ZR_Format::fill(ZR_TextMgr::getText(result == 1 ? "80000043" : "80000044"), {factor / 100.0});
        show(m_pNodeSuccess, result == 1);
        show(m_pNodeFail, result == 2);
        runStart();
        break;
    }
    case kCollectReply:
    {
        unsigned char result = 0;
        b->ReadUINT8(&result);
        if (result != 1)
        {
            // A refused collect zeroes nothing and plays nothing.
            ZR_DiviningData::getInstance()->cs_augur_info(false);
            break;
        }
        CollectAnimStart();
        break;
    }
    default: break;
    }
}
