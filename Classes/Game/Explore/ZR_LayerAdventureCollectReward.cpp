/*
 * Shows the reward of one explore encounter, collects it from the server and then leads on to the
 * level-up window or the next automatic step. init fills the layout from the encounter and queues
 * initFinish, which sends the request once the layer is on a running scene. The reply and the end
 * of the layout's animation can come in either order, so each leaves a flag for the other, and
 * under auto-explore a successful collect is committed when both are in. The confirm button and
 * the automatic path both end in onCommitClicked, which closes the layer.
 */
#include "ZR_LayerAdventureCollectReward.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenu.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "actions/CCActionInstant.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_LayerAdventure.h"
#include "Game/Explore/ZR_NodeQuickSearch.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Role/ZR_LayerRoleLevelUp.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_reward_chapter.ccbi";
// Serves both as the key the reply handler is registered under and as the tag of the request; the
// request body itself carries 10514.
const unsigned short kCollectReply = 10515;
const float kWaitSeconds = 60.0f;
const int kPopupZ = 4;

// The window's own buttons go before its blocker.
void raiseControls(CCNode* node)
{
    if (!node)
        return;
    if (CCControl* control = dynamic_cast<CCControl*>(node))
        control->setTouchPriority(kCCMenuHandlerPriority - 1);
    // getChildren can be null for a node without children, hence the test inside the loop
    // condition.
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        raiseControls(static_cast<CCNode*>(children->objectAtIndex(i)));
}

}  // namespace

ZR_LayerAdventureCollectReward::ZR_LayerAdventureCollectReward()
    : m_PreLevel(0), m_PreDis(0), m_PreEnergy(0), m_pAnimationManager(nullptr), m_bAnimationDone(false),
      m_bReplyReceived(false), m_bListening(false), m_pCard(nullptr), m_pChapterName(nullptr), m_pName(nullptr),
      m_nChapterId(0)
{
}

ZR_LayerAdventureCollectReward::~ZR_LayerAdventureCollectReward()
{
    // The layer can be closed before a reply has come, so the handler is withdrawn here too;
    // otherwise a late reply would reach a deleted object.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kCollectReply, this);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pCard);
    CC_SAFE_RELEASE(m_pChapterName);
    CC_SAFE_RELEASE(m_pName);
}

ZR_LayerAdventureCollectReward* ZR_LayerAdventureCollectReward::create(ZR_ExplorerData* encounter)
{
    ZR_LayerAdventureCollectReward* popup = new ZR_LayerAdventureCollectReward();
    if (popup->init(encounter))
    {
        popup->autorelease();
        return popup;
    }
    // The failed pop-up was not autoreleased, so it is freed directly.
    delete popup;
    return nullptr;
}

bool ZR_LayerAdventureCollectReward::init(ZR_ExplorerData* encounter)
{
    if (!CCLayer::init() || !encounter)
        return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (ZR_MessageBox3* blocker = ZR_MessageBox3::create())
    {
        // Above the menus of the map beneath, which would otherwise take the touches.
        blocker->setTouchPriority(kCCMenuHandlerPriority);
        // The box's own children are dropped, which leaves just its layer to catch touches.
        blocker->removeAllChildrenWithCleanup(true);
        blocker->setTouchEnabled(true);
        blocker->setPosition(CCPoint(win.width / 2, win.height / 2));
        addChild(blocker);
    }
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    if (!root)
        return false;
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(
            this, callfunc_selector(ZR_LayerAdventureCollectReward::animationOver));
    addChild(root);
    // Lower priorities are served first, so the controls get one less than the blocker, which
    // would otherwise take their touches. Cards added further down come after this walk and keep
    // their own priorities.
    raiseControls(root);
    const int count = encounter->getCollectNum();
    // The collect type is tested before the encounter type, so a type 4 encounter whose collect
    // type is 1 or 2 shows an item or a ger card instead of the laid-out word.
    if (encounter->getCollectType() == 1)
    {
        ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(encounter->getCollectValue());
        ZR_ItemCard* card = ZR_ItemCard::create(0);
        if (card)
        {
            card->setItemID(encounter->getCollectValue());
            if (m_pCard)
                m_pCard->addChild(card);
        }
        // A name "Potion" with a count of 3 reads "Potion*3"; an unknown item id leaves the name
        // part empty.
        if (m_pName)
            m_pName->setString(ZR_Format::fill("%s*%u", {item ? item->getItemName() : "", count}).c_str());
    }
    else if (encounter->getCollectType() == 2)
    {
        GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(encounter->getCollectValue());
        if (ZR_NodeGerCard* card = ZR_NodeGerCard::createWithType(encounter->getCollectValue()))
            if (m_pCard)
                m_pCard->addChild(card);
        if (m_pName)
            m_pName->setString(ZR_Format::fill("%s*%u", {ger ? ger->getGerName() : "", count}).c_str());
    }
    else if (encounter->getType() == 4 && m_pName)
    {
        // A levy gives silver: the laid-out word with the amount, as the other rewards show theirs.
        const std::string word = m_pName->getString() ? m_pName->getString() : "";
        // The word was copied into a std::string first because getString points into the label's
        // own text, which setString replaces.
        m_pName->setString(ZR_Format::fill("%s*%u", {word, count}).c_str());
    }
    if (m_pChapterName)
        m_pChapterName->setString(encounter->getDescription());
    // Must be set before initFinish runs: the id goes into the request and is later compared with
    // the one in the reply.
    m_nChapterId = encounter->getID();
    // Actions of a node that is not on a running scene stay paused, so nothing is sent until the
    // layer has been added. This also gives the caller time to set the Pre values after create.
    runAction(CCCallFunc::create(this, callfunc_selector(ZR_LayerAdventureCollectReward::initFinish)));
    return true;
}

void ZR_LayerAdventureCollectReward::initFinish()
{
    cs_explore_collect(m_nChapterId);
}

void ZR_LayerAdventureCollectReward::cs_explore_collect(unsigned short id)
{
    // The wait message stays up until sc_explore_scollect accepts the matching reply, or for the
    // time given here.
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    SocketClient* client = SocketClient::getInstance();
    // Registered before Send, so that the reply cannot arrive while nobody listens for it.
    client->registerResponseObject(kCollectReply,
                                   callfuncND_selector(ZR_LayerAdventureCollectReward::onServerMsgRecv), this);
    m_bListening = true;
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    // The order of the fields is part of the message: a zero byte, the command number, then the
    // encounter id, all between WriteBegin and WriteEnd.
    data->WriteUINT8(0);
    data->WriteUINT16(10514);
    data->WriteUINT16(id);
    data->WriteEnd();
    request->setTag(kCollectReply);
    client->Send(request);
    request->release();
}

void ZR_LayerAdventureCollectReward::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kCollectReply)
        return;
    // Holds the layer while the reply is handled, so that nothing called on the way can free it
    // before this method returns.
    retain();
    sc_explore_scollect(buffer);
    release();
}

void ZR_LayerAdventureCollectReward::sc_explore_scollect(SerBuffer* buffer)
{
    unsigned short chapter = 0;
    if (!buffer->ReadUINT16(&chapter))
        return;
    // A reply for another encounter is someone else's.
    if (chapter != m_nChapterId)
        return;
    // One matching reply is enough. Replies turned away above leave the handler registered and the
    // wait message showing.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kCollectReply, this);
    m_bListening = false;
    ZR_Message::removeALLMessage();
    unsigned char unused = 0;
    unsigned short raw = 0;
    buffer->ReadUINT8(&unused);
    buffer->ReadUINT16(&raw);
    // The result is the low byte read as a signed number: 0x0001 gives 1 and 0x00FF gives -1,
    // while the high byte is dropped.
    const int result = (signed char)(raw & 0xFF);
    if (result == 1)
    {
        // Just a result of 1 takes the encounter off the active list; with another result it stays
        // there.
        ZR_ExplorerManager* manager = ZR_ExplorerManager::getInstance();
        manager->removeActive(manager->getExplorerInAllDataByID(chapter));
        // The animation ended first and left its flag, so this reply is the second of the two
        // events and triggers the commit. If the animation is still running, m_bReplyReceived lets
        // animationOver do it.
        if (ZR_LayerAdventure::isAutoOn() && m_bAnimationDone)
        {
            commitSoon();
            return;
        }
    }
    m_bReplyReceived = true;
}

void ZR_LayerAdventureCollectReward::animationOver()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    if (m_bReplyReceived && ZR_LayerAdventure::isAutoOn())
        commitSoon();
    else
        m_bAnimationDone = true;
}

// Puts the commit into an action, so the layer is removed from the action update and not from
// inside the socket or animation callback that asked for it.
void ZR_LayerAdventureCollectReward::commitSoon()
{
    runAction(CCCallFunc::create(this, callfunc_selector(ZR_LayerAdventureCollectReward::commitNow)));
}

void ZR_LayerAdventureCollectReward::commitNow()
{
    onCommitClicked(nullptr, 0);
}

void ZR_LayerAdventureCollectReward::onCommitClicked(CCObject*, CCControlEvent)
{
    // Removal from the parent may drop the last reference, so the layer is held to the end of the
    // method.
    retain();
    // With a PreLevel of 9 and a role now at 10 the level-up window opens and no next step is
    // started from here; with both at 10 auto-explore goes on.
    if (m_PreLevel < (int)ZR_RoleData::getInstance()->getLevel())
    {
        if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene())
            if (ZR_LayerRoleLevelUp* up = ZR_LayerRoleLevelUp::create(m_PreLevel, m_PreDis, m_PreEnergy))
                scene->addChild(up, kPopupZ);
    }
    else if (ZR_LayerAdventure::isAutoOn())
    {
        if (ZR_LayerAdventure* map = ZR_LayerAdventure::findOnScene())
        {
            // The map is reset before the next step is started on its quick-search node.
            map->onResetWnd();
            if (ZR_NodeQuickSearch* quick = map->getQuick())
                quick->onActivityClicked(nullptr);
        }
    }
    // The cleanup also stops a commitNow still waiting in the action queue, so a player's click
    // and the automatic commit do not both run.
    removeFromParentAndCleanup(true);
    release();
}

void ZR_LayerAdventureCollectReward::onExit()
{
    // Once off the scene the layer must no longer be told of the animation's end.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    ZR_LayerWindow::onExit();
}

bool ZR_LayerAdventureCollectReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The strings are the names used in the layout, so they must change together with it. The
    // chain stops at the first match, and unmatched names go to the base class.
    return zr_window::bind(name, "card", pNode, m_pCard) ||
           zr_window::bind(name, "m_pChapterName", pNode, m_pChapterName) ||
           zr_window::bind(name, "name", pNode, m_pName) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_CCControlHandler ZR_LayerAdventureCollectReward::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                                  const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // The macro returns the handler itself when the name matches, so the line below is reached for
    // other names.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerAdventureCollectReward::onCommitClicked);
    return nullptr;
}
