#ifndef __ZR_LAYERGERTEAM_H__
#define __ZR_LAYERGERTEAM_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Team/ZR_GerAidHost.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenu; class CCMenuItem; class CCMenuItemImage; class CCTouch; }
class SerBuffer;
class ZR_NodeGerAid;
class ZR_NodeGerCard;

// The lineup page: six positions as general cards that the player drags onto
// each other (10409), the six lieutenant slots as icons that drag the same way
// (10461), the lineup's fight power and the lieutenants' summed bonuses. A tap
// on a position opens the roster for it or the equipment page of its general.
class ZR_LayerGerTeam : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver,
                        public ZR_GerAidHost
{
public:
    static const int kPlaces = 6;

    // Autoreleased; null when init fails. The command window passes 1.
    static ZR_LayerGerTeam* create(int type);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchMoved(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void registerWithTouchDispatcher();
    virtual int getType() { return m_Type; }
    virtual void setType(int type) { m_Type = type; }
    virtual bool init(int type);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    virtual int getGerAidHostKind() { return kLineupScreen; }

    // Rebuilds the lieutenant icons and their bonus labels.
    void onRestShow();
    // The tap on position index (0-5).
    void check_posAndChangeCand(int index);
    // Opens the roster picker over this page.
    void onEnterNodeGerList(int type, int index, int slotKind);
    // 10409 with positions 1-6.
    void cs_ger_move_pos(unsigned char from, unsigned char to);
    // Completes the drag on 10410 (read after the id); a refusal puts the card back.
    bool sc_ger_move_pos(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The enabled position item under the touch (its tag set to its index), or null.
    cocos2d::CCMenuItem* itemForTouch(cocos2d::CCTouch* touch);
    // The general or free-slot lieutenant icon under the touch (not the dragged one), or null.
    ZR_NodeGerAid* itemForTouchAid(cocos2d::CCTouch* touch);
    // Inside the lieutenant icon's hit box, centred on the icon's origin.
    bool isInRect(const cocos2d::CCPoint& point);

    // Looks for tests and owners.
    ZR_NodeGerCard* getCard(int index) { return index >= 0 && index < kPlaces ? m_pCards[index] : nullptr; }
    cocos2d::CCNode* getAnchor(int index) { return index >= 0 && index < kPlaces ? m_pGerAnchor[index] : nullptr; }
    cocos2d::CCNode* getAidNode(int index) { return index >= 0 && index < kPlaces ? m_pNodeAid[index] : nullptr; }
    int getDragIndex() const { return m_nDragIndex; }
    int getDropIndex() const { return m_nDropIndex; }

    void gerChange(int index);
    void ger1Change(cocos2d::CCObject* sender);
    void ger2Change(cocos2d::CCObject* sender);
    void ger3Change(cocos2d::CCObject* sender);
    void ger4Change(cocos2d::CCObject* sender);
    void ger5Change(cocos2d::CCObject* sender);
    void ger6Change(cocos2d::CCObject* sender);
    void onDetailClicked(cocos2d::CCObject* sender);
    void onEquipClicked2(cocos2d::CCObject* sender);
    void onLevelClicked(cocos2d::CCObject* sender);
    void onQualityClicked(cocos2d::CCObject* sender);
    void onGerClicked(cocos2d::CCObject* sender);
    void onCloseClicked(cocos2d::CCObject* sender);

protected:
    ZR_LayerGerTeam();
    virtual ~ZR_LayerGerTeam();

private:
    void writeFightPower();
    void moveCardTo(ZR_NodeGerCard* card, int anchorIndex);
    unsigned long long gerIdAtCurIndex();
    static void completeTutorialStep();

    cocos2d::CCLabelTTF* text_attackCount;
    cocos2d::CCNode* m_pGerAnchor[kPlaces];
    cocos2d::CCLabelTTF* m_pGerName[kPlaces];
    cocos2d::CCLabelTTF* m_pGerLevel[kPlaces];
    cocos2d::CCMenuItemImage* m_pItem[kPlaces];
    cocos2d::CCLabelTTF* m_pLock[kPlaces];
    cocos2d::CCMenu* menu_SelectGer;
    cocos2d::CCNode* m_pNodeAid[kPlaces];
    cocos2d::CCLabelTTF* m_pAddAttck;
    cocos2d::CCLabelTTF* m_pAddHp;

    ZR_NodeGerCard* m_pCards[kPlaces];
    int m_nGerCount;
    unsigned long long m_FightPower;
    int m_nDragIndex;
    int m_nDropIndex;
    int m_nDragAid;
    int m_nDropAid;
    int m_Type;
    bool m_bAllFilled;
    cocos2d::CCSize m_AidSize;
};

#endif
