/*
 * Drives the screen that turns one item into a new one: it lists the recipe, sends the request and
 * plays the result. Reading the layout binds the nodes, then onResetWnd fills them from the item
 * manager; onRefreshCost also leaves the two values a click depends on, m_itemGerUID and
 * m_materialsComplete. A click sets m_requesting, which blocks further requests until a refusal,
 * the wait timer or the end of the timeline clears it. Reply 10627 replaces m_itemUID, and reply
 * 10626 with result 12 starts the timeline. When that ends, the rank-up screen opens for the id
 * m_itemUID holds by then.
 */
#include "ZR_LayerItemForge.h"

#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "DescriptionCommonUnit.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemForgeTemplete.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_LayerItemEnhance.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_enhance_itemforge.ccbi";
const char* const kFallbackIcon = "ico_itm/ico_itm_11001.pvr.ccz";
// Both replies go to onServerMsgRecv, which tells them apart by these ids.
const unsigned short kRankUpReply = 10626;
const unsigned short kForgedReply = 10627;
// The one result byte of reply 10626 that starts the forge timeline; any other value ends the
// request.
const unsigned char kForgeDone = 12;
// Shared by the wait box and by the timer that allows a new request, so that both run for the same
// time.
const float kWaitSeconds = 5.0f;
const ccColor3B kRed = {255, 0, 0};
const ccColor3B kYellow = {255, 255, 0};

// A node the layout does not supply stays null, so the refresh methods go through this guard
// instead of testing each node themselves.
void show(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

using zr_window::bind;

// Binds one of a row of nodes whose layout names count from 1 while the array counts from 0: with
// the pattern "m_pStar%d", the name "m_pStar3" goes to members[2]. N is deduced from the array, so
// a larger enum value in the header widens the accepted names as well.
template <class T, int N>
bool bindNumbered(const char* name, const char* pattern, CCNode* node, T* (&members)[N])
{
    // The longest name built here, "m_pTextCostName4", takes 16 characters and the terminator. A
    // name of 32 or more would be cut by snprintf and match nothing.
    char wanted[32];
    for (int i = 0; i < N; ++i)
    {
        snprintf(wanted, sizeof(wanted), pattern, i + 1);
        if (bind(name, wanted, node, members[i]))
            return true;
    }
    return false;
}

}  // namespace

ZR_LayerItemForge::ZR_LayerItemForge()
    : m_itemUID(0)
    , m_itemGerUID(0)
    , m_materialsComplete(true)
    , m_requesting(false)
    , m_forging(false)
    , m_pTextName(nullptr)
    , m_pTextLevel(nullptr)
    , m_pCardPosition(nullptr)
    , m_pNodeForge(nullptr)
    , m_pNodeForgeNo(nullptr)
    , m_pButtonForge(nullptr)
    , m_pEffect1(nullptr)
    , m_pEffect(nullptr)
    , m_pCard(nullptr)
    , m_pAnimationManager(nullptr)
{
    // The arrays are not in the initializer list. They must be null before anything else happens,
    // because the destructor releases every entry even when init failed before the layout was
    // read.
    for (int i = 0; i < kAttributes; ++i)
        m_pTextAttr[i] = nullptr;
    for (int i = 0; i < kStars; ++i)
        m_pStar[i] = nullptr;
    for (int i = 0; i < kMaterials; ++i)
        m_pCostIcon[i] = m_pNodeCover[i] = nullptr, m_pTextCostName[i] = nullptr;
    SocketClient* socket = SocketClient::getInstance();
    socket->registerResponseObject(kRankUpReply, callfuncND_selector(ZR_LayerItemForge::onServerMsgRecv), this);
    socket->registerResponseObject(kForgedReply, callfuncND_selector(ZR_LayerItemForge::onServerMsgRecv), this);
}

ZR_LayerItemForge::~ZR_LayerItemForge()
{
    // The client can be gone before the last window at shutdown, so it is asked for only while it
    // still exists. In normal running both registrations must go, or a later reply would call a
    // deleted window.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kRankUpReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kForgedReply, this);
    }
    // Each member holds one reference of its own, given back here. A new node member needs an
    // entry in this list; the animation manager is not a CCNode and is released by itself at the
    // end.
    CCNode* bound[] = {m_pTextName, m_pTextLevel, m_pCardPosition, m_pNodeForge, m_pNodeForgeNo,
                       m_pButtonForge, m_pEffect1, m_pEffect, m_pCard};
    for (CCNode* node : bound)
        CC_SAFE_RELEASE(node);
    for (int i = 0; i < kAttributes; ++i)
        CC_SAFE_RELEASE(m_pTextAttr[i]);
    for (int i = 0; i < kStars; ++i)
        CC_SAFE_RELEASE(m_pStar[i]);
    for (int i = 0; i < kMaterials; ++i)
    {
        CC_SAFE_RELEASE(m_pCostIcon[i]);
        CC_SAFE_RELEASE(m_pTextCostName[i]);
        CC_SAFE_RELEASE(m_pNodeCover[i]);
    }
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_LayerItemForge* ZR_LayerItemForge::create(unsigned long long itemID)
{
    ZR_LayerItemForge* window = new ZR_LayerItemForge();
    // Only a failing CCLayer::init makes this false; a missing layout or card still gives a
    // window. Until autorelease nobody else owns the object, so the failure path deletes it
    // directly.
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerItemForge::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_materialsComplete = true;
    m_requesting = false;
    // The id has to be in place before the card is created and before onResetWnd, since both look
    // the item up by it.
    setItemUID(itemID);
    // The reader calls back into onAssignCCBMemberVariable and the selector resolvers, so the
    // bound nodes can be used only after this call.
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    if ((m_pCard = ZR_ItemCard::create(m_itemUID)) != nullptr)
    {
        // This reference belongs to m_pCard itself, so the card stays valid even when there is no
        // m_pCardPosition to hold it.
        m_pCard->retain();
        if (m_pCardPosition)
            m_pCardPosition->addChild(m_pCard);
    }
    // Both effects stay off until reply 10626 reports success.
    show(m_pEffect1, false);
    show(m_pEffect, false);
    onResetWnd();
    return true;
}

bool ZR_LayerItemForge::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (bind(name, "m_pTextName", pNode, m_pTextName) || bind(name, "m_pTextLevel", pNode, m_pTextLevel) ||
        bind(name, "m_pCardPosition", pNode, m_pCardPosition) || bind(name, "m_pNodeForge", pNode, m_pNodeForge) ||
        bind(name, "m_pNodeForgeNo", pNode, m_pNodeForgeNo) || bind(name, "m_pButtonForge", pNode, m_pButtonForge) ||
        bind(name, "m_pEffect1", pNode, m_pEffect1) || bind(name, "m_pEffect", pNode, m_pEffect) ||
        bindNumbered(name, "m_pTextAttr%d", pNode, m_pTextAttr) || bindNumbered(name, "m_pStar%d", pNode, m_pStar) ||
        bindNumbered(name, "m_pCostIcon%d", pNode, m_pCostIcon) ||
        bindNumbered(name, "m_pTextCostName%d", pNode, m_pTextCostName) ||
        bindNumbered(name, "m_pNodeCover%d", pNode, m_pNodeCover))
        return true;
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerItemForge::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns from the method on a match, so the last line is reached for other names or
    // targets. Close is a menu item and forge a control button, which is why they are resolved in
    // different methods.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerItemForge::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerItemForge::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onForgeClicked", ZR_LayerItemForge::onForgeClicked);
    return nullptr;
}

void ZR_LayerItemForge::onExit()
{
    CCLayer::onExit();
    // A timeline still running must not call onAnimationComplette once the window has left the
    // scene, as that would replace a layer from a screen no longer shown.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

// ---- what the screen shows ---------------------------------------------------

void ZR_LayerItemForge::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    onRefreshNameAndLevel();
    onRefreshAtrr();
    onRefreshCost();
}

void ZR_LayerItemForge::onRefreshNameAndLevel()
{
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = manager->getItemDataByUID(m_itemUID);
    ItemTemplete* templete = manager->getItemTempleteByID(item ? item->getItemID() : 0);
    if (m_pTextName)
    {
        m_pTextName->setString(templete ? templete->getItemName()
                                        : ZR_GameInfo::GetDescription("gameinfo.xml", 17).c_str());
        // Ten ranks move the colour up one row: star 4 at rank 9 gives row 4 + 0 = 4, at rank 10
        // row 4 + 1 = 5. With no such row the label keeps its colour.
        DescriptionCommonUnit* row =
            templete ? ZR_DescriptionCommonTable::getInstance()->getDesCommon(
                           "quality.xml", (unsigned short)(templete->getItemStar() + (item ? item->getItemRank() : 0) / 10))
                     : nullptr;
        if (row)
            m_pTextName->setColor(ccc3((GLubyte)row->queryValue("r")->toInt(), (GLubyte)row->queryValue("g")->toInt(),
                                       (GLubyte)row->queryValue("b")->toInt()));
    }
    if (m_pTextLevel)
        m_pTextLevel->setString(ZR_Format::fill("等级: %d", {item ? (int)item->getItemLevel() : 0}).c_str());
    const int stars = templete ? templete->getItemStar() : 0;
    for (int i = 0; i < kStars; ++i)
        show(m_pStar[i], i < stars);
}

void ZR_LayerItemForge::onRefreshAtrr()
{
    // All labels go off first and the loop turns on those it fills, so an early return or a
    // shorter attribute list leaves no old lines standing.
    for (int i = 0; i < kAttributes; ++i)
        show(m_pTextAttr[i], false);
    show(m_pNodeForge, true);
    show(m_pNodeForgeNo, false);
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = manager->getItemDataByUID(m_itemUID);
    ItemTemplete* templete = item ? manager->getItemTempleteByID(item->getItemID()) : nullptr;
    ItemTemplete* target = templete ? manager->getItemTempleteByID(templete->getNewItemID()) : nullptr;
    if (!target)
        return;
    // The preview takes the lower of the item's and the player's level: an item at 60 with a role
    // at 45 is previewed at 45.
    unsigned int level = item->getItemLevel();
    const unsigned int roleLevel = ZR_RoleData::getInstance()->getLevel();
    if (roleLevel < level)
        level = roleLevel;
    int shown = 0;
    const ItemTemplete::AttributeMap* attributes = target->getAtrributeMap();
    // The walk follows the new item's attributes, so one that only the present item has is not
    // listed.
    for (ItemTemplete::AttributeMap::const_iterator it = attributes->begin();
         it != attributes->end() && shown < kAttributes; ++it)
    {
        // An attribute skipped here uses no label and the next one moves up. A label missing from
        // the layout does use up its place, because shown has already advanced.
        if (!manager->getItemAttributeCommon((unsigned short)it->first))
            continue;
        CCLabelTTF* label = m_pTextAttr[shown++];
        if (!label)
            continue;
        // The left value is the item as it stands, with its own level and rank; the right one is
        // the new template at the capped level and rank 0.
        std::string before = manager->attrConvertToDes(it->first, templete->getAtrribute(it->first, item));
        std::string after =
            manager->attrConvertToDesValue(it->first, target->getAtrribute(it->first, (unsigned char)level, 0));
        label->setString((before + "->" + after).c_str());
        label->setVisible(true);
    }
}

void ZR_LayerItemForge::onRefreshCost()
{
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = manager->getItemDataByUID(m_itemUID);
    // Kept for the request in onForgeClicked; it is 0 when the item is not in the bag.
    setItemGerUID(item ? item->getItemGerID() : 0);
    for (int i = 0; i < kMaterials; ++i)
        show(m_pTextCostName[i], false);
    ItemTemplete* templete = item ? manager->getItemTempleteByID(item->getItemID()) : nullptr;
    ItemForgeTemplete* recipe =
        templete && templete->getBreakThroughID() ? manager->getItemForgeTempleteByID(templete->getBreakThroughID())
                                                  : nullptr;
    CCArray* materials = recipe ? recipe->getValueArray() : nullptr;
    if (!materials || materials->count() == 0)
        return;
    // The layout has four slots; a material past them is still counted.
    for (unsigned int k = 0; k < materials->count(); ++k)
    {
        ItemForgeTempleteValue* need = dynamic_cast<ItemForgeTempleteValue*>(materials->objectAtIndex(k));
        if (!need)
            continue;
        // Owning 3 of a needed 5 makes the entry short: it is drawn red and covered, and the whole
        // recipe counts as incomplete. Owning exactly 5 is enough.
        const bool shortOf = manager->getItemEntityCount(need->getTypeID()) < need->getItemNumber();
        if (shortOf)
            m_materialsComplete = false;
        if (k >= (unsigned int)kMaterials)
            continue;
        ItemTemplete* kind = manager->getItemTempleteByID(need->getTypeID());
        show(m_pNodeCover[k], false);
        if (m_pCostIcon[k])
        {
            // A refresh can run more than once, and without this the new icon would be stacked on
            // the old one.
            m_pCostIcon[k]->removeAllChildrenWithCleanup(true);
            // No template, an empty icon path and an image that fails to load all end at the
            // fallback icon.
            CCSprite* icon = kind && *kind->getItemIcon() ? CCSprite::create(kind->getItemIcon()) : nullptr;
            if (!icon)
                icon = CCSprite::create(kFallbackIcon);
            if (icon)
                m_pCostIcon[k]->addChild(icon);
        }
        if (CCLabelTTF* label = m_pTextCostName[k])
        {
            label->setString(
                ZR_Format::fill("%s*%d ", {kind ? kind->getItemName() : "", (int)need->getItemNumber()}).c_str());
            label->setColor(shortOf ? kRed : kYellow);
            label->setVisible(true);
        }
        if (shortOf)
            show(m_pNodeCover[k], true);
    }
}

// ---- the forge -----------------------------------------------------------------

void ZR_LayerItemForge::onForgeClicked(CCObject*, unsigned int)
{
    // Answered from the last onRefreshCost; nothing is counted again at the click.
    if (!m_materialsComplete)
    {
        ZR_Message::sharedZR_Message()->showMessage("材料不足");
        return;
    }
    if (m_requesting)
        return;
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    ItemManager::getInstance()->cs_item_up_rank(m_itemUID, 0, m_itemGerUID, 0);
    // Stays set through the whole forge timeline on success, so a second press cannot send the
    // same item twice.
    m_requesting = true;
    scheduleOnce(schedule_selector(ZR_LayerItemForge::onWaitOver), kWaitSeconds);
}

void ZR_LayerItemForge::onWaitOver(float)
{
    // While the timeline plays, only its end may lift the block.
    if (!m_forging)
        m_requesting = false;
}

void ZR_LayerItemForge::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kForgedReply)
    {
        // The old id is read just to reach the new one behind it. A cut reply changes nothing, and
        // no refresh follows, so the old item's texts stay up during the timeline.
        unsigned long long oldUID = 0, newUID = 0;
        if (buffer->ReadUINT64(&oldUID) && buffer->ReadUINT64(&newUID))
            setItemUID(newUID);
        return;
    }
    if (id != kRankUpReply)
        return;
    unsigned char result = 0;
    const bool read = buffer->ReadUINT8(&result);
    if (!read || result != kForgeDone)
    {
        m_requesting = false;
        unschedule(schedule_selector(ZR_LayerItemForge::onWaitOver));
        // The item manager shows no box for a cut reply or for an item gone from
        // the bag (result 2): the wait ends here then.
        unsigned long long itemUID = 0;
        // The order of the tests matters: the item id follows the result byte, so it is read only
        // when that byte was read and is 2.
        if (!read || (result == 2 && !(buffer->ReadUINT64(&itemUID) &&
                                       ItemManager::getInstance()->getItemDataByUID(itemUID))))
            ZR_Message::removeALLMessage();
        return;
    }
    // Stops the timer but leaves m_requesting set; onAnimationComplette clears it.
    unschedule(schedule_selector(ZR_LayerItemForge::onWaitOver));
    m_forging = true;
    ZR_Message::removeALLMessage();
    if (m_pAnimationManager)
    {
        m_pAnimationManager->setAnimationCompletedCallback(this,
                                                           callfunc_selector(ZR_LayerItemForge::onAnimationComplette));
        m_pAnimationManager->runAnimationsForSequenceNamed("forge");
    }
    show(m_pEffect1, true);
    show(m_pEffect, true);
}

void ZR_LayerItemForge::onAnimationComplette()
{
    // Cleared before the next screen is built, so that this one can be used again if the rank-up
    // screen cannot be created.
    m_requesting = false;
    m_forging = false;
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    // Reply 10627 has to have arrived by now for this to be the new item's id.
    if (ZR_LayerItemEnhance* rankUp = ZR_LayerItemEnhance::create(m_itemUID))
    {
        // This window goes with the replace; it lasts until the callback is over.
        retain();
        autorelease();
        replaceLayer(rankUp, false);
    }
}

void ZR_LayerItemForge::onCloseClicked(CCObject*)
{
    popLayer(true);
}
