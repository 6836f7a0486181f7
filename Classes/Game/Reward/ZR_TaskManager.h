#ifndef __ZR_TASKMANAGER_H__
#define __ZR_TASKMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The role's tasks.
class ZR_TaskManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_TaskManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Missions done but not claimed.
    virtual int getTaskNum() { return m_TaskNum; }
    virtual void setTaskNum(int count) { m_TaskNum = count; }

    // Request 13601, answered by 13602.
    void cs_task_info();
    // Counts one completion for every unclaimed mission of `type`.
    void addTime(int type);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_TaskManager();
    virtual ~ZR_TaskManager();

private:
    int m_TaskNum;
    static ZR_TaskManager* s_pInstance;
};

#endif
