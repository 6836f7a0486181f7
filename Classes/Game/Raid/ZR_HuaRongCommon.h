#ifndef __ZR_HUARONGCOMMON_H__
#define __ZR_HUARONGCOMMON_H__

#include <string>

class ZR_EventData2;

namespace zr_huarong {

// The HuaRong record of the raid-event manager; null when the list lacks it.
ZR_EventData2* record();
// The text of the box shown when the trial's time is up.
std::string timeUpText(ZR_EventData2* event);

}  // namespace zr_huarong

#endif
