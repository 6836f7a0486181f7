/*
 * Sets up a scene in two steps: the constructor fixes the anchoring, then init() takes the window
 * size once, so later size changes are not followed here.
 */
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "CCDirector.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

CCScene::CCScene()
{
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(ccp(0.5f, 0.5f));
}

CCScene::~CCScene()
{
}

bool CCScene::init()
{
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

CCScene* CCScene::create()
{
    CCScene* pRet = new CCScene();
    if (pRet && pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

NS_CC_END
