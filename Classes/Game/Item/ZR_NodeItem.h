#ifndef __ZR_NODEITEM_H__
#define __ZR_NODEITEM_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d { class CCSprite; }

// The small square icon of an item template: picture, tinted quality frame, fragment mark.
class ZR_NodeItem : public cocos2d::CCLayer,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver
{
public:
    // Icon of an item template, autoreleased; null when it cannot be built.
    static ZR_NodeItem* create(unsigned short typeID);

    virtual unsigned long long getItemId() { return m_ItemId; }
    virtual void setItemId(unsigned long long id) { m_ItemId = id; }
    // The template id of a template icon.
    virtual unsigned short getItemType() { return m_ItemType; }
    virtual void setItemType(unsigned short type) { m_ItemType = type; }
    virtual bool init(unsigned short typeID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // The frame's colour, for tinting a name in the item's quality.
    cocos2d::ccColor3B getNodeColor();
    // Writes the number into the count label (its visibility unchanged).
    void setNum(int number);

protected:
    ZR_NodeItem();
    virtual ~ZR_NodeItem();
    bool readLayout();

    cocos2d::CCSprite* ItemIcon;
    cocos2d::CCNode* ItemLevel;
    cocos2d::CCNode* ItemNum;
    cocos2d::CCNode* ItemRank;
    cocos2d::CCSprite* IconFrame;
    cocos2d::CCNode* piece;
    unsigned long long m_ItemId;
    unsigned short m_ItemType;
};

#endif
