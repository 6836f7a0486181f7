/*
 * Shows a window with a scrolling list taken from the firecracker ranking. The layout is read
 * first, because reading it binds the member that serves as the scroll area. The list is then
 * created, made the scroll view's container and shifted so that its first row is visible. A close
 * click removes the window from its parent.
 */
#include "ZR_LayerFireCrackerRank.h"

#include <cstring>

#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/TimedEvents/ZR_LayerKingHouseRankList.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/TimedEvents/ZR_TimedModal.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerFireCrackerRank* ZR_LayerFireCrackerRank::create()
{
    ZR_LayerFireCrackerRank* window = new ZR_LayerFireCrackerRank();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerFireCrackerRank::init()
{
    if (!ZR_CCBUIMemAutoBinding::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_fire_rank.ccbi", this);
    zr_timed::raiseControls(root);
    if (root)
        addChild(root);
    CCNode* area = getItem(1);
    ZR_LayerFireCrackerRankList* list = area ? ZR_LayerFireCrackerRankList::create() : nullptr;
    // The list's create gives null when the ranking has no rows, so an empty ranking still opens
    // the window, with m_pList left null.
    if (!list)
        return true;
    const CCSize view = area->getContentSize();
    CCScrollView* scroll = CCScrollView::create(view, nullptr);
    if (!scroll)
        return true;
    scroll->setDirection(kCCScrollViewDirectionVertical);
    zr_timed::raiseList(scroll);
    scroll->setContainer(list);
    itemAddChild(1, scroll);
    // The container's origin is its lower left corner, so this lines up the top edges: a view 400
    // high and a list 600 high give y = -200.
    list->setPosition(CCPoint(0, view.height - list->getContentSize().height));
    m_pList = list;
    return true;
}

void ZR_LayerFireCrackerRank::onCloseClick(CCObject*)
{
    removeFromParentAndCleanup(true);
}

SEL_MenuHandler ZR_LayerFireCrackerRank::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget == this && name && strcmp(name, "onCloseClick") == 0)
        return menu_selector(ZR_LayerFireCrackerRank::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerFireCrackerRank::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
