#ifndef __ZR_HUARONGCOMMON_H__
#define __ZR_HUARONGCOMMON_H__

#include <string>

class ZR_EventData2;
namespace cocos2d { class CCNode; }

namespace zr_huarong {

// The HuaRong record of the raid-event manager; null when the list lacks it.
ZR_EventData2* record();
// The text of the box shown when the trial's time is up.
std::string timeUpText(ZR_EventData2* event);
// A window holding a panel's layout, the layout's own buttons and menus raised:
// its dim shows it over the screen beneath (ZR_Modal.h). Null when `layout` is null.
cocos2d::CCNode* panelWindow(cocos2d::CCNode* layout);

}  // namespace zr_huarong

#endif
