#ifndef __ZR_NODEDUNGEONCOOINATE_H__
#define __ZR_NODEDUNGEONCOOINATE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d { class CCSprite; class CCLabelTTF; namespace extension { class CCBAnimationManager; } }

// The marker of one chapter on a tier's world map (kinds 0, 12 and 13): its
// name, progress and stars; a tap asks for the chapter's state and puts the
// tier's dungeon list in the campaign container.
class ZR_NodeDungeonCooinate : public cocos2d::CCNode,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when init fails.
    static ZR_NodeDungeonCooinate* create(int chapterType);
    virtual bool init();

    // Binds the node to a chapter of its tier and draws its state.
    void setNodeId(int id);
    void setLabel(const char* text);

    void onGetChapterClick(cocos2d::CCObject* sender);
    void onClickActive(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    int getNodeId() const { return m_nNodeId; }
    int getChapterType() const { return m_nChapterType; }
    bool isUnlocked() const { return m_bUnlocked; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    explicit ZR_NodeDungeonCooinate(int chapterType);
    virtual ~ZR_NodeDungeonCooinate();

private:
    void openList();

    cocos2d::CCLabelTTF* m_pName;
    cocos2d::CCSprite* m_pPicture;
    cocos2d::CCLabelTTF* m_pCloseTime;
    int m_nNodeId;
    bool m_bUnlocked;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    int m_nChapterType;
    cocos2d::CCSprite* m_pStars[5];
    cocos2d::CCNode* m_pSize;
    cocos2d::CCNode* m_pNodeBattleWarn;
};

#endif
