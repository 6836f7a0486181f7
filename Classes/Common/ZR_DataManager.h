#ifndef __ZR_DATAMANAGER_H__
#define __ZR_DATAMANAGER_H__

#include <map>
#include <string>

#include "cocoa/CCObject.h"
#include "ZR_WindowEvents.h"

// Base of the data managers that offer events to named windows.
class ZR_DataManager : public cocos2d::CCObject
{
public:
    ZR_DataManager();
    virtual ~ZR_DataManager();

    // Clears the handled flag, then offers the event to each window in name
    // order until one sets the flag.
    void callUi(unsigned int event, cocos2d::CCObject* data);

    // Windows the events go to, by name; not owned.
    std::map<std::string, ZR_WindowEvents*> m_windows;
    // Set by a window to stop callUi offering the event further.
    bool m_handled;
};

#endif
