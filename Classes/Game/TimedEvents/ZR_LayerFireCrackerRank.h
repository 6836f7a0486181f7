#ifndef __ZR_LAYERFIRECRACKERRANK_H__
#define __ZR_LAYERFIRECRACKERRANK_H__

#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_CCBUIMemAutoBinding.h"

class ZR_LayerFireCrackerRankList;

// The firecracker ranking as the last rank reply left it, in a vertical scroll view
// in layout member 1, first row at the top.
class ZR_LayerFireCrackerRank : public ZR_CCBUIMemAutoBinding, public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerFireCrackerRank* create();

    virtual bool init();
    virtual void onResetWnd() {}
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);

    // The list shown, or null for an empty ranking.
    ZR_LayerFireCrackerRankList* getList() { return m_pList; }

protected:
    ZR_LayerFireCrackerRank() : m_pList(nullptr) {}
    virtual ~ZR_LayerFireCrackerRank() {}

private:
    ZR_LayerFireCrackerRankList* m_pList;
};

#endif
