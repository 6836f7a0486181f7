/*
 * Shows the shop's box offers as a ring of cards and plays out the result of a draw. The
 * constructor picks the offer to put in front and registers for two server replies; onResetWnd
 * builds the cards and hands them to the carousel. A draw reply goes to sc_box_shop, which counts
 * the rewards queued for it and schedules delayToShow one second later; that takes them from the
 * shop manager and opens a popup. resetCard then resets the front card, right away when there is
 * nothing to show.
 */
#include "ZR_LayerShopBox.h"

#include "CCDirector.h"
#include "DescriptionCommonUnit.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"

#include <vector>
#include "ZR_ReplyHead.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Shop/ZR_LayerCireCleChange.h"
#include "Game/Shop/ZR_NodeShopBoxUnit.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayerRewardTen.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageList.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_shop_4.ccbi";
const unsigned short kDrawReply = 12004;
const unsigned short kOffersReply = 12008;
// The constructor and the destructor both loop over this list; a new id also needs its own branch
// in onServerMsgRecv.
const unsigned short kRegistered[] = {kDrawReply, kOffersReply};
const unsigned short kShareBoxDraw = 10006;
const int kPopupZOrder = 4;

// The general whose ownership puts that offer in front, by offer index.
const unsigned short kFrontGenerals[] = {11409, 12409, 13409, 14405};

}  // namespace

ZR_LayerShopBox::ZR_LayerShopBox()
    : m_pScrollSize(nullptr)
    , m_pCarousel(nullptr)
    , m_pOffers(nullptr)
    , m_pSpriteLeft(nullptr)
    , m_pSpriteRight(nullptr)
    , m_nStartIndex(0)
    , m_nRewardCount(0)
    , m_nQueued(0)
{
    CCArray* generals = ZR_GerManager::getInstance()->getGerDataArray();
    bool found = false;
    // The first owned general that matches decides, in the order of the owned list and not of
    // kFrontGenerals: 13409 standing ahead of 11409 gives index 2. With no match the index stays
    // 0.
    for (unsigned int i = 0; generals && i < generals->count() && !found; ++i)
    {
        GerData* ger = dynamic_cast<GerData*>(generals->objectAtIndex(i));
        if (!ger)
            continue;
        CCLog("gerTypeID %d", (int)ger->getGerTypeID());
        for (int k = 0; k < 4 && !found; ++k)
        {
            if (ger->getGerTypeID() == kFrontGenerals[k])
            {
                m_nStartIndex = k;
                found = true;
            }
        }
    }
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kRegistered)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerShopBox::onServerMsgRecv), this);
}

ZR_LayerShopBox::~ZR_LayerShopBox()
{
    CC_SAFE_RELEASE(m_pScrollSize);
    CC_SAFE_RELEASE(m_pSpriteLeft);
    CC_SAFE_RELEASE(m_pSpriteRight);
    // The client was given a pointer to this layer, so the layer has to be unregistered before it
    // goes.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kRegistered)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

ZR_LayerShopBox* ZR_LayerShopBox::create()
{
    ZR_LayerShopBox* tab = new ZR_LayerShopBox();
    if (tab->init())
    {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

bool ZR_LayerShopBox::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    DeviceHelper::convertScollerViewSuitable(m_pScrollSize);
    m_bDirty = false;
    // The carousel is built to the content size m_pScrollSize has at this moment, so anything that
    // changes that size belongs before this call.
    onResetWnd();
    return true;
}

bool ZR_LayerShopBox::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The chain stops at the first name that binds; names unknown here go on to the base class.
    return bind(name, "scrollsize", pNode, m_pScrollSize) || bind(name, "spriteLeft", pNode, m_pSpriteLeft) ||
           bind(name, "spriteRight", pNode, m_pSpriteRight) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerShopBox::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerShopBox::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerShopBox::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    m_pOffers = ZR_ShopManager::getInstance()->getShopBoxTemplete();
    // Cleared before removeAllChildren drops the old carousel, so no pointer to it is left behind
    // when the method returns early.
    m_pCarousel = nullptr;
    if (!m_pScrollSize)
        return;
    m_pScrollSize->removeAllChildren();

    // The front offer is StartIndex, or the last when there are fewer; offers
    // without a layout of their own are left out (the next one takes the front).
    const int count = m_pOffers ? (int)m_pOffers->count() : 0;
    // Index 2 with 2 offers gives 1. No offers give -1, and the loop below then does not run.
    const int front = m_nStartIndex < count ? m_nStartIndex : count - 1;
    std::vector<ZR_ShopBoxTemplete*> shown;
    int begin = -1;
    for (int i = 0; i < count; ++i)
    {
        ZR_ShopBoxTemplete* offer = dynamic_cast<ZR_ShopBoxTemplete*>(m_pOffers->objectAtIndex(i));
        if (!offer || !ZR_NodeShopBoxUnit::layoutOf(offer->getID()))
        {
            CCLog("zr_log_ ZR_LayerShopBox: box offer %d has no layout", offer ? (int)offer->getID() : -1);
            continue;
        }
        // begin is a place in `shown`, not in m_pOffers. With front 1 and offer 1 skipped, `shown`
        // holds offers 0, 2 and 3, and begin 1 means offer 2.
        if (i >= front && begin < 0)
            begin = (int)shown.size();
        shown.push_back(offer);
    }
    // No offer from the front index on had a layout, so the last one shown takes the front; begin
    // stays -1 if there is none.
    if (begin < 0)
        begin = (int)shown.size() - 1;
    CCArray* cards = CCArray::create();
    for (int k = 0; k < (int)shown.size(); ++k)
    {
        if (ZR_NodeShopBoxUnit* card = ZR_NodeShopBoxUnit::create(shown[k], k == begin))
            cards->addObject(card);
        else if (k < begin)
            --begin;
    }
    if (begin >= (int)cards->count())
        begin = (int)cards->count() - 1;

    // The markers come from the layout, not from the carousel, so without cards they would stay on
    // screen beside an empty space.
    const bool any = cards->count() > 0;
    if (m_pSpriteLeft)
        m_pSpriteLeft->setVisible(any);
    if (m_pSpriteRight)
        m_pSpriteRight->setVisible(any);
    if (!any)
        return;
    m_pCarousel = ZR_LayerCireCleChange::creat(m_pScrollSize->getContentSize(), begin, cards, m_pSpriteLeft,
                                              m_pSpriteRight);
    if (!m_pCarousel)
        return;
    m_pScrollSize->addChild(m_pCarousel);
    m_pCarousel->setIsSwallowsTouches(false);
    m_pCarousel->setTouchEnabled(true);
}

void ZR_LayerShopBox::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kDrawReply)
        sc_box_shop(buffer);
    else if (id == kOffersReply)
        dirty();
}

// A count of 2 gets the four-star text and other counts the five-star one. noticeQuality splits
// the same way, so the two have to change together.
const char* ZR_LayerShopBox::noticeDetail(int rewardCount)
{
    return rewardCount == 2 ? "四星万能将魂*1" : "五星万能将魂*1";
}

unsigned short ZR_LayerShopBox::noticeQuality(int rewardCount)
{
    return rewardCount == 2 ? 4 : 5;
}

// The body is a result byte, a 16-bit count, then that many pairs of a kind byte and a 32-bit
// value, and it must be read in this order. A result other than 1 ends the draw without rewards.
void ZR_LayerShopBox::sc_box_shop(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        // No answer to read: the wait ends all the same.
        ZR_Message::removeALLMessage();
        resetCard(nullptr);
        return;
    }
    if (result != 1)
    {
        resetCard(nullptr);
        return;
    }
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
    {
        ZR_Message::removeALLMessage();
        resetCard(nullptr);
        return;
    }
    // This count picks the popup in delayToShow, while m_nQueued says how many rewards to take.
    // With n 11 and an unknown kind in the fourth entry they are 11 and 3.
    m_nRewardCount = n;
    // What the shop manager queued from this reply: the entries up to the end
    // or up to the first of a kind it does not know; none when the reply is cut.
    int queued = 0;
    for (unsigned int i = 0; i < n; ++i)
    {
        unsigned char kind = 0;
        unsigned int value = 0;
        if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&value))
        {
            queued = 0;
            break;
        }
        if (!ZR_ShopManager::boxReward(kind, value))
            break;
        ++queued;
    }
    m_nQueued = queued;

    // The action belongs to this layer and is dropped if the layer is cleaned up first. The two
    // counts are members because delayToShow needs them after the wait.
    runAction(CCSequence::create(CCDelayTime::create(1.0f),
                                 CCCallFuncO::create(this, callfuncO_selector(ZR_LayerShopBox::delayToShow), this),
                                 nullptr));
    ZR_Message::sharedZR_Message()->showMessage(1.0f);

    if (n == 2 && ZR_TutorialManager::getInstance()->getIsOpen())
        ZR_TutorialManager::getInstance()->triggerComplete(false);
    ZR_MessageTitleWithDetail* entry = ZR_MessageTitleWithDetail::create();
    entry->setTitle("恭喜主公您购买了:");
    entry->setDetail(noticeDetail(n));
    // Without a row for that quality the entry keeps its own colour.
    if (DescriptionCommonUnit* row =
            ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", noticeQuality(n)))
    {
        entry->setDetailColor(ccc3((GLubyte)(row->queryValue("r")->toInt() & 0xFF),
                                   (GLubyte)(row->queryValue("g")->toInt() & 0xFF),
                                   (GLubyte)(row->queryValue("b")->toInt() & 0xFF)));
    }
    CCArray* entries = CCArray::create();
    entries->addObject(entry);
    ZR_MessageList::showMessageDetail(entries, 0.5f, this);
}

// Uses up this reply's share of the shop queue whatever `count` is, and returns the first `count`
// of them at most. With 5 queued and count 2, two are returned and three dropped. A null from the
// shop manager ends the loop early; either way m_nQueued is 0 afterwards.
CCArray* ZR_LayerShopBox::takeRewards(int count)
{
    ZR_ShopManager* shop = ZR_ShopManager::getInstance();
    CCArray* taken = CCArray::create();
    for (; m_nQueued > 0; --m_nQueued)
    {
        RewardTempleteValue* reward = shop->showRewardFromArray();
        if (!reward)
        {
            m_nQueued = 0;
            break;
        }
        if ((int)taken->count() < count)
            taken->addObject(reward);
    }
    return taken;
}

void ZR_LayerShopBox::delayToShow(CCObject*)
{
    ZR_Message::removeALLMessage();
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (m_nRewardCount == 2)
    {
        // The first of the two is never shown.
        CCArray* rewards = takeRewards(2);
        // Both rewards have to be there; with just one, `second` is null and the card is reset
        // without a popup.
        RewardTempleteValue* second =
            rewards->count() == 2 ? static_cast<RewardTempleteValue*>(rewards->objectAtIndex(1)) : nullptr;
        ZR_LayerRewardOne* popup =
            second ? ZR_LayerRewardOne::createGer(second->getType(), second->getValueID(), second->getNumber())
                   : nullptr;
        if (!popup || !scene)
        {
            resetCard(nullptr);
            return;
        }
        popup->setShareType(kShareBoxDraw);
        // The card is not reset on this path; the popup is given resetCard as its callback
        // instead.
        popup->setTarget(this, callfuncO_selector(ZR_LayerShopBox::resetCard));
        scene->addChild(popup, kPopupZOrder);
        return;
    }
    if (m_nRewardCount >= 3)
    {
        CCArray* rewards = takeRewards(m_nRewardCount);
        ZR_LayerRewardTen* popup = rewards->count() > 0 ? ZR_LayerRewardTen::create(rewards) : nullptr;
        if (!popup || !scene)
        {
            resetCard(nullptr);
            return;
        }
        scene->addChild(popup, kPopupZOrder);
        // This popup is given no callback, so a timer of two seconds resets the card, whether or
        // not the popup is still open.
        runAction(CCSequence::create(CCDelayTime::create(2.0f),
                                     CCCallFuncO::create(this, callfuncO_selector(ZR_LayerShopBox::resetCard), this),
                                     nullptr));
        return;
    }
    // n of 0 or 1: nothing to show; what the reply queued is not left for others.
    takeRewards(0);
    resetCard(nullptr);
}

// The front card is looked up at the time of the call, since onResetWnd may have rebuilt the
// carousel during the wait. m_pCarousel is null while no offers are shown. The argument is unused
// and just fits the callfuncO selector type.
void ZR_LayerShopBox::resetCard(CCObject*)
{
    if (!m_pCarousel)
        return;
    if (ZR_NodeShopBoxUnit* front = dynamic_cast<ZR_NodeShopBoxUnit*>(m_pCarousel->getChoose()))
        front->onReset();
}
