/*
 * Fills one read-only page with a general from another role's lineup: name, card, figures, stars,
 * destinies, three equipment slots and three treasure slots. init does the whole job in one pass
 * after the layout has bound the nodes; nothing is refreshed later. The destiny colours come from
 * IsUnLockDestiny, which searches the lineup or the worn items, and from isActiveDestinyInLiteam,
 * which searches the lieutenants. Records and lieutenants are borrowed, so the owner must keep
 * them alive longer than the page.
 */
#include "ZR_LayerEqOther.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_DestinyData.h"
#include "Game/General/ZR_DestinyManager.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Lieu_ViewData.h"
#include "ZR_TeamData.h"
#include "cocoa/CCArray.h"
#include "include/CCProtocols.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// A null node or one that is not a label is skipped, so a layout may lack a field without harm.
void setLabel(CCNode* label, const std::string& text)
{
    if (CCLabelProtocol* protocol = dynamic_cast<CCLabelProtocol*>(label))
        protocol->setString(text.c_str());
}

void setColor(CCNode* node, const ccColor3B& color)
{
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node))
        rgba->setColor(color);
}

// fmt must take exactly one unsigned long long, as \"%llu\" does; smaller values are widened by
// the parameter type before they reach snprintf.
std::string number(const char* fmt, unsigned long long value)
{
    char text[40];
    snprintf(text, sizeof(text), fmt, value);
    return text;
}

// The value is in hundredths of a percent: 1250 gives \"(+12.5%)\".
std::string bonusText(unsigned short value)
{
    char text[32];
    snprintf(text, sizeof(text), "(+%0.1f%%)", value / 100.0f);
    return text;
}

// Names for empty slots, in the order of item[0] to item[2] in a record.
const char* const kEquipEmpty[3] = {"武器", "防具", "坐骑"};

}  // namespace

ZR_LayerEqOther::ZR_LayerEqOther()
    : m_pRecords(nullptr)
    , m_pLieutenants(nullptr)
    , node_equipment(nullptr)
    , node_treasure(nullptr)
    , m_pAttack(nullptr)
    , m_pLife(nullptr)
    , m_pGerName(nullptr)
    , gerCard(nullptr)
    , m_pLevel(nullptr)
    , m_pFightPower(nullptr)
    , m_pNodeLimit40(nullptr)
    , m_pNodeLimit30(nullptr)
    , m_pNodeLimit20(nullptr)
    , m_pAidAddAtk(nullptr)
    , m_pAidAddHp(nullptr)
{
    // The bound nodes must start as null: the glue macros release the old value when they store a
    // new one, and the destructor releases whatever is there.
    for (int i = 0; i < 3; ++i)
        itemname[i] = item[i] = baoitemname[i] = baoitem[i] = nullptr;
    for (int i = 0; i < 5; ++i)
        destinyName[i] = nullptr;
    for (int i = 0; i < 7; ++i)
        star[i] = nullptr;
}

// Releases only the nodes retained while the layout was bound. m_pRecords and m_pLieutenants were
// never retained and are left alone.
ZR_LayerEqOther::~ZR_LayerEqOther()
{
    CC_SAFE_RELEASE(node_equipment);
    CC_SAFE_RELEASE(node_treasure);
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(itemname[i]);
        CC_SAFE_RELEASE(item[i]);
        CC_SAFE_RELEASE(baoitemname[i]);
        CC_SAFE_RELEASE(baoitem[i]);
    }
    for (int i = 0; i < 5; ++i)
        CC_SAFE_RELEASE(destinyName[i]);
    for (int i = 0; i < 7; ++i)
        CC_SAFE_RELEASE(star[i]);
    CC_SAFE_RELEASE(m_pAttack);
    CC_SAFE_RELEASE(m_pLife);
    CC_SAFE_RELEASE(m_pGerName);
    CC_SAFE_RELEASE(gerCard);
    CC_SAFE_RELEASE(m_pLevel);
    CC_SAFE_RELEASE(m_pFightPower);
    CC_SAFE_RELEASE(m_pNodeLimit40);
    CC_SAFE_RELEASE(m_pNodeLimit30);
    CC_SAFE_RELEASE(m_pNodeLimit20);
    CC_SAFE_RELEASE(m_pAidAddAtk);
    CC_SAFE_RELEASE(m_pAidAddHp);
}

ZR_LayerEqOther* ZR_LayerEqOther::create(TeamDataStruct* records, CCArray* lieutenants, int index,
                                         unsigned short atkBonus, unsigned short hpBonus)
{
    ZR_LayerEqOther* page = new ZR_LayerEqOther();
    if (page->init(records, lieutenants, index, atkBonus, hpBonus))
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEqOther::init(TeamDataStruct* records, CCArray* lieutenants, int index, unsigned short atkBonus,
                           unsigned short hpBonus)
{
    // records must point to an array of six, not to a single record, because the destiny check
    // walks the whole lineup. A position without a general gives no page.
    if (!records || index < 0 || index >= 6 || !records[index].ger || !CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_equip_gerneral3.ccbi", this);
    if (root)
        addChild(root);
    // Both pointers must be set before the destiny loop below, whose searches read them.
    m_pLieutenants = lieutenants;
    m_pRecords = records;
    CCNode* limits[3] = {m_pNodeLimit20, m_pNodeLimit40, m_pNodeLimit30};
    for (CCNode* limit : limits)
    {
        if (limit)
            limit->setVisible(false);
    }

    TeamDataStruct* shown = &records[index];
    GerData* general = shown->ger;
    unsigned short typeId = general->getGerTypeID();
    int quality = general->getGerQuallity();
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    GerTemplete* templete = gers->getGerTempleteByID(typeId);

    setLabel(m_pGerName, gers->getGerRealName(typeId, (unsigned short)quality));
    // Each full ten quality points count as one more star for the tint: a 4-star general of
    // quality 15 is coloured as 4 + 1 = 5.
    if (templete)
        ZR_IconArt::tintByQuality(dynamic_cast<CCRGBAProtocol*>(m_pGerName),
                                  (unsigned short)(templete->getGerStar() + quality / 10));
    if (gerCard)
    {
        gerCard->removeAllChildrenWithCleanup(true);
        if (ZR_NodeGerCard* card = ZR_NodeGerCard::create((short)typeId, quality))
            gerCard->addChild(card, 0, 1);
    }
    setLabel(m_pAttack, number("%llu", general->getGerAttack()));
    setLabel(m_pLife, number("%llu", general->getGerHpMax()));
    setLabel(m_pFightPower, number("%llu", general->getGerFightPower()));
    setLabel(m_pLevel, number("%llu", general->getGerLevel()));

    // Without a template the count is 0 and the plain stars are hidden.
    int stars = templete ? templete->getGerStar() : 0;
    for (int k = 1; k <= 7; ++k)
    {
        if (star[k - 1])
            star[k - 1]->setVisible(k <= stars);
    }
    // Quality 10 adds one red star behind the plain ones and quality 20 a second. With 5 stars and
    // quality 20, star[5] and star[6] turn red. The limits on stars keep both indexes inside the
    // seven entries, so a 6-star general gets just one red star.
    if (quality >= 10 && stars < 7 && star[stars])
    {
        star[stars]->setVisible(true);
        star[stars]->setColor(ccc3(255, 0, 0));
    }
    if (quality >= 20 && stars < 6 && star[stars + 1])
    {
        star[stars + 1]->setVisible(true);
        star[stars + 1]->setColor(ccc3(255, 0, 0));
    }

    for (int j = 0; j < 5; ++j)
    {
        CCNode* label = destinyName[j];
        if (!label)
            continue;
        // A missing template or an id without destiny data hides the label.
        ZR_DestinyData* destiny =
            templete ? ZR_DestinyManager::getInstance()->getDestinyDataByID(templete->getDestinyByIndex(j)) : nullptr;
        if (!destiny)
        {
            label->setVisible(false);
            continue;
        }
        label->setVisible(true);
        char text[128];
        snprintf(text, sizeof(text), "[%s]", destiny->getDestinyName());
        setLabel(label, text);
        // Grey is the starting colour; yellow replaces it when the destiny is unlocked, light blue
        // when only the lieutenants fulfil it.
        setColor(label, ccc3(200, 200, 200));
        if (IsUnLockDestiny(destiny, shown))
        {
            setColor(label, ccc3(255, 255, 0));
        }
        else if (destiny->getDestinyType() == 1)
        {
            int needs[4] = {destiny->getDestinyNeed1(), destiny->getDestinyNeed2(), destiny->getDestinyNeed3(),
                            destiny->getDestinyNeed4()};
            int list[4] = {destiny->getdestinyNeedlist1(), destiny->getdestinyNeedlist2(),
                           destiny->getdestinyNeedlist3(), destiny->getdestinyNeedlist4()};
            bool all = true, any = false;
            for (int n = 0; n < 4; ++n)
            {
                all = all && isActiveDestinyInLiteam((unsigned short)needs[n], false);
                any = any || isActiveDestinyInLiteam((unsigned short)list[n], true);
            }
            if (all || any)
                setColor(label, ccc3(67, 248, 255));
        }
    }

    for (int i = 0; i < 3; ++i)
    {
        // Entries 0 to 2 are equipment and 3 to 5 treasures. The remaining entries are not drawn,
        // but IsFindInItem still searches them.
        setItemShow(shown->item[i], i);
        setBaoShow(shown->item[3 + i], i);
    }
    setLabel(m_pAidAddAtk, bonusText(atkBonus));
    setLabel(m_pAidAddHp, bonusText(hpBonus));
    return true;
}

void ZR_LayerEqOther::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
}

// Looks for a general type among the six lineup positions, the shown general included. Id 0 marks
// an unused entry and must not affect the result: it counts as met in the need group (fromList
// false), where everything is required, and as not met in the list group, where one hit is enough.
bool ZR_LayerEqOther::IsFindInTeam(int typeId, bool fromList)
{
    if (typeId == 0)
        return !fromList;
    if (!ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)typeId))
        return false;
    for (int i = 0; m_pRecords && i < 6; ++i)
    {
        if (m_pRecords[i].ger && m_pRecords[i].ger->getGerTypeID() == typeId)
            return true;
    }
    return false;
}

// Same idea as IsFindInTeam, but for items worn by one member. Here ids without a template are
// treated like unused entries too.
bool ZR_LayerEqOther::IsFindInItem(int itemId, TeamDataStruct* member, bool fromList)
{
    // The range is checked before the cast, as 65537 would otherwise wrap to item 1.
    if (itemId <= 0 || itemId > 0xFFFF || !ItemManager::getInstance()->getItemTempleteByID((unsigned short)itemId))
        return !fromList;
    for (int s = 0; member && s < 11; ++s)
    {
        if (member->item[s] && member->item[s]->getItemID() == itemId)
            return true;
    }
    return false;
}

// Lieutenant counterpart of IsFindInTeam; it compares the type of each entry in the borrowed
// array. A null array holds no lieutenants, so a known type is then not found.
bool ZR_LayerEqOther::isActiveDestinyInLiteam(unsigned short typeId, bool fromList)
{
    if (typeId == 0 || !ZR_GerManager::getInstance()->getGerTempleteByID(typeId))
        return !fromList;
    for (unsigned int i = 0; m_pLieutenants && i < m_pLieutenants->count(); ++i)
    {
        Lieu_ViewData* aid = dynamic_cast<Lieu_ViewData*>(m_pLieutenants->objectAtIndex(i));
        if (aid && aid->getGerType() == typeId)
            return true;
    }
    return false;
}

// A destiny is unlocked when its four needs are all met or at least one of its list entries is.
// Type 1 searches the lineup for generals, other types search the member's items. With needs {12,
// 30, 0, 0} and list {7, 8, 0, 0}, either 12 and 30 together or one of 7 and 8 is enough.
bool ZR_LayerEqOther::IsUnLockDestiny(ZR_DestinyData* destiny, TeamDataStruct* member)
{
    if (!destiny)
        return false;
    int needs[4] = {destiny->getDestinyNeed1(), destiny->getDestinyNeed2(), destiny->getDestinyNeed3(),
                    destiny->getDestinyNeed4()};
    int list[4] = {destiny->getdestinyNeedlist1(), destiny->getdestinyNeedlist2(), destiny->getdestinyNeedlist3(),
                   destiny->getdestinyNeedlist4()};
    bool generals = destiny->getDestinyType() == 1;
    // These are the neutral starting values for the two groups: \"all\" falls with the first miss,
    // \"any\" rises with the first hit.
    bool all = true, any = false;
    for (int n = 0; n < 4; ++n)
    {
        all = all && (generals ? IsFindInTeam(needs[n], false) : IsFindInItem(needs[n], member, false));
        any = any || (generals ? IsFindInTeam(list[n], true) : IsFindInItem(list[n], member, true));
    }
    return all || any;
}

// Shared by equipment and treasure slots: replaces the holder's content with the item's icon and
// writes its name, or shows the empty icon and emptyName when nothing is worn.
void ZR_LayerEqOther::showSlot(ItemData* worn, CCNode* name, CCNode* holder, const char* emptyName)
{
    if (worn)
    {
        // Created even when there is no holder, because the name takes its colour from the icon.
        ZR_NodeItem* icon = ZR_NodeItem::create(worn);
        if (holder)
        {
            holder->removeAllChildrenWithCleanup(true);
            if (icon)
                holder->addChild(icon);
        }
        ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(worn->getItemID());
        // The higher rank must be tested first: rank 20 and up gets the first prefix, 10 to 19 the
        // second, lower ranks none.
        const char* prefix = worn->getItemRank() >= 20 ? "[极] " : (worn->getItemRank() >= 10 ? "[真] " : "");
        setLabel(name, std::string(prefix) + (templete ? templete->getItemName() : ""));
        if (icon)
            setColor(name, icon->getNodeColor());
        return;
    }
    setLabel(name, emptyName);
    if (holder)
    {
        holder->removeAllChildrenWithCleanup(true);
        // The cast selects the overload that takes a number; a bare 0 could also be read as a null
        // ItemData pointer.
        if (ZR_NodeItem* icon = ZR_NodeItem::create((unsigned long long)0))
            holder->addChild(icon);
    }
}

void ZR_LayerEqOther::setItemShow(ItemData* worn, int slot)
{
    // The bounds check protects the three-entry arrays from a wrong slot number.
    if (slot >= 0 && slot < 3)
        showSlot(worn, itemname[slot], item[slot], kEquipEmpty[slot]);
}

void ZR_LayerEqOther::setBaoShow(ItemData* worn, int slot)
{
    if (slot >= 0 && slot < 3)
        showSlot(worn, baoitemname[slot], baoitem[slot], "宝物");
}

// Deliberately empty target for the card and slot selectors resolved below.
void ZR_LayerEqOther::onPageButton(CCObject*)
{
}

bool ZR_LayerEqOther::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget == this && pMemberVariableName && strcmp(pMemberVariableName, "menu") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
        {
            menu->setSwallowsTouches(false);
            // The card and slot taps do nothing on another role's page: the menu takes no touch, so
            // the slots do not press as buttons and a swipe reaches the pager.
            menu->setEnabled(false);
        }
        // The menu is only configured, not stored, so it needs no release in the destructor.
        return true;
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "node_equipment", CCNode*, node_equipment);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "node_treasure", CCNode*, node_treasure);
    // One buffer serves all the numbered names, since the macro compares it at once and keeps no
    // pointer to it. Layout names count from 1, arrays from 0: i = 0 binds itemname1, item1,
    // baoitem1name and baoitem1.
    char name[32];
    for (int i = 0; i < 3; ++i)
    {
        snprintf(name, sizeof(name), "itemname%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, itemname[i]);
        snprintf(name, sizeof(name), "item%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, item[i]);
        snprintf(name, sizeof(name), "baoitem%dname", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, baoitemname[i]);
        snprintf(name, sizeof(name), "baoitem%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, baoitem[i]);
    }
    for (int i = 0; i < 5; ++i)
    {
        snprintf(name, sizeof(name), "destinyName%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, destinyName[i]);
    }
    for (int i = 0; i < 7; ++i)
    {
        snprintf(name, sizeof(name), "star%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCSprite*, star[i]);
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pAttack", CCNode*, m_pAttack);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLife", CCNode*, m_pLife);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGerName", CCNode*, m_pGerName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "gerCard", CCNode*, gerCard);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLevel", CCNode*, m_pLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pFightPower", CCNode*, m_pFightPower);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeLimit40", CCNode*, m_pNodeLimit40);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeLimit30", CCNode*, m_pNodeLimit30);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNodeLimit20", CCNode*, m_pNodeLimit20);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pAidAddAtk", CCNode*, m_pAidAddAtk);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pAidAddHp", CCNode*, m_pAidAddHp);
    return false;
}

SEL_MenuHandler ZR_LayerEqOther::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The layout names these handlers, so each is resolved to the empty onPageButton instead of
    // being left without a target. The macro returns from the loop on the first matching name.
    static const char* const kInert[] = {"onCardClick", "onWeapon1Click", "onWeapon2Click", "onWeapon3Click",
                                         "onBao1Click", "onBao2Click", "onBao3Click"};
    for (const char* inert : kInert)
        CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, inert, ZR_LayerEqOther::onPageButton);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEqOther::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
