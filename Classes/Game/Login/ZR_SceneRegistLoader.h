#ifndef __ZR_SCENE_REGIST_LOADER_H__
#define __ZR_SCENE_REGIST_LOADER_H__

#include "CCBReader/CCLayerLoader.h"
#include "Game/Login/ZR_SceneRegist.h"

// Makes a register window (register mode) for a layout node of the class
// "ZR_SceneRegist".
class ZR_SceneRegistLoader : public cocos2d::extension::CCLayerLoader
{
public:
    virtual ~ZR_SceneRegistLoader() {}
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(ZR_SceneRegistLoader, loader);

protected:
    virtual ZR_SceneRegist* createCCNode(cocos2d::CCNode* pParent, cocos2d::extension::CCBReader* pCCBReader)
    {
        return ZR_SceneRegist::create();
    }
};

#endif
