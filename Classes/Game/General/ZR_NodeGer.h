#ifndef __ZR_NODEGER_H__
#define __ZR_NODEGER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d { class CCSprite; class CCMenu; }

// The small icon of a general type: face, level, rank suffix, quality frame and badge.
class ZR_NodeGer : public cocos2d::CCNode,
                   public cocos2d::extension::CCBMemberVariableAssigner,
                   public cocos2d::extension::CCBSelectorResolver
{
public:
    // Icon of a type at a level and quality, autoreleased; null when it cannot be built.
    static ZR_NodeGer* create(unsigned short typeID, short level, short quality);
    // Icon of an owned general by its unique id, autoreleased.
    static ZR_NodeGer* create(unsigned long long gerID);

    virtual bool init(unsigned short typeID, short level, short quality);
    // Fills the icon from the owned general of the stored id; a general that is
    // gone leaves an empty icon.
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Fills the icon again without reading the layout.
    void onRestData(unsigned short typeID, short level, short quality);
    void setMenuTouch(bool enabled);
    // The badge's size: the size the icon occupies.
    cocos2d::CCSize getSize();
    void onIconClick(cocos2d::CCObject* sender);

protected:
    ZR_NodeGer();
    virtual ~ZR_NodeGer();

    unsigned long long m_GerID;
    cocos2d::CCSprite* sprite_face;
    cocos2d::CCSprite* sprite_quality;
    cocos2d::CCSprite* sprite_elite;
    cocos2d::CCNode* text_level;
    cocos2d::CCNode* text_rank;
    cocos2d::CCMenu* m_pmenu;
    cocos2d::CCSprite* m_pElite;
};

#endif
