#include "ZR_SceneTeamCompare.h"

#include "ZR_DataTeamCompare.h"

USING_NS_CC;

ZR_SceneTeamCompare::ZR_SceneTeamCompare()
    : m_pOther(nullptr)
    , m_pOwn(nullptr)
{
}

ZR_SceneTeamCompare::~ZR_SceneTeamCompare()
{
    CC_SAFE_RELEASE(m_pOther);
    CC_SAFE_RELEASE(m_pOwn);
}

CCScene* ZR_SceneTeamCompare::scene(ZR_DataTeamCompare* other)
{
    return scene(other, nullptr);
}

CCScene* ZR_SceneTeamCompare::scene(ZR_DataTeamCompare* other, ZR_DataTeamCompare* own)
{
    ZR_SceneTeamCompare* scene = new ZR_SceneTeamCompare();
    if (!scene->initWithData(other, own))
    {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool ZR_SceneTeamCompare::initWithData(ZR_DataTeamCompare* other, ZR_DataTeamCompare* own)
{
    if (!other || !CCScene::init())
        return false;
    CC_SAFE_RETAIN(other);
    CC_SAFE_RETAIN(own);
    m_pOther = other;
    m_pOwn = own;
    return true;
}
