#include "ZR_NodeItem.h"

#include <cstring>
#include <string>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "ItemManager.h"
#include "ItemTemplete.h"
#include "ZR_IconArt.h"
#include "include/CCProtocols.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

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

ZR_NodeItem::~ZR_NodeItem()
{
    CC_SAFE_RELEASE(ItemIcon);
    CC_SAFE_RELEASE(ItemLevel);
    CC_SAFE_RELEASE(ItemNum);
    CC_SAFE_RELEASE(ItemRank);
    CC_SAFE_RELEASE(IconFrame);
    CC_SAFE_RELEASE(piece);
}

ZR_NodeItem* ZR_NodeItem::create(unsigned short typeID)
{
    ZR_NodeItem* icon = new ZR_NodeItem();
    if (icon->init(typeID))
    {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

bool ZR_NodeItem::readLayout()
{
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile("ccbfiles/obj_item_icon.ccbi", this);
    reader->release();
    if (!root)
    {
        CCLog("ZR_NodeItem: can't read the layout 'ccbfiles/obj_item_icon.ccbi'");
        return false;
    }
    addChild(root);
    return true;
}

bool ZR_NodeItem::init(unsigned short typeID)
{
    m_ItemType = typeID;
    readLayout();
    ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(typeID);
    if (templete)
    {
        if (ItemLevel) ItemLevel->setVisible(false);
        if (ItemNum) ItemNum->setVisible(false);
        if (ItemRank) ItemRank->setVisible(false);
        ZR_IconArt::setImage(ItemIcon, templete->getItemIcon());
        ZR_IconArt::setCachedFrame(IconFrame, "pic_bkg_item_quality.png");
        ZR_IconArt::tintByQuality(IconFrame, templete->getItemStar());
    }
    if (piece)
    {
        unsigned char type = templete ? templete->getItemType() : 0;
        piece->setVisible(type >= 20 && type <= 23);
    }
    return true;
}

ccColor3B ZR_NodeItem::getNodeColor()
{
    return IconFrame ? IconFrame->getColor() : ccc3(255, 255, 255);
}

void ZR_NodeItem::setNum(int number)
{
    if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(ItemNum))
        label->setString(std::to_string(number).c_str());
}

bool ZR_NodeItem::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (strcmp(pMemberVariableName, "itemMenu") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    if (strcmp(pMemberVariableName, "m_pItemName") == 0)
    {
        if (pNode)
            pNode->setVisible(false);
        return false;
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemIcon", CCSprite*, ItemIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "IconFrame", CCSprite*, IconFrame);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemLevel", CCNode*, ItemLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemNum", CCNode*, ItemNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemRank", CCNode*, ItemRank);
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
