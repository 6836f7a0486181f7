/*
 * Shows an item's level, attributes and next price, and plays the levels gained from a request one
 * step at a time. A button sends the request through the item manager, whose list of gains then
 * feeds a loop: playEnhancePreAnim starts a particle burst, tickParticle waits for it,
 * playEnhanceAnimation runs the timeline for one gain, and the timeline's end calls
 * playEnhancePreAnim again. m_nStep counts the steps started, and m_bPlaying keeps the buttons off
 * and makes the level label follow the steps. Once the list is used up, playEnhanceAnimation
 * resets both and empties the list.
 */
#include "ZR_LayerItemUpdate.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "label_nodes/CCLabelTTF.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"

#include "DescriptionCommonUnit.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"

#include "Game/Window/ZR_BindMember.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_enhance_itemlevel.ccbi";
const char* const kTimeline = "EnhanceAnimation";
// Both replies are handled alike: the number of steps comes from the item manager's list, not from
// the id.
const unsigned short kOneLevelReply = 10621;
const unsigned short kAutoReply = 10623;
const char* const kAtRoleLevel = "装备的等级已经达到当前主公等级。";

using zr_window::bind;

// Layout nodes may be missing, so visibility is changed through this null check.
void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void setEnabled(CCControlButton* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

// The longest 32-bit value, -2147483648, needs 11 characters and the terminator, so 16 is enough.
std::string decimal(int value)
{
    char text[16];
    snprintf(text, sizeof(text), "%d", value);
    return text;
}

}  // namespace

ZR_LayerItemUpdate::ZR_LayerItemUpdate()
    : m_ItemUID(0)
    , m_nStep(0)
    , m_bPlaying(false)
    , PositionSign(nullptr)
    , ItemName(nullptr)
    , level(nullptr)
    , cost(nullptr)
    , AutoEnhance(nullptr)
    , Enhance(nullptr)
    , m_pCard(nullptr)
    , m_pAnimationManager(nullptr)
{
    // The arrays cannot wait for the layout: the destructor releases each entry, also after a
    // failed init, so each must start out null.
    for (int i = 0; i < 3; ++i)
        preAnim[i] = nullptr;
    for (int i = 0; i < 2; ++i)
    {
        EffetType[i] = nullptr;
        atrrdes[i] = nullptr;
    }
    for (int i = 0; i < kMarkers; ++i)
        marker[i] = nullptr;
    SocketClient* socket = SocketClient::getInstance();
    socket->registerResponseObject(kAutoReply, callfuncND_selector(ZR_LayerItemUpdate::onServerMsgRecv), this);
    socket->registerResponseObject(kOneLevelReply, callfuncND_selector(ZR_LayerItemUpdate::onServerMsgRecv), this);
}

ZR_LayerItemUpdate::~ZR_LayerItemUpdate()
{
    // The socket client may be destroyed before the last window at shutdown; otherwise both
    // registrations have to be taken back, because they name this object.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kAutoReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kOneLevelReply, this);
    }
    // Gives back the one reference each member holds. A member added to the layout binding needs
    // its release here too.
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(PositionSign);
    CC_SAFE_RELEASE(ItemName);
    CC_SAFE_RELEASE(level);
    CC_SAFE_RELEASE(cost);
    CC_SAFE_RELEASE(AutoEnhance);
    CC_SAFE_RELEASE(Enhance);
    for (int i = 0; i < 3; ++i)
        CC_SAFE_RELEASE(preAnim[i]);
    for (int i = 0; i < 2; ++i)
    {
        CC_SAFE_RELEASE(EffetType[i]);
        CC_SAFE_RELEASE(atrrdes[i]);
    }
    for (int i = 0; i < kMarkers; ++i)
        CC_SAFE_RELEASE(marker[i]);
    CC_SAFE_RELEASE(m_pCard);
}

ZR_LayerItemUpdate* ZR_LayerItemUpdate::create(unsigned long long itemUID)
{
    ZR_LayerItemUpdate* window = new ZR_LayerItemUpdate();
    // The window becomes autoreleased only once init has succeeded; before that it has no other
    // owner and is deleted here.
    if (window->init(itemUID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerItemUpdate::init(unsigned long long itemUID)
{
    if (!CCLayer::init())
        return false;
    setItemUID(itemUID);
    // Members are bound during this call, through onAssignCCBMemberVariable, so the code that uses
    // them has to come after it.
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    // Created without an item; onRefreshCard gives it the real id at the end of the first
    // onResetWnd.
    m_pCard = ZR_ItemCard::create(0);
    if (m_pCard)
    {
        // m_pCard's own reference, which keeps the card alive even if PositionSign is missing and
        // nothing else holds it.
        m_pCard->retain();
        if (PositionSign)
            PositionSign->addChild(m_pCard);
    }
    hideMarkers();
    // Particle systems begin emitting as soon as they are loaded. They are stopped here and
    // restarted by playEnhancePreAnim for each step.
    for (int i = 0; i < 3; ++i)
        if (preAnim[i])
            preAnim[i]->stopSystem();
    onResetWnd();
    return true;
}

void ZR_LayerItemUpdate::onExit()
{
    ZR_LayerWindow::onExit();
    // Otherwise a timeline that ends later would start the next step on a window that has left the
    // scene.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

// ---- refresh --------------------------------------------------------------------

void ZR_LayerItemUpdate::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    onRefreshNameAndLevel();
    onRefreshAtrr();
    // The cost has to be refreshed after the buttons: this call can switch them on, and
    // onRefreshCost switches them off again when the price cannot be paid. In the other order they
    // would stay on.
    onRefreshEnhanceButton();
    onRefreshCost();
    onRefreshCard();
}

void ZR_LayerItemUpdate::onRefreshNameAndLevel()
{
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = manager->getItemDataByUID(m_ItemUID);
    // Name, colour and full level are written only at rest. During the steps the item already has
    // its final level, so the label gets a computed one further down.
    if (!m_bPlaying)
    {
        ItemTemplete* templete = manager->getItemTempleteByID(item ? item->getItemID() : 0);
        if (item && templete)
        {
            // One colour row per star, plus one for every ten ranks: star 3 at rank 12 gives row 3
            // + 1 = 4.
            unsigned short row = (unsigned short)(templete->getItemStar() + item->getItemRank() / 10);
            if (DescriptionCommonUnit* colour = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", row))
            {
                int r = colour->queryValue("r")->toInt();
                int g = colour->queryValue("g")->toInt();
                int b = colour->queryValue("b")->toInt();
                if (ItemName)
                    ItemName->setFillColor(ccc3((GLubyte)r, (GLubyte)g, (GLubyte)b));
            }
        }
        if (ItemName)
        {
            std::string name = templete ? templete->getItemName() : ZR_GameInfo::GetDescription("gameinfo.xml", 17);
            ItemName->setString(name.c_str());
        }
        if (level)
            level->setString(decimal(item ? item->getItemLevel() : 0).c_str());
        return;
    }
    // The level reached by the step now playing: the final level less the
    // gains of the steps still to come.
    const std::vector<unsigned short>& gains = *manager->getEnhanceLevelList();
    // With gains 1, 3, 2 and a final level of 20, the first step shows 20 - 3 - 2 = 15, the second
    // 20 - 2 = 18 and the third 20.
    int shown = item ? item->getItemLevel() : 0;
    // m_nStep is raised as soon as a step starts, so the playing one is m_nStep - 1. During the
    // first burst it is still 0, and the first step's level is used.
    size_t playing = m_nStep > 0 ? (size_t)(m_nStep - 1) : 0;
    for (size_t i = playing + 1; i < gains.size(); ++i)
        shown -= gains[i];
    // Held at 0, for instance when the item has gone and only the gains are left to subtract.
    if (level)
        level->setString(decimal(shown > 0 ? shown : 0).c_str());
}

void ZR_LayerItemUpdate::onRefreshAtrr()
{
    // Hidden first, so that a missing item or template leaves both rows empty.
    for (int i = 0; i < 2; ++i)
    {
        setShown(EffetType[i], false);
        setShown(atrrdes[i], false);
    }
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = manager->getItemDataByUID(m_ItemUID);
    ItemTemplete* templete = item ? manager->getItemTempleteByID(item->getItemID()) : nullptr;
    if (!templete)
        return;
    // At the player's own level no further step is allowed (see canEnhance), so the preview of the
    // next level is left out.
    const bool belowRole = item->getItemLevel() < ZR_RoleData::getInstance()->getLevel();
    int place = 0;
    const ItemTemplete::AttributeMap* attributes = templete->getAtrributeMap();
    // place advances together with the iterator, so an attribute without a description row leaves
    // its place empty rather than letting the next one move up.
    for (ItemTemplete::AttributeMap::const_iterator it = attributes->begin(); it != attributes->end() && place < 2;
         ++it, ++place)
    {
        DescriptionCommonUnit* row = manager->getItemAttributeCommon((unsigned short)it->first);
        if (!row)
            continue;
        setShown(EffetType[place], true);
        setShown(atrrdes[place], true);
        manager->setSpriteFrame(EffetType[place], row->queryValue("Icon")->toString());
        std::string text = manager->attrConvertToDes(it->first, templete->getAtrribute(it->first, item));
        // The arrow leads to the value one level higher at the same rank: an item at level 12
        // shows its values for 12 and 13.
        if (belowRole)
            text += "->" + manager->attrConvertToDesValue(
                               it->first, templete->getAtrribute(it->first, (unsigned char)(item->getItemLevel() + 1),
                                                                 item->getItemRank()));
        if (atrrdes[place])
            atrrdes[place]->setString(text.c_str());
    }
}

void ZR_LayerItemUpdate::onRefreshEnhanceButton()
{
    // Both conditions are needed: an item must exist, and no steps may be playing.
    bool enabled = !m_bPlaying && ItemManager::getInstance()->getItemDataByUID(m_ItemUID) != nullptr;
    setEnabled(AutoEnhance, enabled);
    setEnabled(Enhance, enabled);
}

void ZR_LayerItemUpdate::onRefreshCost()
{
    unsigned int price = ItemManager::getInstance()->getEnhanceItemCostByUID(m_ItemUID);
    if (!cost)
        return;
    cost->setString(decimal((int)price).c_str());
    // Having exactly the price is enough. This method only ever switches the buttons off;
    // switching them on is left to onRefreshEnhanceButton.
    if ((unsigned int)ZR_RoleData::getInstance()->getCurrency(2) >= price)
    {
        cost->setColor(ccc3(255, 255, 255));
        return;
    }
    cost->setColor(ccc3(255, 0, 0));
    setEnabled(AutoEnhance, false);
    setEnabled(Enhance, false);
}

void ZR_LayerItemUpdate::onRefreshCard()
{
    if (m_pCard)
        m_pCard->setItemUID(m_ItemUID);
}

// ---- buttons --------------------------------------------------------------------

bool ZR_LayerItemUpdate::canEnhance(unsigned long long* gerUID)
{
    // gerUID is written only when the result is true, so callers must not use it otherwise. A
    // missing item fails silently, while an item at the player's level also gets a message.
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(m_ItemUID);
    if (!item)
        return false;
    if (item->getItemLevel() >= ZR_RoleData::getInstance()->getLevel())
    {
        ZR_Message::sharedZR_Message()->showMessage(kAtRoleLevel);
        return false;
    }
    *gerUID = item->getItemGerID();
    return true;
}

void ZR_LayerItemUpdate::onUpdateClick(CCObject*, unsigned int)
{
    unsigned long long gerUID = 0;
    if (canEnhance(&gerUID))
        ItemManager::getInstance()->cs_item_reinforce(m_ItemUID, gerUID);
}

void ZR_LayerItemUpdate::onAutoUpdateClick(CCObject*, unsigned int)
{
    unsigned long long gerUID = 0;
    if (canEnhance(&gerUID))
        ItemManager::getInstance()->cs_item_max_reinforce(m_ItemUID, gerUID);
}

void ZR_LayerItemUpdate::onSelectItem(CCObject*, unsigned int) {}

void ZR_LayerItemUpdate::onCloseClick(CCObject*, unsigned int)
{
    // Cut before the pop, so that closing in the middle of the steps does not set off another one.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    popLayer(true);
}

// ---- the reply's level steps ----------------------------------------------------

void ZR_LayerItemUpdate::onServerMsgRecv(CCNode*, void* data)
{
    // The item manager has decoded the same reply already; only its result is read.
    unsigned short id = 0;
    if (!zr_replyBody(data, &id))
        return;
    // A reply that brought no gains takes this path as well: with an empty list the sequence goes
    // straight to its end and resets.
    if (id == kOneLevelReply || id == kAutoReply)
        playEnhancePreAnim();
}

void ZR_LayerItemUpdate::playEnhancePreAnim()
{
    // Entered from the reply and again after each timeline. With two gains it starts bursts at
    // m_nStep 0 and 1; at 2 it falls through to playEnhanceAnimation, which then cleans up.
    if ((size_t)m_nStep < ItemManager::getInstance()->getEnhanceLevelList()->size())
    {
        // The buttons go off with the first burst, not a refresh later, so
        // that no second request starts while this reply's steps play.
        m_bPlaying = true;
        onRefreshEnhanceButton();
        for (int i = 0; i < 3; ++i)
            if (preAnim[i])
                preAnim[i]->resetSystem();
        // An interval of 0 means every frame; tickParticle unschedules itself when the burst is
        // over.
        schedule(schedule_selector(ZR_LayerItemUpdate::tickParticle), 0.0f);
        return;
    }
    playEnhanceAnimation();
}

void ZR_LayerItemUpdate::tickParticle(float)
{
    // Only the first emitter is watched, so it sets the length of the burst for all three. Without
    // it the timeline starts on the next tick. An emitter of endless duration would hold the steps
    // here for good.
    if (preAnim[0] && preAnim[0]->isActive())
        return;
    unschedule(schedule_selector(ZR_LayerItemUpdate::tickParticle));
    playEnhanceAnimation();
}

void ZR_LayerItemUpdate::playEnhanceAnimation()
{
    m_bPlaying = true;
    std::vector<unsigned short>* gains = ItemManager::getInstance()->getEnhanceLevelList();
    if ((size_t)m_nStep < gains->size())
    {
        if (m_pAnimationManager)
        {
            m_pAnimationManager->runAnimationsForSequenceNamed(kTimeline);
            // The end of this timeline leads to the next burst, or to the cleanup after the last
            // gain.
            m_pAnimationManager->setAnimationCompletedCallback(
                this, callfunc_selector(ZR_LayerItemUpdate::playEnhancePreAnim));
        }
        // The gain is read with the old index and the counter raised afterwards;
        // onRefreshNameAndLevel relies on m_nStep being one ahead of the playing step.
        onRefreshAnimation((*gains)[(size_t)m_nStep]);
        ++m_nStep;
    }
    else
    {
        hideMarkers();
        m_nStep = 0;
        m_bPlaying = false;
        // The list belongs to the item manager, and this empties the original, not a copy. Left
        // full, it would be played again from step 0.
        gains->clear();
    }
    // Runs after the counters have changed, so that the refresh sees the new step or the finished
    // state.
    dirty();
}

void ZR_LayerItemUpdate::onRefreshAnimation(int gain)
{
    // Gains count from 1 and markers from 0: a gain of 3 lights marker[2], bound as "n3". A gain
    // of 0 uses the first marker, and one above kMarkers the last.
    int k = gain - 1;
    if (k < 0)
        k = 0;
    if (k > kMarkers - 1)
        k = kMarkers - 1;
    hideMarkers();
    setShown(marker[k], true);
}

void ZR_LayerItemUpdate::hideMarkers()
{
    for (int i = 0; i < kMarkers; ++i)
        setShown(marker[i], false);
}

// ---- layout binding -------------------------------------------------------------

bool ZR_LayerItemUpdate::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class is asked first, so a name it accepts never reaches the members below.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    const char* name = pMemberVariableName;
    if (bind(name, "PositionSign", pNode, PositionSign) || bind(name, "ItemName", pNode, ItemName) ||
        bind(name, "level", pNode, level) || bind(name, "cost", pNode, cost) ||
        bind(name, "AutoEnhance", pNode, AutoEnhance) || bind(name, "Enhance", pNode, Enhance))
        return true;
    char key[16];
    for (int i = 0; i < 3; ++i)
    {
        // These layout names count from 0, unlike the other numbered ones below, which count from
        // 1.
        snprintf(key, sizeof(key), "preAnim%d", i);
        if (bind(name, key, pNode, preAnim[i]))
            return true;
    }
    for (int i = 0; i < 2; ++i)
    {
        snprintf(key, sizeof(key), "EffetType%d", i + 1);
        if (bind(name, key, pNode, EffetType[i]))
            return true;
        snprintf(key, sizeof(key), "atrrdes%d", i + 1);
        if (bind(name, key, pNode, atrrdes[i]))
            return true;
    }
    for (int i = 0; i < kMarkers; ++i)
    {
        snprintf(key, sizeof(key), "n%d", i + 1);
        if (bind(name, key, pNode, marker[i]))
            return true;
    }
    return false;
}

SEL_MenuHandler ZR_LayerItemUpdate::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    // The handlers of this screen are all control events, so they are resolved in the next method.
    return nullptr;
}

SEL_CCControlHandler ZR_LayerItemUpdate::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    if (std::strcmp(pSelectorName, "onCloseClick") == 0)
        return cccontrol_selector(ZR_LayerItemUpdate::onCloseClick);
    if (std::strcmp(pSelectorName, "onAutoUpdateClick") == 0)
        return cccontrol_selector(ZR_LayerItemUpdate::onAutoUpdateClick);
    if (std::strcmp(pSelectorName, "onUpdateClick") == 0)
        return cccontrol_selector(ZR_LayerItemUpdate::onUpdateClick);
    if (std::strcmp(pSelectorName, "onSelectItem") == 0)
        return cccontrol_selector(ZR_LayerItemUpdate::onSelectItem);
    return nullptr;
}
