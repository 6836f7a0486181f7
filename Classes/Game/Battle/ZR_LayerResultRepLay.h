/*
 * Declares a window that is its own layout owner: it offers the layout reader its members and its
 * button handlers by name. create() gives back an autoreleased window or null, and the scene
 * passed in is used only during init(), not stored. The replay handler finds it again as the
 * window's parent, so the window must be a direct child of the scene for the replay to start.
 */
#ifndef __ZR_LAYERRESULTREPLAY_H__
#define __ZR_LAYERRESULTREPLAY_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class ZR_SceneGame;

// The window that ends the replay of a stored fight: both names, a success or
// failure mark, replay once more and back.
class ZR_LayerResultRepLay : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerResultRepLay* create(ZR_SceneGame* scene);

    virtual bool init(ZR_SceneGame* scene);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    void onReplayClicked(cocos2d::CCObject* pSender, unsigned int event);
    void onBackClicked(cocos2d::CCObject* pSender, unsigned int event);

    bool isLeaving() const { return m_bLeaving; }
    bool showsSuccess() const;

protected:
    ZR_LayerResultRepLay();
    virtual ~ZR_LayerResultRepLay();

    // These six stay null when the layout does not supply them, so they are checked before use.
    cocos2d::CCLabelTTF* enemy_role_name;
    cocos2d::CCLabelTTF* my_role_name;
    cocos2d::CCNode* enemy_pos;
    cocos2d::CCNode* my_pos;
    cocos2d::CCNode* m_pNodeSuccess;
    cocos2d::CCNode* m_pNodeFailed;
    // Set by the back button alone; replay leaves it as it is.
    bool m_bLeaving;
};

#endif
