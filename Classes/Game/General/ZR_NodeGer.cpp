/*
 * Builds the small icon of a general and refills it in place. Both factories end in the
 * three-argument init, which reads the layout once, receives its nodes through
 * onAssignCCBMemberVariable and hands the values to onRestData. The stored id matters beyond the
 * lookup: it also decides how level 0 is printed. Each refill switches the menu's touch off, so an
 * owner that wants touches calls setMenuTouch(true) after onRestData.
 */
#include "ZR_NodeGer.h"

#include <cstdio>
#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Item/ZR_IconArt.h"
#include "GerData.h"
#include "GerTemplete.h"
#include "ZR_GerManager.h"
#include "include/CCProtocols.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

void setLabel(CCNode* label, const std::string& text)
{
    // The cross-cast accepts both TTF and bitmap-font labels, which share this protocol; a null
    // node or one that is no label is skipped.
    if (CCLabelProtocol* protocol = dynamic_cast<CCLabelProtocol*>(label))
        protocol->setString(text.c_str());
}

}  // namespace

ZR_NodeGer::ZR_NodeGer()
    : m_GerID(0)
    , sprite_face(nullptr)
    , sprite_quality(nullptr)
    , sprite_elite(nullptr)
    , text_level(nullptr)
    , text_rank(nullptr)
    , m_pmenu(nullptr)
    , m_pElite(nullptr)
{
}

ZR_NodeGer::~ZR_NodeGer()
{
    // Balances the retain that the member assigner glue takes on each node it stores.
    CC_SAFE_RELEASE(sprite_face);
    CC_SAFE_RELEASE(sprite_quality);
    CC_SAFE_RELEASE(sprite_elite);
    CC_SAFE_RELEASE(text_level);
    CC_SAFE_RELEASE(text_rank);
    CC_SAFE_RELEASE(m_pmenu);
    CC_SAFE_RELEASE(m_pElite);
}

ZR_NodeGer* ZR_NodeGer::create(unsigned short typeID, short level, short quality)
{
    ZR_NodeGer* icon = new ZR_NodeGer();
    if (icon->init(typeID, level, quality))
    {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

ZR_NodeGer* ZR_NodeGer::create(unsigned long long gerID)
{
    ZR_NodeGer* icon = new ZR_NodeGer();
    // Set before init(), which looks the general up by this id.
    icon->m_GerID = gerID;
    if (icon->init())
    {
        icon->autorelease();
        return icon;
    }
    delete icon;
    return nullptr;
}

bool ZR_NodeGer::init()
{
    GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(m_GerID);
    if (ger)
        return init(ger->getGerTypeID(), (short)ger->getGerLevel(), (short)ger->getGerQuallity());
    return init(0, 0, 0);
}

bool ZR_NodeGer::init(unsigned short typeID, short level, short quality)
{
    CCNode* root = zr_window::readLayout("ccbfiles/obj_general_icon.ccbi", this);
    if (root)
        addChild(root);
    onRestData(typeID, level, quality);
    return true;
}

void ZR_NodeGer::onRestData(unsigned short typeID, short level, short quality)
{
    GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(typeID);
    setLabel(text_level, level == 0 && m_GerID == 0 ? std::string(" ") : std::to_string(level));
    // Quality packs two values: the units are the plus shown and the tens raise the star tier. For
    // 13 on a 4-star type the label reads +3 and the tint uses 4 + 1 = 5; for 10 the label is
    // blank.
    int plus = quality % 10;
    setLabel(text_rank, plus != 0 ? "+" + std::to_string(plus) : std::string("   "));
    setMenuTouch(false);
    // An unknown type skips both calls, so after a refill the face and tint are still those of the
    // previous type.
    if (templete)
    {
        ZR_IconArt::setImage(sprite_face, templete->getGerFace());
        ZR_IconArt::tintByQuality(sprite_quality, (unsigned short)(templete->getGerStar() + quality / 10));
    }
    ZR_IconArt::setCachedFrame(sprite_quality, plus > 0 ? "pic_bkg_item_quality_2.png" : "pic_bkg_item_quality_1.png");
    if (m_pElite)
    {
        if (quality < 2)
        {
            m_pElite->setVisible(false);
        }
        else
        {
            m_pElite->setVisible(true);
            // Badge by the whole quality, not by the plus: 2 to 4 gives 3, 5 to 9 gives 2, 10 and
            // up gives 1.
            int badge = quality >= 10 ? 1 : (quality >= 5 ? 2 : 3);
            char frame[32];
            snprintf(frame, sizeof(frame), "pic_icon_elite_%d.png", badge);
            ZR_IconArt::setCachedFrame(m_pElite, frame);
        }
    }
}

void ZR_NodeGer::setMenuTouch(bool enabled)
{
    if (m_pmenu)
        m_pmenu->setTouchEnabled(enabled);
}

CCSize ZR_NodeGer::getSize()
{
    // A hidden badge still counts, since visibility does not change the content size.
    return m_pElite ? m_pElite->getContentSize() : CCSize(0, 0);
}

void ZR_NodeGer::onIconClick(CCObject*)
{
}

bool ZR_NodeGer::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "sprite_face", CCSprite*, sprite_face);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "sprite_quality", CCSprite*, sprite_quality);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "sprite_elite", CCSprite*, sprite_elite);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pElite", CCSprite*, m_pElite);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "text_level", CCNode*, text_level);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "text_rank", CCNode*, text_rank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pmenu", CCMenu*, m_pmenu);
    return false;
}

SEL_MenuHandler ZR_NodeGer::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onIconClick", ZR_NodeGer::onIconClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGer::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
