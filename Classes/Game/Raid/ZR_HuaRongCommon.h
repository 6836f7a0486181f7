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
// A modal holder of a panel's layout: a screen-sized touch guard beneath it, the layout's
// own buttons and menus ahead of the guard. Null when `layout` is null.
cocos2d::CCNode* modalPanel(cocos2d::CCNode* layout);

}  // namespace zr_huarong

#endif
