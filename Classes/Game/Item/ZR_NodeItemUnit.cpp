/*
 * Shows one item as a list row, with buttons chosen by a mode number. The layout holds the button
 * groups for the modes; onResetWnd() and onResetData() hide most of the row, show the group for
 * the mode, and end in initNormal(), which fills in the parts common to the modes. The row
 * remembers the item by unique id and looks the record up again on each use. Click handlers find
 * the list they stand in by walking up the parent chain, then open a screen on it, report a choice
 * to it or send a request.
 */
#include "ZR_NodeItemUnit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "DescriptionCommonUnit.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Upgrade/ZR_LayerItemEnhance.h"
#include "Game/Upgrade/ZR_LayerItemForge.h"
#include "Game/Upgrade/ZR_LayerItemUpdate.h"
#include "Game/Upgrade/ZR_LayerListForgeTreasure.h"
#include "Game/Upgrade/ZR_LayerListItemEnhance.h"
#include "Game/Upgrade/ZR_LayerListTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureForge.h"
#include "Game/Window/ZR_Message.h"
#include "ItemData.h"
#include "ItemManager.h"
#include "ItemTemplete.h"
#include "ZR_LayerBoxOpenChoose.h"
#include "ZR_LayerItemDetail.h"
#include "ZR_LayerListEquip.h"
#include "ZR_LayerListEquipChange.h"
#include "ZR_LayerListItemSale.h"
#include "ZR_LayerListOther.h"
#include "ZR_LayerListTreasure.h"
#include "ZR_NodeItem.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "CCDirector.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

void hide(CCNode* node)
{
    // Nodes the layout did not provide stay null, and the null check lets the code below treat
    // them like the others.
    if (node)
        node->setVisible(false);
}

void show(CCNode* node)
{
    if (node)
        node->setVisible(true);
}

// Types 4 to 17 and 25 to 32 count as treasure, while 18 to 24 in between do not. initNormal()
// uses this for rank-based attribute values and the experience line.
bool isTreasureType(unsigned char type)
{
    return (type >= 4 && type <= 17) || (type >= 25 && type <= 32);
}

std::string format(const char* pattern, double value)
{
    char text[64];
    // The pattern must take exactly one double. Output is cut at 63 characters; "%.2f%%" with 12.5
    // gives "12.50%".
    snprintf(text, sizeof(text), pattern, value);
    return text;
}

// The nearest node of class T among `node` and its ancestors, or null.
template <typename T>
T* nearest(CCNode* node)
{
    // The search begins with the node itself and ends at the root, so a row that is not inside the
    // wanted list yields null and its click handler can give up.
    for (; node; node = node->getParent())
        if (T* found = dynamic_cast<T*>(node))
            return found;
    return nullptr;
}

// Whether `from` stands on a List, else on an equipment-change list: where the
// upgrade buttons of a row work.
template <typename List>
bool onUpgradeList(CCNode* from)
{
    return nearest<List>(from) || nearest<ZR_LayerListEquipChange>(from);
}

// The List that holds `from`, else the equipment-change list that does, else null.
template <typename List>
ZR_LayerWindow* upgradeList(CCNode* from)
{
    // The wanted list wins even if an equipment-change list sits closer to the row.
    if (List* list = nearest<List>(from))
        return list;
    return nearest<ZR_LayerListEquipChange>(from);
}

}  // namespace

ZR_NodeItemUnit::ZR_NodeItemUnit()
    : m_SubType(0)
    , m_ItemUID(0)
    , change(nullptr)
    , normal1(nullptr)
    , normal2(nullptr)
    , sale(nullptr)
    , choose(nullptr)
    , choose2(nullptr)
    , open(nullptr)
    , PositionSign(nullptr)
    , m_pForgeNode(nullptr)
    , m_pEnhanceNode(nullptr)
    , m_pTreasureForgeNode(nullptr)
    , m_pNodeLvup(nullptr)
    , m_pNodeUse(nullptr)
    , choose2MenuItem(nullptr)
    , choose2Label(nullptr)
    , isChecked(nullptr)
    , isTreChecked(nullptr)
    , name(nullptr)
    , beEquip(nullptr)
    , Description(nullptr)
    , OverTime(nullptr)
    , Exp(nullptr)
    , m_pAnimationManager(nullptr)
{
    // Null marks a node as not bound, which hide(), show() and the destructor rely on.
    for (int i = 0; i < 4; ++i)
    {
        EffetType[i] = nullptr;
        EffetTypeDes[i] = nullptr;
    }
    for (int i = 0; i < 6; ++i)
        star[i] = nullptr;
}

ZR_NodeItemUnit::~ZR_NodeItemUnit()
{
    // Balances the retain the CCB assigner macro makes on each bound node. A node member newly
    // bound in onAssignCCBMemberVariable() has to be added here too, or it leaks.
    CCNode* nodes[] = {change, normal1, normal2, sale, choose, choose2, open, PositionSign, m_pForgeNode,
                       m_pEnhanceNode, m_pTreasureForgeNode, m_pNodeLvup, m_pNodeUse, choose2MenuItem,
                       choose2Label, isChecked, isTreChecked, name, beEquip, Description, OverTime, Exp};
    for (CCNode* node : nodes)
        CC_SAFE_RELEASE(node);
    for (int i = 0; i < 4; ++i)
    {
        CC_SAFE_RELEASE(EffetType[i]);
        CC_SAFE_RELEASE(EffetTypeDes[i]);
    }
    for (int i = 0; i < 6; ++i)
        CC_SAFE_RELEASE(star[i]);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_NodeItemUnit* ZR_NodeItemUnit::create(int mode, ItemData* item)
{
    ZR_NodeItemUnit* row = new ZR_NodeItemUnit();
    if (row->init(mode, item))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

ZR_NodeItemUnit* ZR_NodeItemUnit::create(int mode, unsigned long long itemUID)
{
    ZR_NodeItemUnit* row = new ZR_NodeItemUnit();
    if (row->init(mode, itemUID))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeItemUnit::init(int mode, unsigned long long itemUID)
{
    if (!CCLayer::init())
        return false;
    // Mode and id must be set before onResetWnd(), which reads both, and the layout must be read
    // before it too, since that binds the nodes it shows and hides.
    setSubType(mode);
    setItemUID(itemUID);
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_item_unit.ccbi", this, &m_pAnimationManager))
        addChild(root);
    onResetWnd();
    return true;
}

bool ZR_NodeItemUnit::init(int mode, ItemData* item)
{
    // Only the unique id is kept: the record may be freed by a later push.
    return init(mode, item ? item->getItemUID() : 0ULL);
}

// Looks the record up afresh, so a stored pointer can't go stale. Null means that the row has id 0
// or the manager no longer finds the item, which is why the handlers test it first.
ItemData* ZR_NodeItemUnit::currentItem()
{
    return m_ItemUID ? ItemManager::getInstance()->getItemDataByUID(m_ItemUID) : nullptr;
}

void ZR_NodeItemUnit::onResetWnd()
{
    // Nodes start hidden, so each case of the switch has to name just what its mode shows.
    CCNode* hidden[] = {m_pTreasureForgeNode, m_pForgeNode, m_pEnhanceNode, m_pNodeLvup, m_pNodeUse, change,
                        normal1, normal2, sale, open, choose2, beEquip, isChecked, isTreChecked, Description,
                        OverTime};
    for (CCNode* node : hidden)
        hide(node);
    for (int i = 0; i < 6; ++i)
        hide(star[i]);
    for (int i = 0; i < 4; ++i)
    {
        hide(EffetType[i]);
        hide(EffetTypeDes[i]);
    }

    ItemData* item = currentItem();
    ItemTemplete* templete = item ? ItemManager::getInstance()->getItemTempleteByID(item->getItemID()) : nullptr;
    switch (m_SubType)
    {
    case kItemUnitEquip:
        show(normal1);
        show(m_pNodeLvup);
        // Forging takes over from enhancing at rank 9, provided the template names a follow-up
        // item. Rank 9 with a new item id of 0 still shows enhance, as does rank 8.
        if (item && templete && item->getItemRank() >= 9 && templete->getNewItemID() != 0)
            show(m_pForgeNode);
        else
            show(m_pEnhanceNode);
        break;
    case kItemUnitTreasure:
        // The template is looked up through the item, so once it is known to be non-null, item is
        // non-null as well.
        if (!templete)
            break;
        show(normal2);
        // A treasure whose highest rank is 0 can't be ranked up, so its button group is taken away
        // again.
        if (templete->getItemRankMax() == 0)
            hide(normal2);
        // The treasure forge needs at least 5 template stars and a rank of exactly 9; a 5-star
        // treasure at rank 8 or 10 doesn't show it.
        if (templete->getItemStar() >= 5 && item->getItemRank() == 9)
        {
            show(normal1);
            show(m_pTreasureForgeNode);
        }
        break;
    case kItemUnitOther:
        if (!templete)
            break;
        // Opening is offered for boxes only, while the description appears for whatever item this
        // mode shows.
        if (templete->getItemType() == kItemTypeBox)
            show(open);
        if (Description)
        {
            Description->setString(templete->getItemDesc());
            show(Description);
        }
        break;
    case kItemUnitChangeEquip:
    case kItemUnitChangeEquip2:
    case kItemUnitChangeEquip3:
    case kItemUnitChangeTreasure:
        // The four change modes share one button, which is left out when the row has no item.
        if (item)
            show(change);
        break;
    case kItemUnitSale:
        if (!item)
            break;
        show(sale);
        // The tick comes from the mark on the item record, so a rebuilt row shows the choice made
        // earlier.
        if (item->getReadyForSell())
            show(isChecked);
        break;
    case kItemUnitChoose:
        if (item)
            show(choose);
        break;
    case kItemUnitTreChoose:
        if (item)
            show(choose2);
        break;
    case kItemUnitForgeUse:
        if (item)
            show(m_pNodeUse);
        break;
    default:
        break;
    }
    // Has to come last: it shows stars, attribute rows and the wearer text that the loops above
    // have just hidden.
    initNormal();
}

// Fills name, icon, attributes, stars, wearer, description and experience. It shows nodes but
// doesn't hide the leftovers of an earlier item, so callers must do their hiding first.
void ZR_NodeItemUnit::initNormal()
{
    ItemManager* manager = ItemManager::getInstance();
    if (name)
        name->setString(manager->realName(m_ItemUID).c_str());
    if (PositionSign)
    {
        // Clears the previous icon, since otherwise each refresh would stack another one on top.
        PositionSign->removeAllChildren();
        // The id's type selects the unique id overload, for which id 0 draws an empty slot.
        if (ZR_NodeItem* icon = ZR_NodeItem::create(m_ItemUID))
            PositionSign->addChild(icon);
    }

    ItemData* item = currentItem();
    ItemTemplete* templete = item ? manager->getItemTempleteByID(item->getItemID()) : nullptr;
    // Name and icon are already set here; what follows needs the template.
    if (!templete)
        return;
    const bool treasure = isTreasureType(templete->getItemType());
    const unsigned char rank = item->getItemRank();

    // Attribute rows: attack, HP, then the other kinds in ascending order.
    int row = 0;
    // Puts one attribute into the next free row and moves on. The row counter is captured by
    // reference, so the two loops below share it, and calls beyond the fourth row are ignored. A
    // kind without a description entry keeps the sprite's present picture but still shows its
    // value.
    auto fillRow = [&](int kind, const std::string& value) {
        if (row >= 4)
            return;
        if (DescriptionCommonUnit* common = manager->getItemAttributeCommon(kind))
            manager->setSpriteFrame(EffetType[row], common->queryValue("Icon")->toString());
        show(EffetType[row]);
        if (EffetTypeDes[row])
        {
            EffetTypeDes[row]->setString(value.c_str());
            show(EffetTypeDes[row]);
        }
        ++row;
    };
    const eItem_Attribute_Type kMain[] = {kItemAttrAttack, kItemAttrHp};
    for (eItem_Attribute_Type kind : kMain)
        if (templete->containsAtrribute(kind))
            fillRow(kind, format("%.0f", templete->getAtrribute(kind, item)));
    const ItemTemplete::AttributeMap* attributes = templete->getAtrributeMap();
    for (ItemTemplete::AttributeMap::const_iterator it = attributes->begin(); it != attributes->end() && row < 4; ++it)
    {
        // Attack and HP already have their rows, so skipping them prevents duplicates.
        if (it->first == kItemAttrAttack || it->first == kItemAttrHp)
            continue;
        int value = it->second;
        // For treasures that can be ranked up, kinds from 3 on take their value from the current
        // rank instead of the template. The lookup index starts at 0, so kind 3 asks for 0 and
        // kind 5 for 2.
        if (treasure && templete->getItemRankMax() > 0 && it->first >= 3)
            value = manager->getTresureOtherAttributeValue((unsigned short)(it->first - 3), rank);
        // Percent kinds are stored in hundredths of a percent: 1250 is shown as "12.50%". A
        // rank-based value from the line above is formatted the same way.
        if (it->first == kItemAttrPercent1 || it->first == kItemAttrPercent2)
            fillRow(it->first, format("%.2f%%", value / 100.0));
        else
            fillRow(it->first, std::to_string(value));
    }

    // Stars: the template's in yellow, one red per ten ranks.
    const int stars = templete->getItemStar();
    // With 4 template stars and rank 12, extra is 1: stars one to four turn yellow, the fifth red,
    // and the sixth stays hidden. Six is the limit, so 5 stars at rank 20 show a single red one.
    const int extra = rank / 10;
    for (int i = 0; i < 6; ++i)
    {
        // star holds plain CCNode pointers, so the colour interface has to be asked for; a null or
        // colourless node gives null and is just not tinted.
        CCRGBAProtocol* tint = dynamic_cast<CCRGBAProtocol*>(star[i]);
        if (i < stars)
        {
            show(star[i]);
            if (tint)
                tint->setColor(ccc3(255, 255, 0));
        }
        else if (i < stars + extra)
        {
            show(star[i]);
            if (tint)
                tint->setColor(ccc3(255, 0, 0));
        }
    }

    // A non-zero id here means that someone wears the item; the text then reads "equipped by" with
    // the wearer's name in quotes.
    if (item->getItemGerID() != 0 && beEquip)
    {
        std::string wearer = ZR_GerManager::getInstance()->getGerRealName(item->getItemGerID());
        beEquip->setString((std::string("已被\"") + wearer + "\"装备").c_str());
        show(beEquip);
        if (m_pAnimationManager)
            m_pAnimationManager->runAnimationsForSequenceNamed("starequip");
    }

    // This type shows its description in every mode, not just in kItemUnitOther, where the switch
    // has already set it.
    if (templete->getItemType() == kItemTypeOther && Description)
    {
        Description->setString(templete->getItemDesc());
        show(Description);
    }

    if (treasure && Exp)
    {
        show(Exp);
        // Experience is a running total, so the text shows progress within the current rank. If
        // getExpByRank gives 300 for rank 1 and 600 for rank 2, a rank 2 treasure with 450 shows
        // 150/300.
        if (rank < templete->getItemRankMax())
        {
            const unsigned char star = templete->getItemStar();
            // Rank 0 starts from 0 and needs the special case, because rank - 1 cast to unsigned
            // char would ask for rank 255.
            unsigned int low = rank == 0 ? 0 : manager->getExpByRank((unsigned char)(rank - 1), star);
            unsigned int high = manager->getExpByRank(rank, star);
            char text[64];
            unsigned int exp = item->getExp();
            // The values are unsigned, so the comparisons put 0 where a subtraction would wrap to
            // a huge number.
            snprintf(text, sizeof(text), "经验：%u/%u", exp >= low ? exp - low : 0, high >= low ? high - low : 0);
            Exp->setString(text);
        }
        else
        {
            // At the highest rank there is no next threshold to measure against.
            Exp->setString("经验：--/--");
        }
    }
}

// Points an existing row at another item and mode without reading the layout again. It has its own
// switch, separate from the one in onResetWnd(), so a change to a mode's buttons in one place
// doesn't reach the other.
void ZR_NodeItemUnit::onResetData(int mode, ItemData* item)
{
    setSubType(mode);
    // Must come before currentItem() below, which looks up the id stored here. A null item becomes
    // id 0, the row without an item.
    setItemUID(item ? item->getItemUID() : 0ULL);
    CCNode* hidden[] = {change, normal1, normal2, sale, open, choose2, beEquip, isChecked, isTreChecked,
                        Description, OverTime};
    for (CCNode* node : hidden)
        hide(node);
    for (int i = 0; i < 6; ++i)
        hide(star[i]);
    for (int i = 0; i < 4; ++i)
    {
        hide(EffetType[i]);
        hide(EffetTypeDes[i]);
    }
    ItemData* current = currentItem();
    ItemTemplete* templete = current ? ItemManager::getInstance()->getItemTempleteByID(current->getItemID()) : nullptr;
    switch (mode)
    {
    case kItemUnitEquip:
        show(normal1);
        if (current && templete && current->getItemRank() >= 9 && templete->getNewItemID() != 0)
            show(m_pForgeNode);
        else
            show(m_pEnhanceNode);
        break;
    case kItemUnitTreasure:
        show(normal2);
        break;
    case kItemUnitOther:
        if (!templete)
            break;
        if (templete->getItemType() == kItemTypeBox)
            show(open);
        if (Description)
        {
            Description->setString(templete->getItemDesc());
            show(Description);
        }
        break;
    case kItemUnitChangeEquip:
    case kItemUnitChangeEquip2:
    case kItemUnitChangeEquip3:
    case kItemUnitChangeTreasure:
        if (current)
            show(change);
        break;
    case kItemUnitSale:
        if (!current)
            break;
        show(sale);
        if (current->getReadyForSell())
            show(isChecked);
        break;
    case kItemUnitChoose:
        if (current)
            show(choose);
        break;
    case kItemUnitTreChoose:
        if (current)
            show(choose2);
        break;
    default:
        break;
    }
    // Runs after the hiding above for the same reason as in onResetWnd().
    initNormal();
}

// Sets the tick from outside. The row keeps no picked state of its own, so the caller has to know
// it.
void ZR_NodeItemUnit::onInitSelect(bool picked)
{
    if (isTreChecked)
        isTreChecked->setVisible(picked);
}

void ZR_NodeItemUnit::onDetailClicked(CCObject*)
{
    if (!currentItem())
        return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return;
    // The popup goes on the running scene instead of the list, so it isn't tied to the list's
    // position or scrolling; z-order 4 draws it above the scene's children with lower values.
    if (ZR_LayerItemDetail* popup = ZR_LayerItemDetail::create(m_ItemUID))
        scene->addChild(popup, 4);
}

// The item upgrades not in the client yet show the notice.
void ZR_NodeItemUnit::onEnhanceClicked(CCObject*)
{
    ZR_LayerWindow* list = upgradeList<ZR_LayerListEquip>(this);
    // Nothing opens if the item is gone or the row stands outside both kinds of list.
    if (!currentItem() || !list)
        return;
    if (ZR_LayerItemEnhance* screen = ZR_LayerItemEnhance::create(m_ItemUID))
        list->pushLayer(screen, true);
}

void ZR_NodeItemUnit::onEnhance2Clicked(CCObject*)
{
    if (!currentItem())
        return;
    // Tested first: inside this picker the button hands over the row's item and opens no further
    // screen. Elsewhere the treasure enhance screen is pushed onto the surrounding list.
    if (ZR_LayerListTreasureEnhance* picker = nearest<ZR_LayerListTreasureEnhance>(this))
    {
        picker->changeItem(m_ItemUID);
        return;
    }
    ZR_LayerWindow* list = nearest<ZR_LayerListTreasure>(this);
    if (!list)
        list = nearest<ZR_LayerListEquipChange>(this);
    if (list)
        if (ZR_LayerTreasureEnhance* screen = ZR_LayerTreasureEnhance::create(m_ItemUID))
            list->pushLayer(screen, true);
}

void ZR_NodeItemUnit::onLevelUpClicked(CCObject*)
{
    if (!currentItem())
        return;
    // Takes the equipment list if the row is in one, otherwise the equipment-change list, which
    // then receives the pushed screen.
    ZR_LayerWindow* list = nearest<ZR_LayerListEquip>(this);
    if (!list)
        list = nearest<ZR_LayerListEquipChange>(this);
    if (!list)
        return;
    if (ZR_LayerItemUpdate* screen = ZR_LayerItemUpdate::create(m_ItemUID))
        list->pushLayer(screen, true);
}

void ZR_NodeItemUnit::onForgeClicked(CCObject*)
{
    ZR_LayerWindow* list = upgradeList<ZR_LayerListEquip>(this);
    if (!currentItem() || !list)
        return;
    if (ZR_LayerItemForge* screen = ZR_LayerItemForge::create(m_ItemUID))
        list->pushLayer(screen, true);
}

void ZR_NodeItemUnit::onTreasureForgeClicked(CCObject*)
{
    if (!currentItem())
        return;
    // Same search as for enhancing, but without a picker case: the treasure list first, then the
    // equipment-change list.
    ZR_LayerWindow* list = nearest<ZR_LayerListTreasure>(this);
    if (!list)
        list = nearest<ZR_LayerListEquipChange>(this);
    if (list)
        if (ZR_LayerTreasureForge* screen = ZR_LayerTreasureForge::create(m_ItemUID))
            list->pushLayer(screen, true);
}

void ZR_NodeItemUnit::onSaleClicked(CCObject*)
{
    ItemData* item = currentItem();
    if (!item)
        return;
    // The mark lives on the item record and not on the row, so it outlasts the row. It is flipped
    // before the tick and the list's count are refreshed.
    item->setReadyForSell(!item->getReadyForSell());
    if (isChecked)
        isChecked->setVisible(item->getReadyForSell());
    if (ZR_LayerListItemSale* list = nearest<ZR_LayerListItemSale>(this))
        list->refreshCount();
}

void ZR_NodeItemUnit::onChangeClicked(CCObject*)
{
    ZR_LayerListEquipChange* picker = nearest<ZR_LayerListEquipChange>(this);
    ItemData* item = currentItem();
    if (!picker || !item)
        return;
    // Sends who is to wear the item and in which position, both taken from the picker, plus the id
    // of whoever wears it now, which is 0 when nobody does.
    ItemManager::getInstance()->cs_item_up_equip(picker->getGerUID(), picker->getItemPos(), m_ItemUID,
                                                 item->getItemGerID());
    ZR_Message::sharedZR_Message()->showMessage("", 15);
}

void ZR_NodeItemUnit::onChooseClicked(CCObject*)
{
    ZR_LayerListItemEnhance* picker = nearest<ZR_LayerListItemEnhance>(this);
    if (!picker || !currentItem())
        return;
    // The picker's logic parent receives the choice. If it is some other kind of window, nothing
    // is handed over, but the picker still closes.
    if (ZR_LayerItemEnhance* screen = dynamic_cast<ZR_LayerItemEnhance*>(picker->getLogicParent()))
        screen->resetCostItemUID(m_ItemUID);
    // An action runs on a later step of the action manager, so the picker, and this row inside it,
    // isn't popped while the click handler is still running.
    picker->runAction(CCCallFunc::create(picker, callfunc_selector(ZR_LayerWindow::popLayer1)));
}

void ZR_NodeItemUnit::onTreChooseClicked(CCObject*)
{
    ZR_LayerListTreasureEnhance* picker = nearest<ZR_LayerListTreasureEnhance>(this);
    ItemData* item = currentItem();
    if (!picker || !item)
        return;
    // The picker decides whether the item ends up selected, and the tick follows its answer
    // instead of simply toggling.
    const bool picked = picker->changeSelect(item);
    if (isTreChecked)
        isTreChecked->setVisible(picked);
}

void ZR_NodeItemUnit::onUseClicked(CCObject*)
{
    ZR_LayerListForgeTreasure* picker = nearest<ZR_LayerListForgeTreasure>(this);
    if (!picker || !currentItem())
        return;
    // Works like onChooseClicked(): the id goes to the forge screen behind the picker, then the
    // picker closes through a deferred action.
    if (ZR_LayerTreasureForge* screen = dynamic_cast<ZR_LayerTreasureForge*>(picker->getLogicParent()))
        screen->setsoldId(m_ItemUID);
    picker->runAction(CCCallFunc::create(picker, callfunc_selector(ZR_LayerListForgeTreasure::pop)));
}

void ZR_NodeItemUnit::onOpenClicked(CCObject*)
{
    ItemData* item = currentItem();
    ItemTemplete* templete = item ? ItemManager::getInstance()->getItemTempleteByID(item->getItemID()) : nullptr;
    if (!templete)
        return;
    // Five or more stackable boxes bring up a chooser for the amount, while four lead straight to
    // the single request below. The chooser is given this row.
    if (item->getItemNumber() >= 5 && templete->getItemStack() && templete->getItemType() == kItemTypeBox)
    {
        ZR_LayerListOther* list = nearest<ZR_LayerListOther>(this);
        // Without a surrounding ZR_LayerListOther there is nowhere to push the chooser, so the
        // click ends without a request.
        if (!list)
            return;
        if (ZR_LayerBoxOpenChoose* chooser = ZR_LayerBoxOpenChoose::create(this, item->getItemNumber()))
            list->pushLayer(chooser, false);
        return;
    }
    ZR_ShopManager::getInstance()->cs_box_item(item->getItemID());
}

// Requests the opening of several boxes at once. The record is looked up again because it may have
// gone since the row was drawn. The count is sent as an unsigned short, so it must not exceed
// 65535.
void ZR_NodeItemUnit::onOpenManyBox(int count)
{
    ItemData* item = currentItem();
    if (!item || count <= 0)
        return;
    ZR_Message::sharedZR_Message()->showMessage(" ", 99);
    ZR_ShopManager::getInstance()->cs_box_item_multi(item->getItemID(), (unsigned short)count);
}

bool ZR_NodeItemUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base window gets the first look, so names it claims never reach the row's own members.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    if (strcmp(pMemberVariableName, "scrollmenu") == 0)
    {
        // Lets a drag that begins on a button also reach the list behind, so the list can be
        // scrolled from there.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    // The longest key built here, "EffetType4Des", takes 14 bytes with its terminator, so 16 are
    // enough.
    char key[16];
    for (int i = 0; i < 4; ++i)
    {
        // Layout names count from 1 and the arrays from 0, so "EffetType1" lands in EffetType[0].
        // The macro returns true on a match, which means that each further line runs only if the
        // earlier ones did not match.
        snprintf(key, sizeof(key), "EffetType%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, key, CCSprite*, EffetType[i]);
        snprintf(key, sizeof(key), "EffetType%dDes", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, key, CCLabelTTF*, EffetTypeDes[i]);
    }
    for (int i = 0; i < 6; ++i)
    {
        snprintf(key, sizeof(key), "star%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, key, CCNode*, star[i]);
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "Exp", CCLabelTTF*, Exp);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "beEquip", CCLabelTTF*, beEquip);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "Description", CCLabelTTF*, Description);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "OverTime", CCLabelTTF*, OverTime);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "choose2Label", CCLabelTTF*, choose2Label);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "name", CCLabelFX*, name);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "isChecked", CCSprite*, isChecked);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "isTreChecked", CCSprite*, isTreChecked);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "choose2MenuItem", CCMenuItemImage*, choose2MenuItem);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "change", CCNode*, change);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "normal1", CCNode*, normal1);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "normal2", CCNode*, normal2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "sale", CCNode*, sale);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "choose", CCNode*, choose);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "choose2", CCNode*, choose2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "open", CCNode*, open);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "PositionSign", CCNode*, PositionSign);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pForgeNode", CCNode*, m_pForgeNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pEnhanceNode", CCNode*, m_pEnhanceNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTreasureForgeNode", CCNode*, m_pTreasureForgeNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeLvup", CCNode*, m_pNodeLvup);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeUse", CCNode*, m_pNodeUse);
    return false;
}

SEL_MenuHandler ZR_NodeItemUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Links the names used in the layout to the handlers. A new button needs an entry here,
    // because an unlisted name resolves to null.
    struct Entry
    {
        const char* name;
        SEL_MenuHandler handler;
    };
    static const Entry kHandlers[] = {
        {"onDetailClicked", menu_selector(ZR_NodeItemUnit::onDetailClicked)},
        {"onEnhanceClicked", menu_selector(ZR_NodeItemUnit::onEnhanceClicked)},
        {"onEnhance2Clicked", menu_selector(ZR_NodeItemUnit::onEnhance2Clicked)},
        {"onLevelUpClicked", menu_selector(ZR_NodeItemUnit::onLevelUpClicked)},
        {"onForgeClicked", menu_selector(ZR_NodeItemUnit::onForgeClicked)},
        {"onTreasureForgeClicked", menu_selector(ZR_NodeItemUnit::onTreasureForgeClicked)},
        {"onSaleClicked", menu_selector(ZR_NodeItemUnit::onSaleClicked)},
        {"onChangeClicked", menu_selector(ZR_NodeItemUnit::onChangeClicked)},
        {"onChooseClicked", menu_selector(ZR_NodeItemUnit::onChooseClicked)},
        {"onTreChooseClicked", menu_selector(ZR_NodeItemUnit::onTreChooseClicked)},
        {"onUseClicked", menu_selector(ZR_NodeItemUnit::onUseClicked)},
        {"onOpenClicked", menu_selector(ZR_NodeItemUnit::onOpenClicked)},
    };
    // Requests for another target are turned down before the names are compared, and the null test
    // protects strcmp.
    if (pTarget != this || !pSelectorName)
        return nullptr;
    for (const Entry& entry : kHandlers)
        if (strcmp(entry.name, pSelectorName) == 0)
            return entry.handler;
    return nullptr;
}

SEL_CCControlHandler ZR_NodeItemUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
