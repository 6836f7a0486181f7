#ifndef __ZR_WINDOW_EVENTS_H__
#define __ZR_WINDOW_EVENTS_H__

// A receiver of the events a data manager offers to its named windows
// (ZR_DataManager::callUi). The game's windows (ZR_LayerWindowEx) are ones.

#include "cocoa/CCObject.h"

class ZR_WindowEvents {
public:
    virtual ~ZR_WindowEvents() {}
    // The event `id` with its data (may be null).
    virtual void onMessage(unsigned int id, cocos2d::CCObject* data) = 0;
};

#endif
