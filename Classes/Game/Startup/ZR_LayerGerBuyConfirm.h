#ifndef __ZR_LAYERGERBUYCONFIRM_H__
#define __ZR_LAYERGERBUYCONFIRM_H__

#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_SceneInitGer;

// The pop-up that shows one offered first general and asks to confirm it
// ("ccbfiles/gui_chooseger_unit01.ccbi" .. "04" for options 1-4).
class ZR_LayerGerBuyConfirm : public ZR_LayerWindow,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    // `option` 1-4; `window` opened it and holds it as a child (not retained).
    static ZR_LayerGerBuyConfirm* create(int option, ZR_SceneInitGer* window);
    virtual bool init(int option, ZR_SceneInitGer* window);

    void onGerBuyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onGerBuyCancle(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    int getOption() const { return m_nOption; }

protected:
    ZR_LayerGerBuyConfirm();

    int m_nOption;
    ZR_SceneInitGer* m_pWindow;
};

#endif
