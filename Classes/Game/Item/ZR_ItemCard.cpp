/*
 * Draws an item's card from its template, found through an owned item's unique id or directly by
 * template id. Reading the layout fills the node members through onAssignCCBMemberVariable, then
 * onResetWnd looks the item up and sets the art, type icon and quality colour. Each setter clears
 * the other id before it redraws, so one source is in force at a time.
 */
#include "ZR_ItemCard.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "ItemManager.h"
#include "ItemTemplete.h"
#include "ItemData.h"
#include "ZR_GameInfo.h"
#include "ZR_IconArt.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_ItemCard::ZR_ItemCard()
    : m_ItemID(0)
    , m_ItemUID(0)
    , m_pCardFace(nullptr)
    , cardbg(nullptr)
    , m_pQuallity(nullptr)
    , m_pTypeIcon(nullptr)
    , moreinfo(nullptr)
    , time(nullptr)
{
}

ZR_ItemCard::~ZR_ItemCard()
{
    // The assigner macro retained these nodes, so each needs a release here; those the layout did
    // not supply are still null.
    CC_SAFE_RELEASE(m_pCardFace);
    CC_SAFE_RELEASE(cardbg);
    CC_SAFE_RELEASE(m_pQuallity);
    CC_SAFE_RELEASE(m_pTypeIcon);
    CC_SAFE_RELEASE(moreinfo);
    CC_SAFE_RELEASE(time);
}

ZR_ItemCard* ZR_ItemCard::create(unsigned long long uid)
{
    ZR_ItemCard* card = new ZR_ItemCard();
    if (card->init(uid))
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

bool ZR_ItemCard::init(unsigned long long uid)
{
    CCLayer::init();
    m_ItemUID = uid;
    CCNode* root = zr_window::readLayout("ccbfiles/obj_item_card.ccbi", this);
    if (root)
        addChild(root);
    // Comes after the layout is read, because the redraw works on the nodes bound there.
    onResetWnd();
    return true;
}

void ZR_ItemCard::setItemID(unsigned short typeID)
{
    m_ItemID = typeID;
    m_ItemUID = 0;
    onResetWnd();
}

void ZR_ItemCard::setItemUID(unsigned long long uid)
{
    m_ItemUID = uid;
    m_ItemID = 0;
    onResetWnd();
}

void ZR_ItemCard::onResetWnd()
{
    ItemManager* manager = ItemManager::getInstance();
    // A unique id with no owned item behind it falls back to m_ItemID.
    ItemData* item = m_ItemUID ? manager->getItemDataByUID(m_ItemUID) : nullptr;
    ItemTemplete* templete = manager->getItemTempleteByID(item ? item->getItemID() : m_ItemID);
    // With no template the nodes keep whatever they showed before.
    if (!templete)
        return;
    unsigned short quality = templete->getItemStar();
    // Every ten full ranks raise the colour by one step: star 4 at rank 23 gives 4 + 2 = 6.
    if (item)
        quality = (unsigned short)(quality + item->getItemRank() / 10);
    ZR_IconArt::setImage(m_pCardFace, templete->getItemCard());
    manager->setSpriteFrame(m_pTypeIcon, ZR_GameInfo::GetConfigValue("itemtype.xml", templete->getItemType(), "Icon"));
    ZR_IconArt::tintByQuality(m_pQuallity, quality);
    if (moreinfo)
        moreinfo->setVisible(false);
}

bool ZR_ItemCard::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "cardbg", CCSprite*, cardbg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pCardFace", CCSprite*, m_pCardFace);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pQuallity", CCSprite*, m_pQuallity);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTypeIcon", CCSprite*, m_pTypeIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "time", CCSprite*, time);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "moreinfo", CCNode*, moreinfo);
    return false;
}

SEL_MenuHandler ZR_ItemCard::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_ItemCard::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
