#ifndef __ZR_NODEADVENTUREDETAIL_H__
#define __ZR_NODEADVENTUREDETAIL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension { class CCBAnimationManager; class CCControlButton; }
}
class SerBuffer;
class ZR_ExplorerData;

// The encounter an explore step has just found: its card, name, description
// and stars; go to it, close, or give it up.
class ZR_NodeAdventureDetail : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    // Presents the newest active encounter; autoreleased.
    static ZR_NodeAdventureDetail* create();
    // Presents `encounter` (null: the layout as laid out).
    static ZR_NodeAdventureDetail* create(ZR_ExplorerData* encounter);
    virtual bool init(ZR_ExplorerData* encounter);

    CC_SYNTHESIZE(int, m_PreLevel, PreLevel);
    CC_SYNTHESIZE(int, m_PreDis, PreDis);
    CC_SYNTHESIZE(int, m_PreEnergy, PreEnergy);

    // The presented encounter while it is active, else null.
    ZR_ExplorerData* getExplorerData();
    // Pushes the encounter's dungeon list over this node; false without an encounter.
    bool openDungeonList();

    void cs_explore_dungeon_list(unsigned short id);
    void cs_explore_giveup_encounter(unsigned short id);
    void sc_explore_giveup_encounter(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void animationOver();
    virtual void onExit();

    void onChapterClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onOKClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onGiveUpCilck(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    cocos2d::CCSprite* getStar(int number) { return number >= 1 && number <= 5 ? m_pStars[number - 1] : nullptr; }
    cocos2d::extension::CCControlButton* getGoButton() { return m_pNodeGoing; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeAdventureDetail();
    virtual ~ZR_NodeAdventureDetail();

private:
    void closeSoon();
    void closeNow();

    cocos2d::CCSprite* m_pChapterCard;
    cocos2d::CCSprite* m_pStars[5];
    cocos2d::CCLabelTTF* m_pChapterName;
    cocos2d::CCLabelTTF* m_pDescribe;
    cocos2d::extension::CCControlButton* m_pNodeGoing;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    // The encounter presented and the ones the requests in flight name.
    unsigned short m_nEncounterId;
    unsigned short m_nListId;
    unsigned short m_nGiveUpId;
};

#endif
