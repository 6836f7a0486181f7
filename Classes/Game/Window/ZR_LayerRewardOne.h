#ifndef __ZR_LAYERREWARDONE_H__
#define __ZR_LAYERREWARDONE_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The pop-up announcing one reward (an item or a general) with its card, name
// and count, a confirm button and a share button.
class ZR_LayerRewardOne : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    // type 1 item, 2 general; any other type shows no card. Autoreleased; null on failure.
    static ZR_LayerRewardOne* create(unsigned char type, unsigned short typeID, unsigned int num);
    static ZR_LayerRewardOne* createNoShare(unsigned char type, unsigned short typeID, unsigned int num);
    // The general layout and its sound.
    static ZR_LayerRewardOne* createGer(unsigned char type, unsigned short typeID, unsigned int num);

    virtual bool initNoShare(unsigned char type, unsigned short typeID, unsigned int num);
    virtual bool initGer(unsigned char type, unsigned short typeID, unsigned int num);
    virtual bool init(unsigned char type, unsigned short typeID, unsigned int num);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual unsigned char getType() { return m_Type; }
    virtual void setType(unsigned char type) { m_Type = type; }
    virtual unsigned short getTypeID() { return m_TypeID; }
    virtual void setTypeID(unsigned short typeID) { m_TypeID = typeID; }
    virtual unsigned int getNum() { return m_Num; }
    virtual void setNum(unsigned int num) { m_Num = num; }
    // The kind handed to the share window; 0 until an opener sets one.
    virtual unsigned short getShareType() { return m_ShareType; }
    virtual void setShareType(unsigned short shareType) { m_ShareType = shareType; }

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Called on the target, with the target as argument, on confirm and on share;
    // the target is not retained.
    void setTarget(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);

    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onShareClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

protected:
    ZR_LayerRewardOne();
    virtual ~ZR_LayerRewardOne();
    typedef bool (ZR_LayerRewardOne::*InitFunc)(unsigned char, unsigned short, unsigned int);
    // Allocates, runs `initFunc`, autoreleases; null when it fails.
    static ZR_LayerRewardOne* createWith(InitFunc initFunc, unsigned char type, unsigned short typeID,
                                         unsigned int num);
    bool build(unsigned char type, unsigned short typeID, unsigned int num, const char* layout);
    void callTarget();

    unsigned char m_Type;
    unsigned short m_TypeID;
    unsigned int m_Num;
    unsigned short m_ShareType;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFuncO m_pSelector;
    cocos2d::CCNode* m_pCard;
    cocos2d::CCLabelTTF* m_pName;
};

#endif
