/*
 * Helpers for the HuaRong screens: one fetches the trial's record from the event manager, one
 * builds the time-up text, and one wraps a loaded layout in a window.
 */
#include "ZR_HuaRongCommon.h"

#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_Format.h"
#include "base_nodes/CCNode.h"
#include "menu_nodes/CCMenu.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

namespace zr_huarong {

ZR_EventData2* record()
{
    CCArray* events = ZR_EventManager::getInstence()->getEvenlist();
    if (!events || events->count() <= (unsigned int)kRaidEventHuaRong)
        return nullptr;
    return dynamic_cast<ZR_EventData2*>(events->objectAtIndex(kRaidEventHuaRong));
}

std::string timeUpText(ZR_EventData2* event)
{
    if (!event)
        return std::string();
    // One less than the current stage number: at stage 5 this gives 4.
    const int passed = (int)event->getCurDungeonNum() - 1;
    if (event->getBestScore() > 0)
        return ZR_Format::fill("主公，华容道的闯关时间到了：%d \n本次通过的关数为：%d\n当前的最好成绩排名为：%d \r\n "
                               "<最好成绩相同者，先达成的排名靠前>\n",
                               {passed, (int)event->getBestScore(), (int)event->getRank()});
    return ZR_Format::fill("主公，华容道的闯关时间到了：%d \n本次通过的关数为：%d\n当前的最好成绩排名为：未上榜 \r\n "
                           "<最好成绩相同者，先达成的排名靠前>\n",
                           {passed, (int)event->getBestScore()});
}

cocos2d::CCNode* panelWindow(cocos2d::CCNode* layout)
{
    if (!layout)
        return nullptr;
    ZR_LayerWindow* window = new ZR_LayerWindow();
    window->init();
    // The caller gets an autoreleased window and must add it to a parent soon, or it is freed.
    window->autorelease();
    // cocos2d-x serves lower priority numbers first, so these buttons get touches ahead of menus
    // at the default priority.
    ZR_RaiseControls(layout, cocos2d::kCCMenuHandlerPriority - 1);
    window->addChild(layout);
    return window;
}

}  // namespace zr_huarong
