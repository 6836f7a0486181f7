#ifndef __ZR_NODETREASUREUINT_H__
#define __ZR_NODETREASUREUINT_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

struct sComposeInformation;
namespace cocos2d { class CCLabelTTF; class CCSprite; }

// One recipe of the compose show window: the treasure it yields, how many of
// its five fragment kinds the role holds, and "合成" or "夺宝".
class ZR_NodeTreasureUint : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when the layout cannot be read.
    static ZR_NodeTreasureUint* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool getIsCollectedComplate() const { return m_bIsCollectedComplate; }
    virtual void setIsCollectedComplate(bool complete) { m_bIsCollectedComplate = complete; }

    // False, with nothing changed, when no recipe has the id.
    bool setComposeID(unsigned short composeId);
    unsigned short getComposeID() const { return m_composeID; }
    bool setComposeInfo(sComposeInformation* info);
    // Icon, name and up to four attributes of the item; false when it has no template.
    bool setComposeGeneratItemById(unsigned int itemId);

    // Selects this slot in the compose show window that holds it.
    void onUniteClick(cocos2d::CCObject* sender);

    // The attribute text of an item template: up to four entries, each followed by a blank.
    static std::string attributeText(unsigned int itemId);

protected:
    ZR_NodeTreasureUint();
    virtual ~ZR_NodeTreasureUint();

    unsigned short m_composeID;
    cocos2d::CCSprite* m_pTreasureFrame;
    cocos2d::CCLabelTTF* m_pTreasureName;
    cocos2d::CCLabelTTF* m_pComplateProgress;
    cocos2d::CCLabelTTF* m_pStatusText;
    cocos2d::CCLabelTTF* m_pTreasureAtt;
    bool m_bIsCollectedComplate;
};

#endif
