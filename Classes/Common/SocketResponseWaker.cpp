/*
 * Schedules a poll that runs once per wake: it pauses itself, then lets the client look for queued
 * responses.
 */
#include "SocketResponseWaker.h"
#include "SocketClient.h"

#include "CCDirector.h"
#include "CCScheduler.h"

NS_CC_EXT_BEGIN

SocketResponseWaker::SocketResponseWaker(SocketClient* client) : m_pClient(client)
{
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(SocketResponseWaker::poll), this, 0, false);
}

SocketResponseWaker::~SocketResponseWaker()
{
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
}

void SocketResponseWaker::poll(float)
{
    // Paused first, so that a wake arriving during pollWakeUp() stays in force instead of being
    // undone.
    CCDirector::sharedDirector()->getScheduler()->pauseTarget(this);
    m_pClient->pollWakeUp();
}

void SocketResponseWaker::wake()
{
    CCDirector::sharedDirector()->getScheduler()->resumeTargetFromAnyThread(this);
}

NS_CC_EXT_END
