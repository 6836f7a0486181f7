#ifndef __ZR_LAYERBOXOPENCHOOSE_H__
#define __ZR_LAYERBOXOPENCHOOSE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_NodeItemUnit;
namespace cocos2d { class CCLabelTTF; }

// Counter dialog: how many boxes of one bag stack to open at once (0 to the
// stack's size, at most 200). It keeps the stack's unique id and template id, so
// it opens boxes of the chosen stack whatever becomes of the row that opened it.
class ZR_LayerBoxOpenChoose : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kMaxOpen = 200 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerBoxOpenChoose* create(ZR_NodeItemUnit* cell, int stackSize);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(ZR_NodeItemUnit* cell, int maximum);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCancleOpen(cocos2d::CCObject* sender);
    void onConfirmOpen(cocos2d::CCObject* sender);
    void onDec10(cocos2d::CCObject* sender);
    void onInc10(cocos2d::CCObject* sender);
    void onInc1(cocos2d::CCObject* sender);
    void onDec1(cocos2d::CCObject* sender);

    int getCount() const { return m_nCount; }
    int getMaximum() const { return m_nMaximum; }
    unsigned long long getBoxUID() const { return m_boxUID; }

protected:
    ZR_LayerBoxOpenChoose();
    virtual ~ZR_LayerBoxOpenChoose();

    void add(int step);

    cocos2d::CCLabelTTF* m_pOpenCount;
    cocos2d::CCLabelTTF* m_pOpenText;
    unsigned long long m_boxUID;
    unsigned short m_boxTypeID;
    int m_nMaximum;
    int m_nCount;
};

#endif
