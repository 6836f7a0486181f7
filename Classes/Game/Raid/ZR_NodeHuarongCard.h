#ifndef __ZR_NODEHUARONGCARD_H__
#define __ZR_NODEHUARONGCARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "base_nodes/CCNode.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
namespace cocos2d { namespace extension { class CCBAnimationManager; } }

// One of the three face-down cards of the HuaRong pass reward.
class ZR_NodeHuarongCard : public cocos2d::CCNode,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when the layout cannot be read.
    static ZR_NodeHuarongCard* create();
    virtual bool init();
    virtual void onExit();
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Column 0-2.
    virtual int getIndex() { return m_Index; }
    virtual void setIndex(int index) { m_Index = index; }
    // True once the card was tapped or turned.
    virtual bool getIsFront() { return m_IsFront; }
    virtual void setIsFront(bool front) { m_IsFront = front; }
    // Kind of the face: 1 general, 2 item, 3 gold, 4 coin, 5 reputation.
    virtual unsigned short gettype() { return m_type; }
    virtual void settype(unsigned short type) { m_type = type; }
    virtual unsigned short getTypeID() { return m_TypeID; }
    virtual void setTypeID(unsigned short typeID) { m_TypeID = typeID; }
    virtual unsigned short getNum() { return m_Num; }
    virtual void setNum(unsigned short num) { m_Num = num; }
    // True on the face the role receives.
    virtual bool getIsGet() { return m_IsGet; }
    virtual void setIsGet(bool get) { m_IsGet = get; }

    // True once this card's flip has ended.
    bool isTurned() const { return m_bTurned; }

    // Face down: "点击翻开", the back shown.
    void resetBack();
    // Face up with the face's data.
    void resetToReward();
    void onResetGeneralFront();
    void onResetItemFront();
    // Starts the flip to the face.
    void onTurnFronAmination();
    // End of the flip.
    void onAnimationOver();
    void onClickCard(cocos2d::CCObject* sender);

protected:
    ZR_NodeHuarongCard();
    virtual ~ZR_NodeHuarongCard();

    cocos2d::CCSprite* m_pCardIcon;
    cocos2d::CCLabelTTF* m_pConsume;
    cocos2d::CCSprite* m_pQualityFrame;
    cocos2d::CCLabelTTF* m_pReward;
    cocos2d::CCSprite* m_pTaked;
    cocos2d::CCSprite* m_pTypeOrCountry;
    cocos2d::CCNode* m_pFront;
    cocos2d::CCNode* m_pBack;
    bool m_bTurned;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    int m_Index;
    bool m_IsFront;
    unsigned short m_type;
    unsigned short m_TypeID;
    unsigned short m_Num;
    bool m_IsGet;
};

#endif
