/*
 * Previews and carries out a rank-up in which one item consumes another with the same item id.
 * onResetWnd() redraws the screen from the item manager, lets findMaterial() settle the material
 * and leaves the price in m_price and m_priceShort, which onCommitClicked() relies on. commit()
 * sends the request; the reply reaches onServerMsgRecv(), which marks the window dirty and starts
 * the animation, and onAnimationComplette() switches the view if the top rank is reached. The
 * window keeps uids instead of item pointers, so each step looks the items up again and copes with
 * one that has left the bag.
 */
#include "ZR_LayerItemEnhance.h"

#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "DescriptionCommonUnit.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Item/ZR_ItemQualityCostTemplete.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_LayerItemForge.h"
#include "ZR_LayerListItemEnhance.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_enhance_itemrank.ccbi";
const unsigned short kRankUpReply = 10626;
const float kWaitSeconds = 5.0f;
// Item types below 4 are held at this rank by rankAfter(), and from it on the screen shows the
// forge or the final-rank view.
const unsigned char kTopRank = 9;
const ccColor3B kRed = {255, 0, 0};
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kYellow = {255, 255, 0};

void show(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void setColour(CCLabelTTF* label, const ccColor3B& colour)
{
    if (label)
        label->setColor(colour);
}

using zr_window::bind;

// The quality colour of a star and rank; false when "quality.xml" has no row for it.
bool qualityColour(unsigned char star, unsigned char rank, ccColor3B* colour)
{
    // Every ten ranks move the colour one row up: star 3 with rank 9 reads row 3, with rank 12 row
    // 4.
    DescriptionCommonUnit* row =
        ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", (unsigned short)(star + rank / 10));
    if (!row)
        return false;
    colour->r = (GLubyte)row->queryValue("r")->toInt();
    colour->g = (GLubyte)row->queryValue("g")->toInt();
    colour->b = (GLubyte)row->queryValue("b")->toInt();
    return true;
}

// The rank after a rank-up, kept to the top rank for equipment.
unsigned char rankAfter(ItemTemplete* templete, int rank)
{
    // The rank comes in as an int so that a sum of two ranks is not cut before it is limited. For
    // type 2 a rank of 10 becomes 9, for type 5 it stays 10, and 301 becomes 255.
    if (templete->getItemType() < 4 && rank > kTopRank)
        rank = kTopRank;
    return (unsigned char)(rank > 255 ? 255 : rank);
}

long long coinOf(CCObject* object)
{
    // A null or foreign object counts as a cost of 0, so callers can pass a row they did not find.
    ZR_ItemQualityCostTemplete* row = dynamic_cast<ZR_ItemQualityCostTemplete*>(object);
    return row ? row->getCoin() : 0;
}

bool rowIs(CCObject* object, unsigned char star, unsigned short quality)
{
    ZR_ItemQualityCostTemplete* row = dynamic_cast<ZR_ItemQualityCostTemplete*>(object);
    return row && row->getStar() == star && row->getQuality() == quality;
}

}  // namespace

ZR_LayerItemEnhance::ZR_LayerItemEnhance()
    : m_itemID(0)
    , m_costItemUID(0)
    , m_price(0)
    , m_priceShort(false)
    , m_barUnit(0)
    , m_pCard(nullptr)
    , m_pItemName(nullptr)
    , m_pExpBar(nullptr)
    , m_pTextLevel(nullptr)
    , m_pTextDetail1(nullptr)
    , m_pTextDetail2(nullptr)
    , m_pCostIcon(nullptr)
    , m_pTextCostName(nullptr)
    , m_pTextCostCoin(nullptr)
    , m_pButtonCommit(nullptr)
    , m_pButtonChangeCost(nullptr)
    , nodeCover(nullptr)
    , m_pNodeEnhance(nullptr)
    , m_pNodeForge(nullptr)
    , m_pNodeRankMaxTip(nullptr)
    , m_pEffect(nullptr)
    , m_pEffect2(nullptr)
    , m_pAnimationManager(nullptr)
{
    for (int i = 0; i < kStars; ++i)
        m_pStar[i] = nullptr;
    // The registration lasts as long as the window and is undone in the destructor.
    SocketClient::getInstance()->registerResponseObject(
        kRankUpReply, callfuncND_selector(ZR_LayerItemEnhance::onServerMsgRecv), this);
}

ZR_LayerItemEnhance::~ZR_LayerItemEnhance()
{
    // The client is asked for first because the window may outlive it.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kRankUpReply, this);
    // Each bound node holds one reference that is given up here, so a newly bound member has to
    // join this list.
    CCNode* bound[] = {m_pCard,         m_pItemName,       m_pExpBar,          m_pTextLevel,   m_pTextDetail1,
                       m_pTextDetail2,  m_pCostIcon,       m_pTextCostName,    m_pTextCostCoin, m_pButtonCommit,
                       m_pButtonChangeCost, nodeCover,     m_pNodeEnhance,     m_pNodeForge,   m_pNodeRankMaxTip,
                       m_pEffect,       m_pEffect2};
    for (CCNode* node : bound)
        CC_SAFE_RELEASE(node);
    for (int i = 0; i < kStars; ++i)
        CC_SAFE_RELEASE(m_pStar[i]);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_LayerItemEnhance* ZR_LayerItemEnhance::create(unsigned long long itemID)
{
    ZR_LayerItemEnhance* window = new ZR_LayerItemEnhance();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerItemEnhance::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemID;
    // An unreadable layout does not fail init(): the window then stays without its nodes, which is
    // one reason why members are tested for null before use.
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
        addChild(root);
    // These starting states must come before onResetWnd(), which may already switch to the forge
    // or final-rank view for an item at the top rank; set afterwards, they would undo that.
    show(m_pNodeForge, false);
    show(m_pNodeEnhance, true);
    show(m_pNodeRankMaxTip, false);
    show(m_pEffect, false);
    show(m_pEffect2, false);
    onResetWnd();
    return true;
}

bool ZR_LayerItemEnhance::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (std::strcmp(name, "m_pExpBar") == 0)
    {
        // Bound without a type check; a sprite is needed for its texture rectangle.
        bind(name, "m_pExpBar", pNode, m_pExpBar);
        // The width of one rank is a ninth of the full bar, so a bar 180 wide gives 20. It is
        // measured while binding because onResetWnd() later narrows the sprite's texture
        // rectangle.
        m_barUnit = pNode ? (int)(pNode->getContentSize().width / 9.0f) : 0;
        return true;
    }
    if (bind(name, "m_pCard", pNode, m_pCard) || bind(name, "m_pItemName", pNode, m_pItemName) ||
        bind(name, "m_pTextLevel", pNode, m_pTextLevel) || bind(name, "m_pTextDetail1", pNode, m_pTextDetail1) ||
        bind(name, "m_pTextDetail2", pNode, m_pTextDetail2) || bind(name, "m_pCostIcon", pNode, m_pCostIcon) ||
        bind(name, "m_pTextCostName", pNode, m_pTextCostName) ||
        bind(name, "m_pTextCostCoin", pNode, m_pTextCostCoin) ||
        bind(name, "m_pButtonCommit", pNode, m_pButtonCommit) ||
        bind(name, "m_pButtonChangeCost", pNode, m_pButtonChangeCost) || bind(name, "nodeCover", pNode, nodeCover) ||
        bind(name, "m_pNodeEnhance", pNode, m_pNodeEnhance) || bind(name, "m_pNodeForge", pNode, m_pNodeForge) ||
        bind(name, "m_pNodeRankMaxTip", pNode, m_pNodeRankMaxTip) || bind(name, "m_pEffect", pNode, m_pEffect) ||
        bind(name, "m_pEffect2", pNode, m_pEffect2))
        return true;
    char wanted[16];
    for (int i = 0; i < kStars; ++i)
    {
        // Layout names count from 1 and the array from 0, so "m_pStar1" lands in m_pStar[0].
        snprintf(wanted, sizeof(wanted), "m_pStar%d", i + 1);
        if (bind(name, wanted, pNode, m_pStar[i]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerItemEnhance::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerItemEnhance::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangeCostClicked", ZR_LayerItemEnhance::onChangeCostClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClicked", ZR_LayerItemEnhance::onCloseClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerItemEnhance::onCommitClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onForgeClick", ZR_LayerItemEnhance::onForgeClick);
    return nullptr;
}

void ZR_LayerItemEnhance::onExit()
{
    CCLayer::onExit();
    // Clears the callback set by onServerMsgRecv(), so a sequence that ends after the window has
    // left the stage does not call it.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_LayerItemEnhance::resetCostItemUID(unsigned long long itemUID)
{
    // An item cannot be consumed for its own rank-up, so its own uid is ignored and the former
    // material stays.
    if (itemUID == m_itemID)
        return;
    m_costItemUID = itemUID;
    dirty();
}

bool ZR_LayerItemEnhance::isRankUpPlaying() const
{
    // m_pEffect2 doubles as the flag: onServerMsgRecv() shows it when the rank-up starts and
    // onAnimationComplette() hides it.
    return m_pEffect2 && m_pEffect2->isVisible();
}

// ---- what the screen shows ---------------------------------------------------

ItemData* ZR_LayerItemEnhance::findMaterial(ItemData* item)
{
    ItemManager* manager = ItemManager::getInstance();
    ItemData* material = m_costItemUID ? manager->getItemDataByUID(m_costItemUID) : nullptr;
    // The material chosen earlier is kept while it is still in the bag, has the same item id and
    // is not the item itself. Otherwise the search below replaces it.
    if (material && material->getItemID() == item->getItemID() && material->getItemUID() != m_itemID)
        return material;
    CCArray* owned = manager->getItemDataArray();
    // The search runs from the end of the bag, so the last matching item wins. A null or empty
    // array starts at -1 and skips the loop.
    for (int i = owned ? (int)owned->count() - 1 : -1; i >= 0; --i)
    {
        ItemData* candidate = dynamic_cast<ItemData*>(owned->objectAtIndex((unsigned int)i));
        if (candidate && candidate->getItemID() == item->getItemID() && candidate->getItemUID() != m_itemID)
        {
            // The uid is remembered so that the commit consumes the same material the screen
            // shows.
            m_costItemUID = candidate->getItemUID();
            return candidate;
        }
    }
    return nullptr;
}

void ZR_LayerItemEnhance::showRankFinal(ItemTemplete* templete)
{
    // A new item id of 0 means there is nothing to forge the item into, so the tip takes the place
    // of both panels. In the other case, and with a null template, the forge panel replaces the
    // enhance panel.
    if (templete && templete->getNewItemID() == 0)
    {
        show(m_pNodeRankMaxTip, true);
        show(m_pNodeForge, false);
        show(m_pNodeEnhance, false);
        show(nodeCover, true);
        show(m_pCostIcon, true);
    }
    else
    {
        show(m_pNodeForge, true);
        show(m_pNodeEnhance, false);
    }
}

void ZR_LayerItemEnhance::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = m_itemID ? manager->getItemDataByUID(m_itemID) : nullptr;
    // An item gone from the bag empties the screen in this refresh: a window marked
    // dirty while it refreshes would keep its old face.
    if (!item)
        m_itemID = 0;
    if (m_itemID == 0)
    {
        if (m_pItemName)
        {
            m_pItemName->setString("");
            m_pItemName->setVisible(false);
        }
        for (int i = 0; i < kStars; ++i)
            show(m_pStar[i], false);
        show(m_pExpBar, false);
        CCLabelTTF* emptied[] = {m_pTextLevel, m_pTextDetail1, m_pTextDetail2, m_pTextCostName, m_pTextCostCoin};
        for (CCLabelTTF* label : emptied)
            setText(label, "");
        if (m_pCostIcon)
        {
            m_pCostIcon->removeAllChildrenWithCleanup(true);
            m_pCostIcon->setVisible(false);
        }
        if (m_pButtonCommit)
            m_pButtonCommit->setEnabled(false);
        if (m_pButtonChangeCost)
            m_pButtonChangeCost->setEnabled(false);
        show(nodeCover, false);
        // The price goes back to zero with the labels, so that no amount from the former item is
        // left behind.
        m_price = 0;
        m_priceShort = false;
        return;
    }
    // The preview is drawn for types 0 to 3; for higher types the refresh ends here.
    if (item->getItemType() > 3)
        return;
    ItemTemplete* templete = manager->getItemTempleteByID(item->getItemID());
    if (!templete)
        return;  // a table without the template: nothing to preview
    if (m_pButtonChangeCost)
        m_pButtonChangeCost->setEnabled(true);

    if (m_pItemName)
    {
        m_pItemName->setString(manager->realName(m_itemID).c_str());
        // The colour has no value until qualityColour() succeeds, so without a row the name keeps
        // the colour it has.
        ccColor3B colour;
        if (qualityColour(templete->getItemStar(), item->getItemRank(), &colour))
            m_pItemName->setFillColor(colour);
        m_pItemName->setVisible(true);
    }

    const int star = templete->getItemStar();
    // Ten ranks add one star: star 3 with rank 10 shows four, the first three yellow for the
    // item's own stars and the fourth red for the one gained by rank.
    const int stars = star + item->getItemRank() / 10;
    for (int i = 1; i <= kStars; ++i)
    {
        CCSprite* sprite = m_pStar[i - 1];
        if (!sprite)
            continue;
        sprite->setVisible(i <= stars);
        if (i <= stars)
            sprite->setColor(i <= star ? kYellow : kRed);
    }

    if (m_pCard)
    {
        // The card is rebuilt on each refresh, so the old one has to go first or the cards would
        // pile up.
        m_pCard->removeAllChildrenWithCleanup(true);
        if (ZR_ItemCard* card = ZR_ItemCard::create(m_itemID))
            m_pCard->addChild(card);
        m_pCard->setVisible(true);
    }

    if (m_pExpBar)
    {
        m_pExpBar->setVisible(true);
        CCRect rect = m_pExpBar->getTextureRect();
        // The bar shows the rank within its group of ten: with a unit of 20, rank 7 gives 140, and
        // rank 10 starts again at 0.
        rect.size.width = (float)(m_barUnit * (item->getItemRank() % 10));
        m_pExpBar->setTextureRect(rect);
    }

    const ItemTemplete::AttributeMap* attributes = templete->getAtrributeMap();
    CCLabelTTF* details[] = {m_pTextDetail1, m_pTextDetail2};
    // Each label takes the next attribute in map order, with the item's present value left of the
    // arrow and the value at the given level and rank right of it. A label without an attribute is
    // hidden, and attributes beyond the second are not shown. Both branches below call this with
    // their own target level and rank.
    auto showAttributes = [&](unsigned char level, unsigned char rank) {
        ItemTemplete::AttributeMap::const_iterator it = attributes->begin();
        for (CCLabelTTF* label : details)
        {
            if (it == attributes->end())
            {
                show(label, false);
                continue;
            }
            setText(label, manager->attrConvertToDes(it->first, templete->getAtrribute(it->first, item)) + "->" +
                               manager->attrConvertToDesValue(it->first,
                                                              templete->getAtrribute(it->first, level, rank)));
            show(label, true);
            ++it;
        }
    };

    // Emptied before the branches, since each of them adds its own icon.
    if (m_pCostIcon)
        m_pCostIcon->removeAllChildrenWithCleanup(true);
    CCArray* costs = manager->getItemQualityCostArray();
    const unsigned int rows = costs ? costs->count() : 0;
    // This may change m_costItemUID, which the commit uses later.
    ItemData* material = findMaterial(item);
    if (!material)
    {
        show(nodeCover, true);
        if (m_pCostIcon)
        {
            if (ZR_NodeItem* icon = ZR_NodeItem::create(item->getItemID()))
                m_pCostIcon->addChild(icon);
            m_pCostIcon->setVisible(true);
        }
        setText(m_pTextCostName, manager->realNameByTypeID(item->getItemID()));
        setColour(m_pTextCostName, kRed);

        // With no material at hand the preview assumes a gain of one rank and no change of level,
        // and the icon and red name stand for the item type that is needed.
        const unsigned char rank = rankAfter(templete, item->getItemRank() + 1);
        setText(m_pTextLevel, ZR_Format::fill("等级：%d->%d", {(int)item->getItemLevel(), (int)item->getItemLevel()}));
        showAttributes(item->getItemLevel(), rank);

        CCObject* a = nullptr;
        CCObject* b = nullptr;
        // The first matching row counts for each of the two, and one row can serve as both: at
        // rank 9 the target is also 9, so the difference is 0.
        for (unsigned int i = 0; i < rows && !(a && b); ++i)
        {
            CCObject* row = costs->objectAtIndex(i);
            if (!a && rowIs(row, templete->getItemStar(), item->getItemRank()))
                a = row;
            if (!b && rowIs(row, templete->getItemStar(), rank))
                b = row;
        }
        // The price is the difference between the rows of the target and the present rank: 250 for
        // the target and 100 for the present give 150. If only the target row exists its whole
        // amount is charged; without a target row the price is 0, and a negative difference also
        // becomes 0.
        long long price = a && b ? coinOf(b) - coinOf(a) : (b ? coinOf(b) : 0);
        m_price = price > 0 ? (unsigned long long)price : 0;
    }
    else
    {
        show(nodeCover, false);
        if (m_pCostIcon)
        {
            if (ZR_NodeItem* icon = ZR_NodeItem::create(material->getItemUID()))
                m_pCostIcon->addChild(icon);
            m_pCostIcon->setVisible(true);
        }
        setText(m_pTextCostName, manager->realName(material->getItemUID()));
        setColour(m_pTextCostName, kWhite);

        // The material's rank is added on top of the one gained: ranks 2 and 3 give 6. Ranks 8 and
        // 4 would give 13, which rankAfter() limits to 9 for types below 4.
        const unsigned char rank = rankAfter(templete, item->getItemRank() + material->getItemRank() + 1);
        // The result takes the higher of the two levels, limited to the role's level: 40 and 55
        // with a role at 50 preview 50.
        unsigned int level = item->getItemLevel() > material->getItemLevel() ? item->getItemLevel()
                                                                             : material->getItemLevel();
        const unsigned int roleLevel = ZR_RoleData::getInstance()->getLevel();
        if (roleLevel < level)
            level = roleLevel;
        setText(m_pTextLevel, ZR_Format::fill("等级:%d->%d", {(int)item->getItemLevel(), (int)level}));
        showAttributes((unsigned char)(level > 255 ? 255 : level), rank);

        ItemTemplete* materialTemplete = manager->getItemTempleteByID(material->getItemID());
        const unsigned char materialStar = materialTemplete ? materialTemplete->getItemStar() : templete->getItemStar();
        CCObject* a = nullptr;
        CCObject* b = nullptr;
        CCObject* c = nullptr;
        // Three rows are wanted here: the item at its present rank, the material at its own rank
        // and the item at the target rank.
        for (unsigned int i = 0; i < rows && !(a && b && c); ++i)
        {
            CCObject* row = costs->objectAtIndex(i);
            if (!a && rowIs(row, templete->getItemStar(), item->getItemRank()))
                a = row;
            if (!b && rowIs(row, materialStar, material->getItemRank()))
                b = row;
            if (!c && rowIs(row, templete->getItemStar(), rank))
                c = row;
        }
        if (a && b && c)
        {
            // What both items are already worth in the table is taken off the target's amount: 900
            // less 200 and 100 leaves 600. The comparison comes before the subtraction because
            // these values are unsigned and a negative result would wrap to a huge price.
            unsigned long long paid = (unsigned long long)coinOf(a) + (unsigned long long)coinOf(b);
            unsigned long long whole = (unsigned long long)coinOf(c);
            m_price = paid <= whole ? whole - paid : 0;
        }
        else
        {
            // If a row is missing nothing is taken off: the target's full amount is charged, or 0
            // when the target row itself is missing.
            long long price = c ? coinOf(c) : 0;
            m_price = price > 0 ? (unsigned long long)price : 0;
        }
        if (item->getItemRank() >= kTopRank)
            showRankFinal(templete);
    }

    const int coin = ZR_RoleData::getInstance()->getCoin();
    // A negative coin count is treated as 0, since the cast to unsigned would turn it into a huge
    // sum. onCommitClicked() reads the flag instead of comparing again.
    m_priceShort = (unsigned long long)(coin > 0 ? coin : 0) < m_price;
    setText(m_pTextCostCoin, ZR_Format::fill("银两:%llu", {m_price}));
    setColour(m_pTextCostCoin, m_priceShort ? kRed : kWhite);

    // This also covers the case without a material, where the check inside the branch above is not
    // reached.
    if (templete->getItemType() < 4 && item->getItemRank() >= kTopRank)
        showRankFinal(templete);
}

// ---- buttons -------------------------------------------------------------------

void ZR_LayerItemEnhance::onCommitClicked(CCObject*, unsigned int)
{
    ItemManager* manager = ItemManager::getInstance();
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    ItemData* item = m_itemID ? manager->getItemDataByUID(m_itemID) : nullptr;
    ItemTemplete* templete = item ? manager->getItemTempleteByID(item->getItemID()) : nullptr;
    if (!item || !templete)
        return;
    const unsigned char type = templete->getItemType();
    const unsigned char rank = item->getItemRank();
    // Types below 4 stop at rank 9 and types 4 to 17 at rank 10; for higher types no limit is
    // checked here.
    if ((type < 4 && rank > 8) || (type >= 4 && type <= 17 && rank > 9))
    {
        dialogs->showMessage("已经达到最大品阶.");
        return;
    }
    ItemData* material = m_costItemUID ? manager->getItemDataByUID(m_costItemUID) : nullptr;
    if (!material)
    {
        dialogs->showMessage("精炼需要吞噬一张相同的装备卡。");
        return;
    }
    if (m_priceShort)
    {
        dialogs->showMessage("精炼需要消耗的银两不足。");
        return;
    }
    std::string warning;
    // One warning at most is shown, in the order worn by a general, level above 1, rank above 0. A
    // worn material of level 20 therefore asks about the general and says nothing of the level.
    if (material->getItemGerID() != 0)
        warning = ZR_Format::fill("主公,消耗的材料已经被%s装备,您是否需要继续?",
                                  {ZR_GerManager::getInstance()->getGerRealName(material->getItemGerID())});
    else if (material->getItemLevel() > 1)
        warning = "主公,消耗的材料等级大于1级,您是否需要继续?";
    else if (material->getItemRank() != 0)
        warning = "主公,消耗的材料品阶大于0级,您是否需要继续?";
    if (warning.empty())
    {
        commit();
        return;
    }
    // Only the first button has a handler, so the request goes out through onCommitConfirm() and
    // cancelling sends nothing.
    dialogs->showMessage("消耗提示", warning.c_str(), "继续", "取消", this,
                         menu_selector(ZR_LayerItemEnhance::onCommitConfirm), nullptr);
}

void ZR_LayerItemEnhance::onCommitConfirm(CCObject*)
{
    commit();
}

void ZR_LayerItemEnhance::commit()
{
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = m_itemID ? manager->getItemDataByUID(m_itemID) : nullptr;
    ItemData* material = m_costItemUID ? manager->getItemDataByUID(m_costItemUID) : nullptr;
    if (!item || !material)
        return;  // gone while the box was open
    // The wait box goes up before the request is sent; onServerMsgRecv() takes it down.
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    manager->cs_item_up_rank(m_itemID, m_costItemUID, item->getItemGerID(), material->getItemGerID());
}

void ZR_LayerItemEnhance::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kRankUpReply)
        return;
    // The item manager has applied the reply first. A failure shows its box in the
    // wait box's place; where it shows none (a cut reply, an item gone from the bag)
    // the wait ends here.
    unsigned char result = 0;
    // The body is read in this order: result, item uid, material uid, then level and rank, which
    // are needed only on success. A read moves the buffer on, so the order must not change.
    unsigned long long itemUID = 0, materialUID = 0;
    unsigned char level = 0, rank = 0;
    if (!buffer->ReadUINT8(&result))
    {
        ZR_Message::removeALLMessage();
        return;
    }
    const bool uids = buffer->ReadUINT64(&itemUID) && buffer->ReadUINT64(&materialUID);
    // Only result 1 goes on to the redraw and the animation. For the others the uids serve to tell
    // whether the item still exists.
    if (result != 1)
    {
        if (result == 2 && (!uids || !ItemManager::getInstance()->getItemDataByUID(itemUID)))
            ZR_Message::removeALLMessage();
        return;
    }
    // Level and rank are read just to make sure the reply is whole; the redraw takes its values
    // from the item manager.
    if (!uids || !buffer->ReadUINT8(&level) || !buffer->ReadUINT8(&rank))
    {
        ZR_Message::removeALLMessage();
        return;
    }
    dirty();
    ZR_Message::removeALLMessage();
    if (m_pAnimationManager)
    {
        // The callback is set before the sequence starts, so that its end is reported to this
        // window.
        m_pAnimationManager->setAnimationCompletedCallback(
            this, callfunc_selector(ZR_LayerItemEnhance::onAnimationComplette));
        m_pAnimationManager->runAnimationsForSequenceNamed("rankup");
    }
    show(m_pEffect, true);
    show(m_pEffect2, true);
}

void ZR_LayerItemEnhance::onAnimationComplette()
{
    show(m_pEffect2, false);
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = m_itemID ? manager->getItemDataByUID(m_itemID) : nullptr;
    // The item is looked up again because it may have left the bag while the animation ran. Below
    // the top rank the enhance panel stays for the next rank-up.
    if (item && item->getItemRank() >= kTopRank)
        showRankFinal(manager->getItemTempleteByID(item->getItemID()));
}

void ZR_LayerItemEnhance::onChangeCostClicked(CCObject*, unsigned int)
{
    // An emptied screen has no item to find materials for, so no picker is opened.
    if (m_itemID == 0)
        return;
    if (ZR_LayerListItemEnhance* picker = ZR_LayerListItemEnhance::create(m_itemID))
        pushLayer(picker, true);
}

void ZR_LayerItemEnhance::onForgeClick(CCObject*, unsigned int)
{
    if (ZR_LayerItemForge* forge = ZR_LayerItemForge::create(m_itemID))
        replaceLayer(forge, false);
}

void ZR_LayerItemEnhance::onCloseClicked(CCObject*, unsigned int)
{
    popLayer(true);
}
