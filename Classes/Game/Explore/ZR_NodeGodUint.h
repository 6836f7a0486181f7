/*
 * Declares a board cell that keeps a position and a dungeon id beside the two nodes that show the
 * dungeon. create builds and fills it in one go, and setGodUintType can fill the same cell again
 * without reading the layout a second time.
 */
#ifndef __ZR_NODEGODUINT_H__
#define __ZR_NODEGODUINT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }

// One god dungeon place of the board: its icon and name; a tap opens its ready screen.
class ZR_NodeGodUint : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when the layout, the dungeon or its icon general is missing.
    static ZR_NodeGodUint* create(unsigned short pos, unsigned short dungeonId);
    bool initWithGerType(unsigned short pos, unsigned short dungeonId);
    // Needs the layout to be loaded already. False means that the layout, the dungeon or its
    // general was not found.
    bool setGodUintType(unsigned short pos, unsigned short dungeonId);

    virtual unsigned short getGerPos() const { return m_GerPos; }
    virtual void setGerPos(unsigned short v) { m_GerPos = v; }
    virtual unsigned short getDungeonID() const { return m_DungeonID; }
    // Changes which dungeon a tap opens but not the icon or name; setGodUintType changes all of
    // them together.
    virtual void setDungeonID(unsigned short v) { m_DungeonID = v; }

    // CCControlEvent is an unsigned int, so this signature fits a CCControl handler.
    void OnChallengeClick(cocos2d::CCObject* sender, unsigned int event);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeGodUint();
    virtual ~ZR_NodeGodUint();

    unsigned short m_GerPos;
    unsigned short m_DungeonID;
    cocos2d::CCSprite* m_pGodIcon;
    cocos2d::CCLabelTTF* m_pGodName;
};

#endif
