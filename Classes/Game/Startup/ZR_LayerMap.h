#ifndef __ZR_LAYERMAP_H__
#define __ZR_LAYERMAP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

// The static background of the main hub ("ccbfiles/gui_main_map.ccbi"); it binds
// nothing and has no behaviour of its own.
class ZR_LayerMap : public cocos2d::CCLayer,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when the layer cannot initialise.
    static ZR_LayerMap* create();

    virtual bool init();
    // Resolve nothing and take no member.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
};

#endif
