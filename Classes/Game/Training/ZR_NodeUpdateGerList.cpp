#include "ZR_NodeUpdateGerList.h"

#include "cocoa/CCArray.h"

USING_NS_CC;

ZR_NodeUpdateGerList::ZR_NodeUpdateGerList()
    : m_pSoldList(CCArray::create())
{
    m_pSoldList->retain();
}

ZR_NodeUpdateGerList::~ZR_NodeUpdateGerList()
{
    CC_SAFE_RELEASE(m_pSoldList);
}

ZR_NodeUpdateGerList* ZR_NodeUpdateGerList::create()
{
    ZR_NodeUpdateGerList* window = new ZR_NodeUpdateGerList();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_NodeUpdateGerList::init()
{
    return CCLayer::init();
}
