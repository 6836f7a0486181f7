#ifndef __ZR_LAYERGODREADY_H__
#define __ZR_LAYERGODREADY_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "ZR_GodDataManager.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCSprite; }
class SerBuffer;

// The god challenge's ready screen for one dungeon: its icon, name and drops,
// the costs of one and of ten challenges, and the lineup's heads with the
// challenger marked. Starts one fight in the battle scene or ten on the server.
class ZR_LayerGodReady : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kHeads = 6 };

    // Autoreleased; null when the layout, the dungeon or its icon general is missing.
    static ZR_LayerGodReady* create(unsigned short dungeonId);
    bool initWithDungeonId(unsigned short dungeonId);
    bool onInitializedCCbi();
    bool InitGerFormation();
    // Refreshes the pre-fight snapshot and the cost labels from the role data.
    void updateRoleInfo();
    // Sets or clears the mark of the head at a lineup index; false without a head there.
    bool setSelectStatus(unsigned short index, bool selected);

    void cs_challengeGod_select_ger(unsigned char pos);
    void cs_challengegod_info();
    void onChallengeOnceClicked(cocos2d::CCObject* sender);
    void onChallengeTenthClicked(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void showErrorMessage(unsigned short id, unsigned char result);

    virtual unsigned short getLastPos() const { return m_LastPos; }
    virtual void setLastPos(unsigned short v) { m_LastPos = v; }
    virtual unsigned short getSelectPos() const { return m_SelectPos; }
    virtual void setSelectPos(unsigned short v) { m_SelectPos = v; }
    virtual unsigned short getDungeonID() const { return m_DungeonID; }
    virtual void setDungeonID(unsigned short v) { m_DungeonID = v; }
    const ZR_GodSnapshot& getSnapshot() const { return m_snapshot; }

    cocos2d::CCLabelTTF* getFreeOrPayTip() const { return m_pFreeOrPayTip; }
    cocos2d::CCLabelTTF* getPayPriceForTenTimesTip() const { return m_pPayPriceForTenTimesTip; }
    cocos2d::CCMenuItemImage* getChallengeTenMenu() const { return m_pChallengeTenMenu; }
    cocos2d::CCLabelTTF* getGodName() const { return m_pGodName; }
    cocos2d::CCLabelTTF* getDropItem1() const { return m_pDropItem1; }
    cocos2d::CCLabelTTF* getDropItem2() const { return m_pDropItem2; }
    cocos2d::CCNode* getHolder(int index) const { return index >= 0 && index < kHeads ? m_pNodeGer[index] : nullptr; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_LayerGodReady();
    virtual ~ZR_LayerGodReady();

    void sc_challenge_once(SerBuffer* buffer);
    void sc_challengegod_select_ger(SerBuffer* buffer);
    void sc_challenge_ten_times(SerBuffer* buffer);
    void sc_challengegod_info();
    void listen(unsigned short id);
    void unlisten(unsigned short id);

    unsigned short m_LastPos;
    unsigned short m_SelectPos;
    unsigned short m_DungeonID;
    ZR_GodSnapshot m_snapshot;

    cocos2d::CCNode* m_pNodeGer[kHeads];
    cocos2d::CCSprite* m_pGodFaceIcon;
    cocos2d::CCLabelTTF* m_pGodName;
    cocos2d::CCLabelTTF* m_pDropItem1;
    cocos2d::CCLabelTTF* m_pDropItem2;
    cocos2d::CCLabelTTF* m_pFreeOrPayTip;
    cocos2d::CCLabelTTF* m_pPayPriceForTenTimesTip;
    cocos2d::CCMenuItemImage* m_pChallengeTenMenu;
    cocos2d::CCNode* m_pNodeSize;
};

#endif
