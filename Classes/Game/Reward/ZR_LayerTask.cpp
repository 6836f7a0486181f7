#include "ZR_LayerTask.h"

USING_NS_CC;

ZR_LayerTask::ZR_LayerTask()
{
}

ZR_LayerTask::~ZR_LayerTask()
{
}

ZR_LayerTask* ZR_LayerTask::create()
{
    ZR_LayerTask* window = new ZR_LayerTask();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerTask::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
