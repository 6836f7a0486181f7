#include "ZR_NodeGerList.h"

USING_NS_CC;

ZR_NodeGerList::ZR_NodeGerList()
    : m_layerType(0)
    , m_pos(0)
    , m_type(0)
{
}

ZR_NodeGerList::~ZR_NodeGerList()
{
}

ZR_NodeGerList* ZR_NodeGerList::create(int layerType, int pos, int type)
{
    ZR_NodeGerList* window = new ZR_NodeGerList();
    if (window->init(layerType, pos, type))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_NodeGerList::init(int layerType, int pos, int type)
{
    if (!CCLayer::init())
        return false;
    m_layerType = layerType;
    m_pos = pos;
    m_type = type;
    return true;
}
