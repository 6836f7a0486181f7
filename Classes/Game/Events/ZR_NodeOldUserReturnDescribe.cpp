/*
 * Shows the offers' description and a countdown refreshed each second. The owner has to set the
 * end time after create and before the first tick, because a tick that finds the end passed stops
 * the timer and setEndTime does not restart it.
 */
#include "ZR_NodeOldUserReturnDescribe.h"

#include "label_nodes/CCLabelTTF.h"

#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_TextMgr.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeOldUserReturnDescribe* ZR_NodeOldUserReturnDescribe::create()
{
    ZR_NodeOldUserReturnDescribe* node = new ZR_NodeOldUserReturnDescribe();
    if (node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ZR_NodeOldUserReturnDescribe::init()
{
    // The base init binds the labels, so it must run before the font size and text are set.
    if (!ZR_NodeActivityDescribe::init())
        return false;
    if (m_pDiscription)
        m_pDiscription->setFontSize(10);
    setDiscribe(ZR_TextMgr::getText("80000051").c_str());
    schedule(schedule_selector(ZR_NodeOldUserReturnDescribe::TimeTick), 1.0f);
    return true;
}

void ZR_NodeOldUserReturnDescribe::TimeTick(float)
{
    long long left = (long long)m_EndTime - (long long)SocketClient::getInstance()->getServerTime();
    if (left < 0)
    {
        left = 0;
        unschedule(schedule_selector(ZR_NodeOldUserReturnDescribe::TimeTick));
    }
    // With 93784 seconds left the text is filled with 1 day, 2 hours, 3 minutes and 4 seconds.
    const std::string text = ZR_Format::fill(ZR_TextMgr::getText("80000052"),
                                             {left / 86400, (left % 86400) / 3600, (left % 3600) / 60, left % 60});
    setTimeLeft(text.c_str());
}
