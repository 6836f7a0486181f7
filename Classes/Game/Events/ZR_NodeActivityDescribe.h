/*
 * Declares a layer that acts as its own member binder and selector resolver while its layout is
 * read, so a subclass that calls the base init finds the labels ready to fill. The owner passes in
 * finished texts; nothing here counts time or refreshes by itself.
 */
#ifndef __ZR_NODEACTIVITYDESCRIBE_H__
#define __ZR_NODEACTIVITYDESCRIBE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// An activity header whose texts its owner sets (time left, description, detail line).
class ZR_NodeActivityDescribe : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null on failure.
    static ZR_NodeActivityDescribe* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Both resolvers answer null, so no button of the layout calls into this class unless a
    // subclass overrides them.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // A null text empties the label; without the label the call does nothing.
    void setDiscribe(const char* text);
    void setTimeLeft(const char* text);
    // Sets and shows the detail line when the layout has one.
    void setDetail(const char* text);
    cocos2d::CCSize getNodeSize() const;

    // Null before init has bound the layout, and afterwards too if the layout lacks the label.
    cocos2d::CCLabelTTF* getTimeCount() { return m_pTimeCount; }
    cocos2d::CCLabelTTF* getDiscription() { return m_pDiscription; }
    cocos2d::CCLabelTTF* getDetail() { return m_pDetail; }

protected:
    ZR_NodeActivityDescribe();
    virtual ~ZR_NodeActivityDescribe();

    cocos2d::CCNode* size;
    cocos2d::CCLabelTTF* m_pTimeCount;
    cocos2d::CCLabelTTF* m_pDiscription;
    cocos2d::CCLabelTTF* m_pDetail;
};

#endif
