/*
 * Shows one composable treasure as a cell with icon, name, attributes and collecting progress.
 * setComposeID is the entry that stores the id; it passes the record on to fill the item's look
 * and then calls onResetWnd, which reads the progress for the stored id. Later refreshes repeat
 * only the progress part. A click is handed to the enclosing compose window, which receives this
 * cell.
 */
#include "ZR_NodeTreasureUint.h"

#include <cstdio>

#include "DescriptionCommonUnit.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTextureCache.h"

#include "Game/Battle/ZR_BattleBind.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Upgrade/ZR_LayerComposeShow.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_treasure_unit.ccbi";
// Upper limit on the attributes written into the single text line; further ones are left out.
const unsigned int kAttributeEntries = 4;

}  // namespace

ZR_NodeTreasureUint::ZR_NodeTreasureUint()
    : m_composeID(0)
    , m_pTreasureFrame(nullptr)
    , m_pTreasureName(nullptr)
    , m_pComplateProgress(nullptr)
    , m_pStatusText(nullptr)
    , m_pTreasureAtt(nullptr)
    , m_bIsCollectedComplate(false)
{
}

ZR_NodeTreasureUint::~ZR_NodeTreasureUint()
{
    CC_SAFE_RELEASE(m_pTreasureFrame);
    CC_SAFE_RELEASE(m_pTreasureName);
    CC_SAFE_RELEASE(m_pComplateProgress);
    CC_SAFE_RELEASE(m_pStatusText);
    CC_SAFE_RELEASE(m_pTreasureAtt);
}

ZR_NodeTreasureUint* ZR_NodeTreasureUint::create()
{
    // The object has a reference count of 1 here, which autorelease hands to the pool; on failure
    // nobody else holds it, so it is deleted directly.
    ZR_NodeTreasureUint* slot = new ZR_NodeTreasureUint();
    if (slot->init())
    {
        slot->autorelease();
        return slot;
    }
    delete slot;
    return nullptr;
}

bool ZR_NodeTreasureUint::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    // The cell is useless without its layout, so create returns null in that case.
    if (!root)
        return false;
    addChild(root);
    // CCLayer::init gives a layer the size of the whole window; taking the root's size lets a
    // container place the cell by its real extent.
    setContentSize(root->getContentSize());
    return true;
}

bool ZR_NodeTreasureUint::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_battle::bindMember;
    // The chain stops at the first name that matches, and the base class is asked last. The
    // members bound here are the ones the destructor releases.
    return bindMember("TreasureFrame", name, pNode, m_pTreasureFrame) ||
           bindMember("TreasureName", name, pNode, m_pTreasureName) ||
           bindMember("ComplateProgress", name, pNode, m_pComplateProgress) ||
           bindMember("StatusText", name, pNode, m_pStatusText) ||
           bindMember("TreasureAtt", name, pNode, m_pTreasureAtt) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeTreasureUint::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The layout's name lacks the "e" of the method's name; the string has to match the layout,
    // not the method.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUnitClick", ZR_NodeTreasureUint::onUniteClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeTreasureUint::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool ZR_NodeTreasureUint::setComposeID(unsigned short composeId)
{
    sComposeInformation* info = ZR_TreasureScrambleManager::getInstance()->queryComposeInformation(composeId);
    // An unknown id is refused before anything is stored, so the cell keeps showing its former
    // treasure.
    if (!info)
        return false;
    m_composeID = composeId;
    return setComposeInfo(info);
}

bool ZR_NodeTreasureUint::setComposeInfo(sComposeInformation* info)
{
    // A null record skips the item's look but still refreshes the progress. That refresh uses
    // m_composeID, which this method does not set, so setComposeID stores it beforehand.
    if (info)
        setComposeGeneratItemById(info->generateItemId);
    onResetWnd();
    return true;
}

std::string ZR_NodeTreasureUint::attributeText(unsigned int itemId)
{
    std::string text;
    ItemManager* items = ItemManager::getInstance();
    ItemTemplete* templete = items->getItemTempleteByID((unsigned short)itemId);
    if (!templete)
        return text;
    unsigned int entries = 0;
    for (const auto& attribute : *templete->getAtrributeMap())
    {
        if (entries >= kAttributeEntries)
            break;
        const int kind = attribute.first;
        // Kinds 1 and 2 are passed over and, like kinds without a table row, do not count towards
        // the limit.
        if (kind == 1 || kind == 2)
            continue;
        DescriptionCommonUnit* row = items->getItemAttributeCommon((unsigned short)kind);
        if (!row)
            continue;
        const std::string name = row->queryValue("Name")->toString();
        char value[48];
        // These two kinds are stored in hundredths of a percent: 1250 gives ":12.50%", while any
        // other kind gives ":1250".
        if (kind == 13 || kind == 14)
            snprintf(value, sizeof(value), ":%.2f%%", attribute.second / 100.0);
        else
            snprintf(value, sizeof(value), ":%d", attribute.second);
        // Every entry ends in a space, which separates it from the next one.
        text += name + value + " ";
        ++entries;
    }
    return text;
}

bool ZR_NodeTreasureUint::setComposeGeneratItemById(unsigned int itemId)
{
    ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID((unsigned short)itemId);
    // An unknown item changes nothing on the cell and is reported to the caller as false.
    if (!templete)
        return false;
    if (m_pTreasureName)
        m_pTreasureName->setString(templete->getItemName());
    if (m_pTreasureFrame)
    {
        // If the icon cannot be loaded, the sprite keeps its present frame. The new frame spans
        // the whole texture, so the icon is shown uncropped.
        if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(templete->getItemIcon()))
        {
            const CCSize size = texture->getContentSize();
            if (CCSpriteFrame* frame =
                    CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)))
                m_pTreasureFrame->setDisplayFrame(frame);
        }
    }
    if (m_pTreasureAtt)
        m_pTreasureAtt->setString(attributeText(itemId).c_str());
    return true;
}

void ZR_NodeTreasureUint::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_TreasureScrambleManager* manager = ZR_TreasureScrambleManager::getInstance();
    // Before setComposeID has stored a known id there is no progress to read, and the labels stay
    // as the layout made them.
    if (!manager->queryComposeInformation(m_composeID))
        return;
    unsigned short owned = 0;
    unsigned short total = 0;
    // Fills both counts by reference.
    manager->getComposeProgess(m_composeID, owned, total);
    if (!m_pComplateProgress)
        return;
    char text[32];
    // Two unsigned shorts take at most 11 characters, as in "65535/65535", so the buffer is large
    // enough.
    snprintf(text, sizeof(text), "%d/%d", owned, total);
    m_pComplateProgress->setString(text);
    // 3 of 4 pieces show "3/4" and "夺宝"; 4 of 4 show "4/4" and "合成".
    m_bIsCollectedComplate = owned == total;
    if (m_pStatusText)
        m_pStatusText->setString(m_bIsCollectedComplate ? "合成" : "夺宝");
}

void ZR_NodeTreasureUint::onUniteClick(CCObject*)
{
    // The search starts at the parent and climbs, so the cell may sit at any depth below the
    // compose window; outside of one, the click does nothing.
    if (ZR_LayerComposeShow* show = zr_itemlist::findAncestor<ZR_LayerComposeShow>(getParent()))
        show->onSelect(this);
}
