#ifndef __ZR_LAYERADVENTURE_H__
#define __ZR_LAYERADVENTURE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

#include <string>

namespace cocos2d { class CCArray; class CCLabelTTF; class CCMenuItemImage; class CCSprite; }
class ZR_LayerTutorialDialog;
class ZR_NodeQuickSearch;

// The exploration map: the active encounters on eight numbered slots and two
// shop places, open and locked placeholders, the explore count and recovery
// countdown, the quick-explore panel and the auto-explore switch.
class ZR_LayerAdventure : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kTag = 108, kQuickTag = 109, kSlots = 8, kLockableSlots = 3, kDialogZ = 10086 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerAdventure* create(bool first);
    virtual bool init(bool first);
    // Whether the container opened it as a first entry.
    bool getIsFirst() const { return m_bOpenedFirst; }
    // The explore times left and the most, "探索次数：%d/%d".
    cocos2d::CCLabelTTF* getSearchCount() const { return m_pSearchCount; }

    // The quick-explore panel, or null.
    ZR_NodeQuickSearch* getQuick();
    // The map on the running scene (child 101, its child 102, that one's child 108), or null.
    static ZR_LayerAdventure* findOnScene();
    // The user default that keeps auto-explore on.
    static bool isAutoOn();
    static void setAutoOn(bool on);

    virtual void onResetWnd();
    void tickTime(float dt);
    void onAotuResearchClick(cocos2d::CCObject* sender);
    // The story dialog's close callback.
    void first_in_dlg();

    // The numbered slot node 1 to 9, or null.
    cocos2d::CCNode* getSlot(int number);
    cocos2d::CCNode* getItemPlace() { return m_pChapterItem; }
    cocos2d::CCNode* getGerPlace() { return m_pChapterGer; }
    // Texts for a countdown of r seconds and for the explore count.
    static std::string recoverText(int seconds);
    static std::string countText(int times, int max);
    // The story dialog open now, or null.
    ZR_LayerTutorialDialog* getDialog() { return m_pDialog; }
    int getDialogIndex() const { return m_nDialogIndex; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_LayerAdventure();
    virtual ~ZR_LayerAdventure();

private:
    // Places the active encounters; returns the number of slot encounters placed.
    int placeEncounters(bool hideShopBacks);
    void fillEmptySlots(int placed);
    int firstFreeSlot();
    void showAutoSwitch();
    void openDialog();

    cocos2d::CCLabelTTF* m_pSearchCount;
    cocos2d::CCLabelTTF* m_pSearchRecover;
    cocos2d::CCLabelTTF* m_pSearchVipLimit;
    cocos2d::CCMenuItemImage* m_pMenuAuto;
    cocos2d::CCNode* m_pSlots[9];
    cocos2d::CCNode* m_pNodeFind;
    cocos2d::CCArray* m_pMarkers;
    cocos2d::CCNode* m_pChapterItem;
    cocos2d::CCNode* m_pChapterGer;
    int m_nLocked;
    cocos2d::CCSprite* m_pItemShopBack;
    cocos2d::CCSprite* m_pGerShopBack;
    int m_nDialogIndex;
    ZR_LayerTutorialDialog* m_pDialog;
    bool m_bFirst;
    bool m_bOpenedFirst;
    std::string m_story[6];
};

#endif
