/*
 * Draws an item icon by reading one shared layout and then filling, tinting or hiding its parts.
 * Four create() overloads lead to matching init() overloads: the unique id and record forms meet
 * in fillOwned(), while the template and picture forms set a plainer look themselves. The layout
 * has to be read first, because that is what binds the sprites and labels. The unique id form is
 * the one that records m_ItemId, and the template form the one that records m_ItemType.
 */
#include "ZR_NodeItem.h"

#include <cstring>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "ItemData.h"
#include "ItemManager.h"
#include "ItemTemplete.h"
#include "ZR_IconArt.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_item_icon.ccbi";

// Also makes the label visible, so it undoes an earlier hide().
void showNumber(CCLabelFX* label, const char* prefix, int value)
{
    if (!label)
        return;
    label->setString((std::string(prefix) + std::to_string(value)).c_str());
    label->setVisible(true);
}

void hide(CCNode* node)
{
    if (node)
        node->setVisible(false);
}

}  // namespace

ZR_NodeItem::ZR_NodeItem()
    : ItemIcon(nullptr)
    , ItemLevel(nullptr)
    , ItemNum(nullptr)
    , ItemRank(nullptr)
    , IconFrame(nullptr)
    , piece(nullptr)
    , m_ItemId(0)
    , m_ItemType(0)
{
}

// The CCB assigner macro retains each node it binds, and these releases balance that. Members left
// unbound are null and are skipped.
ZR_NodeItem::~ZR_NodeItem()
{
    CC_SAFE_RELEASE(ItemIcon);
    CC_SAFE_RELEASE(ItemLevel);
    CC_SAFE_RELEASE(ItemNum);
    CC_SAFE_RELEASE(ItemRank);
    CC_SAFE_RELEASE(IconFrame);
    CC_SAFE_RELEASE(piece);
}


ZR_NodeItem* ZR_NodeItem::finish(ZR_NodeItem* icon, bool ok)
{
    if (ok)
    {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

ZR_NodeItem* ZR_NodeItem::create(unsigned long long uid)
{
    ZR_NodeItem* icon = new ZR_NodeItem();
    return finish(icon, icon->init(uid));
}

ZR_NodeItem* ZR_NodeItem::create(unsigned short typeID)
{
    ZR_NodeItem* icon = new ZR_NodeItem();
    return finish(icon, icon->init(typeID));
}

ZR_NodeItem* ZR_NodeItem::create(ItemData* item)
{
    ZR_NodeItem* icon = new ZR_NodeItem();
    return finish(icon, icon->init(item));
}

ZR_NodeItem* ZR_NodeItem::create(const char* image, unsigned char quality)
{
    ZR_NodeItem* icon = new ZR_NodeItem();
    return finish(icon, icon->init(image, quality));
}

bool ZR_NodeItem::init(unsigned long long uid)
{
    if (!CCLayer::init())
        return false;
    m_ItemId = uid;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Id 0 skips the lookup and goes straight to the empty icon.
    fillOwned(uid ? ItemManager::getInstance()->getItemDataByUID(uid) : nullptr);
    return true;
}

bool ZR_NodeItem::init(ItemData* item)
{
    // A null record draws the empty icon rather than failing.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    fillOwned(item);
    return true;
}

void ZR_NodeItem::fillOwned(ItemData* item)
{
    ItemTemplete* templete = item ? ItemManager::getInstance()->getItemTempleteByID(item->getItemID()) : nullptr;
    // Covers a null record as well as an unknown template. IconFrame is left alone, so an empty
    // slot still shows the layout's frame.
    if (!templete)
    {
        hide(ItemIcon);
        hide(ItemLevel);
        hide(ItemNum);
        hide(ItemRank);
        hide(piece);
        return;
    }
    const unsigned char type = templete->getItemType();
    const int level = item->getItemLevel();
    const int rank = item->getItemRank();

    // Level 1 is worth showing only for types below 4: type 2 at level 1 shows "1", type 5 at
    // level 1 shows nothing, and both show a 2.
    if (level >= 2 || (level == 1 && type < 4))
        showNumber(ItemLevel, "", level);
    else
        hide(ItemLevel);

    // Counts appear for types 18 to 24 and from 33 up; types below 18 and 25 to 32 go without, as
    // does a count of 0.
    if (((type >= 18 && type <= 24) || type >= 33) && item->getItemNumber() != 0)
        showNumber(ItemNum, "", item->getItemNumber());
    else
        hide(ItemNum);

    // The units digit of the rank is the plus value, and the tens go into the frame colour below.
    // Rank 23 shows "+3", rank 20 shows no plus text.
    if (rank % 10 > 0)
        showNumber(ItemRank, "+", rank % 10);
    else
        hide(ItemRank);

    ZR_IconArt::setImage(ItemIcon, templete->getItemIcon());

    const char* frame = "pic_bkg_item_quality.png";
    // Types below 4 change frame as soon as the plus value is non-zero, types 4 to 17 share one
    // frame, and the rest keep the plain one.
    if (type < 4)
        frame = rank % 10 == 0 ? "pic_bkg_item_quality_1.png" : "pic_bkg_item_quality_2.png";
    else if (type <= 17)
        frame = "pic_bkg_item_quality_3.png";
    ZR_IconArt::setCachedFrame(IconFrame, frame);
    // Every ten ranks move the tint up one quality step: 4 stars at rank 23 are tinted as 4 + 2 =
    // 6.
    ZR_IconArt::tintByQuality(IconFrame, (unsigned short)(templete->getItemStar() + rank / 10));

    if (piece)
        piece->setVisible(type >= 20 && type <= 23);
}

bool ZR_NodeItem::init(unsigned short typeID)
{
    m_ItemType = typeID;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(typeID);
    if (templete)
    {
        hide(ItemLevel);
        hide(ItemNum);
        hide(ItemRank);
        ZR_IconArt::setImage(ItemIcon, templete->getItemIcon());
        ZR_IconArt::setCachedFrame(IconFrame, "pic_bkg_item_quality.png");
        ZR_IconArt::tintByQuality(IconFrame, templete->getItemStar());
    }
    if (piece)
    {
        // Without a template, type 0 is used, which lies outside 20 to 23, so the fragment mark is
        // hidden.
        unsigned char type = templete ? templete->getItemType() : 0;
        piece->setVisible(type >= 20 && type <= 23);
    }
    return true;
}

bool ZR_NodeItem::init(const char* image, unsigned char quality)
{
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    hide(ItemLevel);
    hide(ItemNum);
    hide(ItemRank);
    ZR_IconArt::setImage(ItemIcon, image);
    ZR_IconArt::setCachedFrame(IconFrame, "pic_bkg_item_quality.png");
    ZR_IconArt::tintByQuality(IconFrame, quality);
    hide(piece);
    return true;
}

ccColor3B ZR_NodeItem::getNodeColor()
{
    // White is the neutral tint in cocos2d-x, so a caller can apply the result even when no frame
    // was bound.
    return IconFrame ? IconFrame->getColor() : ccc3(255, 255, 255);
}

void ZR_NodeItem::setNum(int number)
{
    if (ItemNum)
        ItemNum->setString(std::to_string(number).c_str());
}

bool ZR_NodeItem::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (strcmp(pMemberVariableName, "itemMenu") == 0)
    {
        // Lets touches that start on the icon also reach what lies behind it, such as a scrolling
        // list.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    if (strcmp(pMemberVariableName, "m_pItemName") == 0)
    {
        // The name text is hidden as soon as the layout offers it; returning false reports it as
        // not bound, and no member keeps it.
        if (pNode)
            pNode->setVisible(false);
        return false;
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemIcon", CCSprite*, ItemIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "IconFrame", CCSprite*, IconFrame);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemLevel", CCLabelFX*, ItemLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemNum", CCLabelFX*, ItemNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemRank", CCLabelFX*, ItemRank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "piece", CCNode*, piece);
    return false;
}

SEL_MenuHandler ZR_NodeItem::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeItem::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
