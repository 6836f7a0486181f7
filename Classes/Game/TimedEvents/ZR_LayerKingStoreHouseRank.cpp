/*
 * Builds the ranking window from a layout and from data the event manager already holds; it sends
 * no request itself. Reading the layout calls back into onAssignCCBMemberVariable and the two
 * selector resolvers, so the scroll holder and the own-rank node are known only after readLayout
 * returns. init then puts the row list into a scroll view inside the holder and the role's own row
 * into its node. Either part is left out when its node or its data is absent, and the window still
 * opens.
 */
#include "ZR_LayerKingStoreHouseRank.h"

#include <cstring>

#include "GUI/CCScrollView/CCScrollView.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"

#include "ZR_KingTreasuresEventManager.h"
#include "ZR_LayerKingHouseRankList.h"
#include "ZR_NodeKingHouseRankUint.h"

USING_NS_CC;
USING_NS_CC_EXT;

const char* const ZR_LayerKingStoreHouseRank::kLayout = "ccbfiles/gui_main_Kingstorehouse.ccbi";

ZR_LayerKingStoreHouseRank::ZR_LayerKingStoreHouseRank()
    : m_pScoller(nullptr), m_pSelfRankNode(nullptr), m_pList(nullptr)
{
}

ZR_LayerKingStoreHouseRank::~ZR_LayerKingStoreHouseRank()
{
    // Only the two layout nodes are owned references. m_pList is not released here, because the
    // scroll view holds the list as its container.
    CC_SAFE_RELEASE(m_pScoller);
    CC_SAFE_RELEASE(m_pSelfRankNode);
}

ZR_LayerKingStoreHouseRank* ZR_LayerKingStoreHouseRank::create()
{
    ZR_LayerKingStoreHouseRank* window = new ZR_LayerKingStoreHouseRank();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // The object has not been autoreleased at this point, so a failed init must delete it
    // directly.
    delete window;
    return nullptr;
}

bool ZR_LayerKingStoreHouseRank::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // Lower priorities are asked first in cocos2d-x: the layout's controls go one step ahead
        // of ordinary menus, and the scroll view below goes one step ahead of them.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    // Without a holder no list is built; an empty ranking also gives null, and m_pList then stays
    // null.
    ZR_LayerKingHouseRankList* list = m_pScoller ? ZR_LayerKingHouseRankList::create() : nullptr;
    if (list)
    {
        const CCSize view = m_pScoller->getContentSize();
        if (CCScrollView* scroll = CCScrollView::create(view, nullptr))
        {
            scroll->setDirection(kCCScrollViewDirectionVertical);
            scroll->setContainer(list);
            scroll->setTouchPriority(kCCMenuHandlerPriority - 2);
            m_pScoller->addChild(scroll);
            // The container's origin is its bottom left, so this offset brings the first row to
            // the top of the view. With a view 400 high and a list 1000 high, y is -600.
            list->setPosition(CCPoint(0, view.height - list->getContentSize().height));
            m_pList = list;
        }
    }
    // A local record, so the pointer handed to the row is valid only until init returns.
    p_treaHouse_ranker self;
    ZR_KingTreasuresEventManager::getInstance()->querySelfRankInfo(self);
    if (m_pSelfRankNode)
        if (ZR_NodeKingHouseRankUint* row = ZR_NodeKingHouseRankUint::create(&self))
            m_pSelfRankNode->addChild(row);
    onResetWnd();
    return true;
}

bool ZR_LayerKingStoreHouseRank::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The chain stops at the first name that matches; names unknown here go on to the base class.
    return zr_window::bind(name, "m_pScoller", pNode, m_pScoller) ||
           zr_window::bind(name, "selfranknode", pNode, m_pSelfRankNode) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

void ZR_LayerKingStoreHouseRank::onCloseClick(CCObject*)
{
    removeFromParentAndCleanup(true);
}

SEL_MenuHandler ZR_LayerKingStoreHouseRank::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget == this && name && std::strcmp(name, "onCloseClick") == 0)
        return menu_selector(ZR_LayerKingStoreHouseRank::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerKingStoreHouseRank::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
