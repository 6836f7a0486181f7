#ifndef __ZR_NODEDUNGEONCOOINATE_H__
#define __ZR_NODEDUNGEONCOOINATE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d {
class CCSprite;
class CCLabelTTF;
namespace extension { class CCBAnimationManager; class CCScale9Sprite; }
}
class SerBuffer;
class ZR_LayerWindow;

// The marker of one chapter on a tier's world map (kinds 0, 12 and 13): its
// name, progress and stars; a tap asks for the chapter's state and puts the
// tier's dungeon list in the campaign container. On the adventure map it marks
// an active encounter (kind 1) with its rating and closing countdown, a slot
// to buy (8) or an empty slot (9).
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
    // A picture of "pic_chapter_1.plist"; false when there is none of that name.
    bool setFrame(const char* name);
    // Starts the encounter's countdown to `time` (server seconds).
    void setCloseTime(int time);
    void tikcCloseTime(float dt);
    cocos2d::extension::CCScale9Sprite* getSpriteBox() { return m_pSpriteBox; }

    // Requests 10504 and 10514 (the encounter's id).
    void cs_explore_dungeon_list(unsigned short id);
    void cs_explore_collect(short id);
    void sc_explore_collect(SerBuffer* buffer);
    void sc_explore_free(SerBuffer* buffer);
    // The slot purchase confirmed.
    void onBuySlot(cocos2d::CCObject* sender);
    int getTimeTarget() const { return m_nTimeTarget; }
    cocos2d::CCLabelTTF* getCloseLabel() { return m_pCloseTime; }
    cocos2d::CCLabelTTF* getEndLabel() { return m_pCloseTime1; }
    cocos2d::CCSprite* getCloseBar() { return m_pTimeBar; }
    cocos2d::CCNode* getCloseTimeNode() { return m_pNodeCloseTime; }
    cocos2d::CCNode* getEndTimeNode() { return m_pNodeEndTime; }
    cocos2d::CCSprite* getStar(int i) { return i >= 0 && i < 5 ? m_pStars[i] : nullptr; }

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
    void openEncounterList();
    // Puts `window` in place of the campaign container's current page.
    void openInPlace(ZR_LayerWindow* window);
    void markAdventureDirty();
    void showTime(int r, bool closeNode);
    // Registers for the reply `id` of a request of the map's own (the encounter's dungeon
    // list, a collect, a slot): the marker stays alive until the reply, even when a redraw
    // of the map takes it off the map meanwhile.
    void awaitReply(unsigned short id);
    // The reply `id` has come: the registration goes, and with the last one the hold.
    void replyCame(unsigned short id);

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
    cocos2d::CCSprite* m_pTimeBar;
    cocos2d::CCSprite* m_pTimeBar1;
    cocos2d::CCLabelTTF* m_pCloseTime1;
    int m_nTimeTarget;
    cocos2d::CCNode* m_pNodeEndTime;
    cocos2d::CCNode* m_pNodeCloseTime;
    cocos2d::extension::CCScale9Sprite* m_pSpriteBox;
    // Bits of the map replies awaited (awaitReply); the marker holds itself while any is.
    unsigned int m_nAwaited;
};

#endif
