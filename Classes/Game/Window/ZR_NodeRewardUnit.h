#ifndef __ZR_NODEREWARDUNIT_H__
#define __ZR_NODEREWARDUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "base_nodes/CCNode.h"

namespace cocos2d { class CCSprite; class CCLabelTTF; }

// One reward icon (an item on its quality frame, or a general) with its name and count.
class ZR_NodeRewardUnit : public cocos2d::CCNode, public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    // Autoreleased; null on failure.
    static ZR_NodeRewardUnit* create();

    virtual bool init();
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // type 1 item, 2 general; any other type shows an empty name.
    void setInfo(unsigned char type, unsigned short valueID, unsigned int number);

protected:
    ZR_NodeRewardUnit();
    virtual ~ZR_NodeRewardUnit();

    cocos2d::CCNode* cellSize;
    cocos2d::CCSprite* ItemIcon;
    cocos2d::CCNode* piece;
    cocos2d::CCSprite* IconFrame;
    cocos2d::CCLabelTTF* ItemLevel;
    cocos2d::CCLabelTTF* ItemNum;
    cocos2d::CCLabelTTF* ItemRank;
    cocos2d::CCNode* moreinfo;
    cocos2d::CCSprite* time;
    cocos2d::CCLabelTTF* m_pItemName;
};

#endif
