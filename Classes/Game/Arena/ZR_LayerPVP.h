#ifndef __ZR_LAYERPVP_H__
#define __ZR_LAYERPVP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// The PvP hub: its own frame, with the page of a PvP feature as its child
// window (23 arena, 24 treasure robbing, 25 king, 26 emperor, 27 one-on-one
// tournament, 28 mining, 29 world-war sign-up, 30 world war).
class ZR_LayerPVP : public ZR_LayerWindow,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kFirstType = 23, kLastType = 30 };

    // The hub showing the page of `type`; also for a type without a page.
    // Null only when the layer itself cannot be made.
    static ZR_LayerPVP* create(int type, bool firstIn);

    virtual bool init(int type, bool firstIn);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual int getLayerPVPType() const { return m_nLayerPVPType; }
    virtual void setLayerPVPType(int type) { m_nLayerPVPType = type; }
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Opens the page of `type` as the hub's child window, in place of the
    // page shown; a type outside 23 to 30 does nothing.
    void enterLayer(int type, bool firstIn);

protected:
    ZR_LayerPVP();

private:
    int m_nLayerPVPType;
};

#endif
