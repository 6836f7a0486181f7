/*
 * Builds the scrolling chapter map of one campaign tier and lets the player switch to another
 * tier. init reads the frame layout, then the tier's map layout, and the bindings of those reads
 * fill the member pointers that the rest of init uses. Chapter nodes are then hung on the anchors.
 * The scroll offset is stored in the user defaults under a key per tier and read back at the next
 * init. The tier buttons end in openTier, which checks the role's level before the campaign
 * container is asked for another sub layer.
 */
#include "ZR_LayerWorldMap.h"

#include <cstdio>
#include <cstring>

#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_CampaignUi.h"
#include "ZR_ChapterData.h"
#include "ZR_ChapterManager.h"
#include "ZR_NodeDungeonCooinate.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerWorldMap::ZR_LayerWorldMap(int tier)
    : m_nTier(tier), chapter1(nullptr), myScollerView(nullptr), worldMap(nullptr), m_pNormalBt(nullptr),
      m_pAdvanceBt(nullptr), m_pHardBt(nullptr), m_pMap(nullptr), m_pScrollView(nullptr)
{
    for (CCNode*& a : m_pAnchors)
        a = nullptr;
}

ZR_LayerWorldMap::~ZR_LayerWorldMap()
{
    // The scroll view keeps its delegate as a bare pointer, so it is cleared before this layer is
    // gone. m_pMap and m_pScrollView are not released below because this class took no reference
    // on them.
    if (m_pScrollView)
        m_pScrollView->setDelegate(nullptr);
    CC_SAFE_RELEASE(chapter1);
    for (CCNode* a : m_pAnchors)
        CC_SAFE_RELEASE(a);
    CC_SAFE_RELEASE(myScollerView);
    CC_SAFE_RELEASE(worldMap);
    CC_SAFE_RELEASE(m_pNormalBt);
    CC_SAFE_RELEASE(m_pAdvanceBt);
    CC_SAFE_RELEASE(m_pHardBt);
}

const char* ZR_LayerWorldMap::mapLayout() const
{
    if (m_nTier == kCampaignTierAdvance)
        return "ccbfiles/obj_worldmap2.ccbi";
    if (m_nTier == kCampaignTierHard)
        return "ccbfiles/obj_worldmap3.ccbi";
    return "ccbfiles/obj_worldmap.ccbi";
}

// A key per tier keeps scrolling on one map from moving another.
const char* ZR_LayerWorldMap::scrollKey() const
{
    if (m_nTier == kCampaignTierAdvance)
        return "posofbattle2";
    if (m_nTier == kCampaignTierHard)
        return "posofbattle3";
    return "posofbattle";
}

// Positions count from 1 and the array from 0: position 1 gives entry 0, 19 gives entry 18, and 0
// or 20 gives null, which init uses to skip a chapter.
CCNode* ZR_LayerWorldMap::getAnchor(int pos)
{
    return pos >= 1 && pos <= kAnchorCount ? m_pAnchors[pos - 1] : nullptr;
}

bool ZR_LayerWorldMap::init()
{
    if (!CCLayer::init())
        return false;
    // This read has to come first: the tier buttons and myScollerView are used right after it and
    // are null until bound.
    if (CCNode* frame = zr_campaign::readLayout("ccbfiles/gui_main_chapter_2.ccbi", this))
        addChild(frame);

    CCMenuItemImage* current = m_nTier == kCampaignTierAdvance ? m_pAdvanceBt
        : m_nTier == kCampaignTierHard                          ? m_pHardBt
                                                                : m_pNormalBt;
    if (current)
    {
        // The current tier's button is made inert but keeps its selected look. The images are set
        // after setEnabled because a change of the enabled state makes the menu item choose its
        // visible image itself.
        current->setIsScale(false);
        current->setEnabled(false);
        if (current->getNormalImage())
            current->getNormalImage()->setVisible(false);
        if (current->getSelectedImage())
            current->getSelectedImage()->setVisible(true);
        if (current->getDisabledImage())
            current->getDisabledImage()->setVisible(false);
    }

    m_pMap = zr_campaign::readLayout(mapLayout(), this);
    if (myScollerView && m_pMap)
    {
        // Called before the placeholder's content size is taken as the view size, so that a size
        // changed here counts.
        DeviceHelper::convertScollerViewSuitable(myScollerView);
        m_pScrollView = CCScrollView::create(myScollerView->getContentSize(), nullptr);
        if (m_pScrollView)
        {
            m_pScrollView->setContainer(m_pMap);
            m_pMap->setPosition(CCPoint(0, 0));
            m_pScrollView->setDirection(kCCScrollViewDirectionVertical);
            m_pScrollView->setSwaller(false);
            // CCScrollView hands its content size on to the container, so the container must be
            // set already. The height of worldMap then decides how far the map scrolls.
            if (worldMap)
                m_pScrollView->setContentSize(worldMap->getContentSize());
            myScollerView->addChild(m_pScrollView);
        }
    }

    // On the normal tier the layout carries a marker under anchor 1, which is taken off here and
    // moved to the chapter the player has reached.
    CCNode* marker = nullptr;
    if (m_nTier == kCampaignTierNormal && m_pAnchors[0])
    {
        marker = m_pAnchors[0]->getChildByTag(kMarkerTag);
        if (marker)
        {
            // The parent's reference ends with the removal, hence the retain. Removing without
            // cleanup keeps the marker's running actions for when it is added again.
            marker->retain();
            marker->removeFromParentAndCleanup(false);
        }
    }

    ZR_ChapterManager* manager = ZR_ChapterManager::getInstance();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(zr_campaign::chaptersOf(m_nTier), object)
    {
        ZR_ChapterData* chapter = static_cast<ZR_ChapterData*>(object);
        ZR_NodeDungeonCooinate* node = ZR_NodeDungeonCooinate::create(m_nTier);
        CCNode* anchor = getAnchor(chapter->getPos());
        // A chapter whose position is outside 1 to 19, or whose anchor was not bound, gets no node
        // on the map.
        if (!node || !anchor)
            continue;
        node->setNodeId(chapter->getID());
        node->setLabel(chapter->getName());
        node->setTag(kNodeTag);
        anchor->addChild(node);
        // Added after the chapter node, the marker is drawn above it. The anchor now holds it, so
        // the extra reference goes back, and null stops a second move.
        if (marker && chapter->getID() == manager->getNowChaper())
        {
            anchor->addChild(marker);
            marker->release();
            marker = nullptr;
        }
    }
    // No placed chapter was the current one, so the marker is dropped.
    if (marker)
        marker->release();

    if (m_pScrollView && m_pMap)
    {
        // A scrolled container has a negative y, so 0 or more counts as nothing stored and the top
        // of the map is shown: a view 800 high over a map 2000 high gives y = -1200.
        const float stored = CCUserDefault::sharedUserDefault()->getFloatForKey(scrollKey(), 0.0f);
        if (stored < 0)
            m_pMap->setPosition(CCPoint(0, stored));
        else
            m_pMap->setPosition(CCPoint(
                0, m_pScrollView->getViewSize().height - (worldMap ? worldMap->getContentSize().height : 0)));
        // Attached last, so no scroll callback can store an offset before the map has been placed.
        m_pScrollView->setDelegate(this);
    }
    return true;
}

void ZR_LayerWorldMap::scrollViewDidScroll(CCScrollView* view)
{
    // Nothing is stored while a finger drags the map; the callbacks of the movement after the
    // release do it.
    if (!view || view->isTouchMoved() || !m_pMap)
        return;
    CCUserDefault::sharedUserDefault()->setFloatForKey(scrollKey(), m_pMap->getPositionY());
}

void ZR_LayerWorldMap::scrollViewDidZoom(CCScrollView*) {}

// The normal tier has gate 0 and so no level demand. With a gate of 30, level 29 gets the message
// and level 30 goes through.
void ZR_LayerWorldMap::openTier(int subLayer)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    int gate = 0;
    if (subLayer == kSubLayerAdvance)
        gate = role->getRoleAdvanceLimit();
    else if (subLayer == kSubLayerHard)
        gate = role->getRoleHardLimit();
    if ((int)role->getLevel() < gate)
    {
        char text[128];
        snprintf(text, sizeof(text), "需要等级达到%d才能开启", gate);
        ZR_Message::sharedZR_Message()->showMessage(text);
        return;
    }
    if (ZR_LayerMainCampaign* container = zr_campaign::findAncestor<ZR_LayerMainCampaign>(this))
        container->entersubLayer(subLayer);
}

void ZR_LayerWorldMap::onNormalClick(CCObject*)
{
    openTier(kSubLayerNormal);
}

void ZR_LayerWorldMap::onAdvanceClick(CCObject*)
{
    openTier(kSubLayerAdvance);
}

void ZR_LayerWorldMap::onHardClick(CCObject*)
{
    openTier(kSubLayerHard);
}

bool ZR_LayerWorldMap::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    const char* n = pMemberVariableName;
    // The chain stops at the first bind that succeeds. On the normal tier the name m_pHartBt also
    // fills m_pHardBt.
    if (zr_campaign::bind(n, "chapter1", pNode, chapter1) || zr_campaign::bind(n, "myScollerView", pNode, myScollerView)
        || zr_campaign::bind(n, "worldMap", pNode, worldMap) || zr_campaign::bind(n, "m_pNormalBt", pNode, m_pNormalBt)
        || zr_campaign::bind(n, "m_pAdvanceBt", pNode, m_pAdvanceBt) || zr_campaign::bind(n, "m_pHardBt", pNode, m_pHardBt)
        || (m_nTier == kCampaignTierNormal && zr_campaign::bind(n, "m_pHartBt", pNode, m_pHardBt)))
        return true;
    // Names run from chapter01 to chapter19, entry i taking number i + 1. The zero keeps chapter01
    // apart from the separate member chapter1.
    for (int i = 0; i < kAnchorCount; ++i)
    {
        char name[16];
        snprintf(name, sizeof(name), "chapter%02d", i + 1);
        if (zr_campaign::bind(n, name, pNode, m_pAnchors[i]))
            return true;
    }
    return false;
}

SEL_MenuHandler ZR_LayerWorldMap::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this)
        return nullptr;
    // A tier leaves the click of its own button unresolved and answers for the other two.
    if (m_nTier != kCampaignTierNormal && strcmp(pSelectorName, "onNormalClick") == 0)
        return menu_selector(ZR_LayerWorldMap::onNormalClick);
    if (m_nTier != kCampaignTierAdvance && strcmp(pSelectorName, "onAdvanceClick") == 0)
        return menu_selector(ZR_LayerWorldMap::onAdvanceClick);
    if (m_nTier != kCampaignTierHard && strcmp(pSelectorName, "onHardClick") == 0)
        return menu_selector(ZR_LayerWorldMap::onHardClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWorldMap::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
