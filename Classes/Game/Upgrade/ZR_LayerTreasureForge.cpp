/*
 * Builds the forge screen for one treasure and carries it through request, reply and replacement.
 * init picks a treasure to consume, and onResetWnd then redraws the name, attributes, costs and
 * card from the item manager's records, looked up by unique id on each refresh. onRefreshCost also
 * sets the two flags that the buttons obey, so a refresh has to come before a click. The server's
 * reply either shows a message or stores the resulting id and plays a timeline, after which a new
 * screen made by create takes this one's place.
 */
#include "ZR_LayerTreasureForge.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "DescriptionCommonUnit.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/TreaForgeCostTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_LayerListForgeTreasure.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_enhance_itemforge2.ccbi";
const char* const kFallbackIcon = "ico_itm/ico_itm_11001.pvr.ccz";
const unsigned short kForgeReply = 10636;
// Duration given to the empty wait message, both while the request is out and while the success
// timeline plays.
const float kForgeWaitSeconds = 5.0f;

using zr_window::bind;

// A member stays null when the layout has no node of its name; this helper and setText let the
// refresh methods run without testing for that at every call.
void showNode(CCNode* node, bool on)
{
    if (node)
        node->setVisible(on);
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Values of these kinds are held in hundredths of a percent, which is why number() divides them by
// 100.
bool isPercentKind(int kind)
{
    return kind == 13 || kind == 14;
}

// For a percent kind 1250 becomes "12.50%"; for another kind it prints as "1250". Dividing by
// 100.0 instead of 100 keeps the two decimals.
std::string number(int kind, int value)
{
    if (!isPercentKind(kind))
        return std::to_string(value);
    char text[32];
    snprintf(text, sizeof(text), "%.2f%%", value / 100.0);
    return text;
}

// Passes a null item through as null, so a caller can feed it a failed lookup and test the
// template alone.
ItemTemplete* templeteOf(ItemData* item)
{
    return item ? ItemManager::getInstance()->getItemTempleteByID(item->getItemID()) : nullptr;
}

}  // namespace

ZR_LayerTreasureForge::ZR_LayerTreasureForge()
    : m_itemID(0)
    , m_itemGerID(0)
    , m_soldID(0)
    , m_bMaterials(true)
    , m_bForgeable(false)
    , m_pAnimationManager(nullptr)
    , m_pTextName(nullptr)
    , m_pCardPosition(nullptr)
    , m_pNodeForge(nullptr)
    , m_pNodeForgeNo(nullptr)
    , m_pEffect1(nullptr)
    , m_pEffect2(nullptr)
    , m_pTextAttrGuide(nullptr)
{
    m_pTextAttr[0] = m_pTextAttr[1] = nullptr;
    for (int i = 0; i < kStars; ++i)
        m_pStar[i] = nullptr;
    for (int i = 0; i < kSlots; ++i)
    {
        m_pCostIcon[i] = nullptr;
        m_pTextCostName[i] = nullptr;
        m_pNodeCover[i] = nullptr;
    }
    // The registration lasts from construction to destruction, and `this` is the key that the
    // destructor hands back to undo it.
    SocketClient::getInstance()->registerResponseObject(
        kForgeReply, callfuncND_selector(ZR_LayerTreasureForge::onServerMsgRecv), this);
}

ZR_LayerTreasureForge::~ZR_LayerTreasureForge()
{
    // At shutdown the socket may be gone before this screen, so getInstance is reached only while
    // it is alive.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kForgeReply, this);
    // The animation manager may have another owner and outlive this object, so the callback is
    // cleared before the reference is dropped.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CCObject* bound[] = {m_pTextName, m_pCardPosition, m_pNodeForge,  m_pNodeForgeNo, m_pEffect1,
                         m_pEffect2,  m_pTextAttrGuide, m_pTextAttr[0], m_pTextAttr[1]};
    // Bound members hold a reference of their own, given back here; the macro skips those that are
    // null.
    for (CCObject* object : bound)
        CC_SAFE_RELEASE(object);
    for (int i = 0; i < kStars; ++i)
        CC_SAFE_RELEASE(m_pStar[i]);
    for (int i = 0; i < kSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pCostIcon[i]);
        CC_SAFE_RELEASE(m_pTextCostName[i]);
        CC_SAFE_RELEASE(m_pNodeCover[i]);
    }
}

ZR_LayerTreasureForge* ZR_LayerTreasureForge::create(unsigned long long itemUID)
{
    ZR_LayerTreasureForge* window = new ZR_LayerTreasureForge();
    // init fails only when CCLayer::init does. A layout that yields no root still gives a window,
    // just one without content.
    if (window->init(itemUID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerTreasureForge::init(unsigned long long itemUID)
{
    if (!CCLayer::init())
        return false;
    m_bMaterials = true;
    // The id has to be set before chooseDefault, which must not pick the treasure being forged.
    setItemUID(itemUID);
    // readLayout writes a new pointer into this member, so a reference from an earlier call is
    // released first.
    CC_SAFE_RELEASE_NULL(m_pAnimationManager);
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    showNode(m_pEffect1, false);
    showNode(m_pEffect2, false);
    // Runs after the layout is read, because it may write to the guide label, and before
    // onResetWnd, which draws the chosen treasure into slot 0.
    if (m_soldID == 0)
        chooseDefault();
    onResetWnd();
    return true;
}

bool ZR_LayerTreasureForge::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (bind(name, "m_pTextName", pNode, m_pTextName) || bind(name, "m_pCardPosition", pNode, m_pCardPosition) ||
        bind(name, "m_pNodeForge", pNode, m_pNodeForge) || bind(name, "m_pNodeForgeNo", pNode, m_pNodeForgeNo) ||
        bind(name, "m_pEffect1", pNode, m_pEffect1) || bind(name, "m_pEffect2", pNode, m_pEffect2) ||
        bind(name, "m_pTextAttrGuide", pNode, m_pTextAttrGuide))
        return true;
    // Layout names count from 1 and the arrays from 0, so "m_pStar3" lands in m_pStar[2]. A name
    // that matches nothing here goes on to the base class.
    char wanted[32];
    for (int i = 0; i < 2; ++i)
    {
        snprintf(wanted, sizeof(wanted), "m_pTextAttr%d", i + 1);
        if (bind(name, wanted, pNode, m_pTextAttr[i]))
            return true;
    }
    for (int i = 0; i < kStars; ++i)
    {
        snprintf(wanted, sizeof(wanted), "m_pStar%d", i + 1);
        if (bind(name, wanted, pNode, m_pStar[i]))
            return true;
    }
    for (int i = 0; i < kSlots; ++i)
    {
        snprintf(wanted, sizeof(wanted), "m_pCostIcon%d", i + 1);
        if (bind(name, wanted, pNode, m_pCostIcon[i]))
            return true;
        snprintf(wanted, sizeof(wanted), "m_pTextCostName%d", i + 1);
        if (bind(name, wanted, pNode, m_pTextCostName[i]))
            return true;
        snprintf(wanted, sizeof(wanted), "m_pNodeCover%d", i + 1);
        if (bind(name, wanted, pNode, m_pNodeCover[i]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerTreasureForge::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerTreasureForge::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetail1Click", ZR_LayerTreasureForge::onDetail1Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetail2Click", ZR_LayerTreasureForge::onDetail2Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetail3Click", ZR_LayerTreasureForge::onDetail3Click);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetail4Click", ZR_LayerTreasureForge::onDetail4Click);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerTreasureForge::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                          const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onForgeClicked", ZR_LayerTreasureForge::onForgeClicked);
    return nullptr;
}

void ZR_LayerTreasureForge::onExit()
{
    ZR_LayerWindow::onExit();
    // A timeline that ends after the screen has left the scene must not call onAnimationComplette,
    // which would try to replace a window no longer shown.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

// ---- the consumed treasure ----------------------------------------------------------

bool ZR_LayerTreasureForge::canConsume(unsigned long long forged, unsigned long long uid)
{
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(uid);
    ItemTemplete* templete = templeteOf(item);
    // The null tests come first because the later terms dereference both pointers. A treasure
    // qualifies with no wearer, five stars, rank 0 and a non-zero maximum rank, and it may not be
    // the forged one itself.
    return item && templete && item->getItemGerID() == 0 && templete->getItemStar() == 5 &&
           item->getItemRank() == 0 && templete->getItemRankMax() != 0 && uid != forged;
}

void ZR_LayerTreasureForge::chooseDefault()
{
    CCArray* owned = ItemManager::getInstance()->getTreasureArray();
    // The index is signed so that the downward loop can end at -1. A null or empty array starts
    // there and falls straight through to the guide text, leaving m_soldID as it was.
    for (int i = owned ? (int)owned->count() - 1 : -1; i >= 0; --i)
    {
        ItemData* item = dynamic_cast<ItemData*>(owned->objectAtIndex((unsigned int)i));
        if (item && canConsume(m_itemID, item->getItemUID()))
        {
            m_soldID = item->getItemUID();
            return;
        }
    }
    setText(m_pTextAttrGuide, "五星宝物不足");
}

// ---- refresh ------------------------------------------------------------------------

void ZR_LayerTreasureForge::onResetWnd()
{
    // onRefreshCost fills m_itemGerID, m_soldID and the flags used by the buttons; the other three
    // steps only draw.
    ZR_LayerWindow::onResetWnd();
    onRefreshNameAndLevel();
    onRefreshAtrr();
    onRefreshCost();
    onRefreshCard();
}

void ZR_LayerTreasureForge::onRefreshNameAndLevel()
{
    ItemManager* manager = ItemManager::getInstance();
    ItemData* treasure = manager->getItemDataByUID(m_itemID);
    ItemTemplete* templete = templeteOf(treasure);
    const int star = templete ? templete->getItemStar() : 0;
    if (m_pTextName)
    {
        // The colour row is the star count plus one for each ten full ranks: five stars at rank 12
        // give 5 + 12 / 10 = 6. If the table has no such row, the label keeps its colour.
        unsigned short row = (unsigned short)(star + (treasure ? treasure->getItemRank() : 0) / 10);
        if (DescriptionCommonUnit* colour = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", row))
        {
            int r = colour->queryValue("r")->toInt();
            int g = colour->queryValue("g")->toInt();
            int b = colour->queryValue("b")->toInt();
            m_pTextName->setColor(ccc3((GLubyte)(r & 0xFF), (GLubyte)(g & 0xFF), (GLubyte)(b & 0xFF)));
        }
        m_pTextName->setString(manager->realName(m_itemID).c_str());
    }
    // With three stars, indexes 0 to 2 are shown and the rest hidden; an unknown treasure has star
    // 0 and hides them all.
    for (int i = 0; i < kStars; ++i)
        showNode(m_pStar[i], i < star);
}

void ZR_LayerTreasureForge::onRefreshAtrr()
{
    showNode(m_pTextAttr[0], true);
    showNode(m_pTextAttr[1], true);
    ItemManager* manager = ItemManager::getInstance();
    ItemData* treasure = manager->getItemDataByUID(m_itemID);
    ItemTemplete* templete = templeteOf(treasure);
    const bool forgeable = templete && templete->getBreakThroughID() != 0;
    // The two nodes exclude each other, and they are switched before the early return so that an
    // unknown treasure shows the "no" node.
    showNode(m_pNodeForge, forgeable);
    showNode(m_pNodeForgeNo, !forgeable);
    if (!treasure || !templete)
        return;
    // May be null when the new item has no template; the value after the arrow is then 0.
    ItemTemplete* next = manager->getItemTempleteByID(templete->getNewItemID());
    int line = 0;
    const ItemTemplete::AttributeMap* attributes = templete->getAtrributeMap();
    for (ItemTemplete::AttributeMap::const_iterator it = attributes->begin(); it != attributes->end(); ++it)
    {
        const int kind = it->first;
        // Kinds below 3 get no line. This also keeps `kind - 3` further down from going negative.
        if (kind < 3)
            continue;
        DescriptionCommonUnit* row = manager->getItemAttributeCommon((unsigned short)kind);
        if (!row)
            continue;
        std::string text = row->queryValue("Name")->toString() + " : ";
        if (forgeable)
        {
            // The manager's index starts at kind 3, so kind 13 is asked for as 10. The left value
            // follows the treasure's current rank, while the right one is the new template's own
            // value, as in "120->300".
            int now = manager->getTresureOtherAttributeValue((unsigned short)(kind - 3), treasure->getItemRank());
            int after = next ? atoi(manager->attrConvertToDesValue(kind, next->getAtrribute(kind, nullptr)).c_str()) : 0;
            text += number(kind, now) + "->" + number(kind, after);
        }
        else
        {
            int base = atoi(manager->attrConvertToDesValue(kind, templete->getAtrribute(kind, nullptr)).c_str());
            text += number(kind, base);
        }
        // The first line goes to label 0 and later ones to label 1, which keeps the index inside
        // the two-element array. Kinds skipped above do not use up a line.
        setText(m_pTextAttr[line == 0 ? 0 : 1], text);
        ++line;
    }
}

void ZR_LayerTreasureForge::showIcon(int slot, unsigned short templateId)
{
    CCNode* holder = m_pCostIcon[slot];
    if (!holder)
        return;
    // Emptied first, since each refresh adds a new sprite that would otherwise pile up on the old
    // one.
    holder->removeAllChildrenWithCleanup(true);
    ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(templateId);
    CCSprite* icon = CCSprite::create();
    if (!icon)
        return;
    // The fallback covers both an unknown template and an icon that cannot be set; the order of
    // the test avoids reading the icon of a null template.
    if (!templete || !ZR_IconArt::setImage(icon, templete->getItemIcon()))
        ZR_IconArt::setImage(icon, kFallbackIcon);
    holder->addChild(icon);
}

void ZR_LayerTreasureForge::onRefreshCost()
{
    ItemManager* manager = ItemManager::getInstance();
    ItemData* treasure = manager->getItemDataByUID(m_itemID);
    ItemTemplete* templete = templeteOf(treasure);
    // Kept for the forge request, which sends it along with the two treasure ids.
    m_itemGerID = treasure ? treasure->getItemGerID() : 0;
    for (int i = 0; i < kSlots; ++i)
        if (m_pCostIcon[i])
            m_pCostIcon[i]->removeAllChildrenWithCleanup(true);
    // Slots 1 to 3 belong to the cost rows and start out covered and unnamed. A row that the table
    // lacks, or a treasure that cannot be forged, leaves them so.
    for (int i = 1; i < kSlots; ++i)
    {
        showNode(m_pTextCostName[i], false);
        showNode(m_pNodeCover[i], true);
    }
    const bool forgeable = templete && templete->getBreakThroughID() != 0;
    // Clearing the id here makes the lookup below yield null, so slot 0 ends up empty.
    if (!forgeable)
        m_soldID = 0;
    // A consumed treasure that left the bag is dropped too.
    ItemData* sold = m_soldID ? manager->getItemDataByUID(m_soldID) : nullptr;
    ItemTemplete* soldTemplete = templeteOf(sold);
    if (!soldTemplete)
    {
        showNode(m_pTextCostName[0], false);
        showNode(m_pNodeCover[0], false);
    }
    else
    {
        showIcon(0, soldTemplete->getItemID());
        setText(m_pTextCostName[0], ZR_Format::fill("%s*%d ", {soldTemplete->getItemName(), 1}));
        showNode(m_pTextCostName[0], true);
        showNode(m_pNodeCover[0], false);
    }
    if (forgeable)
    {
        m_bForgeable = true;
        CCArray* costs = manager->getTreaForgeCostArray();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        // Table row r goes to slot r + 1, because slot 0 is the consumed treasure. The kCostRows
        // limit of 3 keeps the slot within the four-element arrays even if the table is longer.
        for (unsigned int r = 0; costs && r < costs->count() && r < (unsigned int)kCostRows; ++r)
        {
            TreaForgeCostTemplete* cost = dynamic_cast<TreaForgeCostTemplete*>(costs->objectAtIndex(r));
            if (!cost)
                continue;
            const int slot = (int)r + 1;
            showIcon(slot, (unsigned short)cost->getItemID());
            setText(m_pTextCostName[slot], ZR_Format::fill("%s*%d ", {cost->getName(), cost->getItemNum()}));
            // The row's position, not its item id, picks the balance to compare: coins for the
            // first row, reputation for the others.
            const int held = r == 0 ? role->getCoin() : role->getReputation();
            // Holding exactly the amount is enough. With 500 needed and 300 held, the name turns
            // red, the slot is covered and onForgeClicked refuses; with 500 held it is yellow and
            // open.
            const bool short_ = held < cost->getItemNum();
            if (m_pTextCostName[slot])
                m_pTextCostName[slot]->setColor(short_ ? ccc3(255, 0, 0) : ccc3(255, 255, 0));
            showNode(m_pNodeCover[slot], short_);
            if (short_)
                m_bMaterials = false;
            showNode(m_pTextCostName[slot], true);
        }
    }
    // Has to come last, since both branches for the consumed treasure have just uncovered slot 0.
    showNode(m_pNodeCover[0], !m_bForgeable);
}

void ZR_LayerTreasureForge::onRefreshCard()
{
    if (!m_pCardPosition)
        return;
    // The card is rebuilt rather than updated; if none can be created, the place stays empty.
    m_pCardPosition->removeAllChildrenWithCleanup(true);
    if (ZR_ItemCard* card = ZR_ItemCard::create(m_itemID))
        m_pCardPosition->addChild(card);
}

// ---- buttons --------------------------------------------------------------------------

void ZR_LayerTreasureForge::onForgeClicked(CCObject*, unsigned int)
{
    // Tests the flag left by the last onRefreshCost and does not read the balances again.
    if (!m_bMaterials)
    {
        ZR_Message::sharedZR_Message()->showMessage("材料不足");
        return;
    }
    // The empty message serves as the wait box, which sc_item_treaUpRank removes when the reply
    // arrives. The outcome is not known on return from the request below.
    ZR_Message::sharedZR_Message()->showMessage("", kForgeWaitSeconds);
    ItemManager::getInstance()->cs_item_treaUpRank(m_itemID, m_itemGerID, m_soldID);
}

void ZR_LayerTreasureForge::onDetail1Click(CCObject*)
{
    if (!m_bForgeable)
        return;
    // The picker receives the present choice, so it can start from it.
    if (ZR_LayerListForgeTreasure* picker = ZR_LayerListForgeTreasure::create(m_itemID, m_soldID))
        pushLayer(picker, true);
}

void ZR_LayerTreasureForge::onDetail2Click(CCObject*) {}

void ZR_LayerTreasureForge::onDetail3Click(CCObject*) {}

void ZR_LayerTreasureForge::onDetail4Click(CCObject*) {}

void ZR_LayerTreasureForge::onCloseClicked(CCObject*)
{
    popLayer(true);
}

// ---- the forge's result -----------------------------------------------------------------

void ZR_LayerTreasureForge::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // A message without a body, or with another id, is ignored.
    if (buffer && id == kForgeReply)
        sc_item_treaUpRank(buffer);
}

void ZR_LayerTreasureForge::sc_item_treaUpRank(SerBuffer* buffer)
{
    unsigned char result = 0;
    bool whole = buffer->ReadUINT8(&result);
    // Done before the length test, so even a reply without a result byte takes down the wait box.
    ZR_Message::removeALLMessage();
    if (!whole)
        return;
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    unsigned long long uid = 0;
    unsigned int ingots = 0;
    switch (result)
    {
    case 1:
        // A cut reply was not applied by the item manager: nothing to play.
        if (!buffer->ReadUINT64(&uid))
            return;
        dialogs->showMessage("", kForgeWaitSeconds);
        // From here the screen stands for the treasure named in the reply, and replaceByFresh
        // opens the new window with this id.
        m_itemID = uid;
        if (m_pAnimationManager)
        {
            // Set before the timeline starts, so that its end cannot be missed.
            m_pAnimationManager->setAnimationCompletedCallback(
                this, callfunc_selector(ZR_LayerTreasureForge::onAnimationComplette));
            m_pAnimationManager->runAnimationsForSequenceNamed("forge");
        }
        showNode(m_pEffect1, true);
        showNode(m_pEffect2, true);
        // Without an animation manager no callback would come, so the end is run at once;
        // otherwise the wait message would stay and the screen would not be replaced.
        if (!m_pAnimationManager)
            onAnimationComplette();
        return;
    case 7:
        // The id is read only to reach the ingot count behind it; m_itemID stays the same, so the
        // new screen shows the same treasure. A count of 30 fills the text as "返还30元宝".
        if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT32(&ingots))
            return;
        dialogs->showMessage(ZR_Format::fill("至尊失败，返还%d元宝", {ingots}).c_str());
        replaceByFresh();
        return;
    case 2: dialogs->showMessage("该宝物不存在"); return;
    case 3: dialogs->showMessage("该宝物不满足至尊条件"); return;
    case 4: dialogs->showMessage("该宝物已经至尊过"); return;
    case 5: dialogs->showMessage("消耗品不足"); return;
    case 6: dialogs->showMessage("该道具无法进行宝物至尊"); return;
    default: dialogs->showMessage("消耗道具不存在"); return;
    }
}

void ZR_LayerTreasureForge::onAnimationComplette()
{
    // Cleared before the replacement, so a later timeline end cannot replace the screen a second
    // time.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    ZR_Message::removeALLMessage();
    replaceByFresh();
}

void ZR_LayerTreasureForge::replaceByFresh()
{
    // A new window starts with fresh flags and a newly chosen treasure to consume, so nothing has
    // to be reset here. If it cannot be created, this one stays.
    if (ZR_LayerTreasureForge* fresh = ZR_LayerTreasureForge::create(m_itemID))
        replaceLayer(fresh, false);
}
