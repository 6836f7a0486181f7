#ifndef __ZR_LAYERGERLETTERS_H__
#define __ZR_LAYERGERLETTERS_H__

#include <string>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCSprite;
namespace extension { class CCBAnimationManager; }
}
class SerBuffer;

// The general titles window: the chosen general's current and next title, the
// bonuses before and after, what the next title costs and what is missing, and
// the title request 14505 (reply 14506).
class ZR_LayerGerLetters : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // What the last redraw found short of the next title's costs.
    enum
    {
        kShortNone = 0,
        kShortSilver = 1,
        kShortReputation = 2,
        kShortGold = 3,
        kShortItem = 4
    };
    enum { kCostPlaces = 4 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerLetters* create();

    virtual bool init();
    virtual void onExit();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // The general chosen in the roster list; another general is also kept in the user defaults.
    void resetGerID(unsigned long long gerID);
    unsigned long long getGerID() const { return m_gerID; }
    int getShortage() const { return m_nShortage; }
    // Whether the success effects of the last title play.
    bool isRankUpShown() const;

    // The bonus text of entry `index` of the general's title row, now and after the next title.
    std::string getAddAttrString(unsigned long long gerId, unsigned short index);

    void onCloseClicked(cocos2d::CCObject* sender);
    void on0DetailClick(cocos2d::CCObject* sender);
    void on1DetailClick(cocos2d::CCObject* sender);
    void on2DetailClick(cocos2d::CCObject* sender);
    void on3DetailClick(cocos2d::CCObject* sender);
    void onChangeGer(cocos2d::CCObject* sender);
    void onActionClicked(cocos2d::CCObject* sender, unsigned int event);

    // Request 14505 for the chosen general's next title.
    void cs_ger_letter_level_upgrade();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void sc_ger_letter_level_upgrade(SerBuffer* buffer);
    void onGerLetterLevelUpgrade();
    // The "rankup" timeline ended.
    void whenover();

protected:
    ZR_LayerGerLetters();
    virtual ~ZR_LayerGerLetters();

    void clearCosts();
    // The item detail pop-up of the item shown at cost place `place`; nothing for an empty place.
    void openCostDetail(int place);
    void showCurrencyCosts(const std::vector<unsigned short>& types, const std::vector<unsigned int>& counts);
    void showItemCosts(const std::vector<unsigned short>& types, const std::vector<unsigned int>& counts);

    unsigned long long m_gerID;
    int m_nShortage;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;

    cocos2d::CCLabelFX* m_pTitle;
    cocos2d::CCLabelFX* m_pCurRankName;
    cocos2d::CCLabelFX* m_pNextRankName;
    cocos2d::CCNode* m_pCard;
    cocos2d::CCLabelFX* m_pGerName;
    cocos2d::CCSprite* m_pStar[7];
    cocos2d::CCLabelTTF* m_pTextLevel;
    cocos2d::CCLabelTTF* m_pTextAttack;
    cocos2d::CCLabelTTF* m_pTextLife;
    cocos2d::CCNode* m_pCostIcon[kCostPlaces];
    cocos2d::CCLabelTTF* m_pTextCostName[kCostPlaces];
    cocos2d::CCNode* m_pNodeCover[kCostPlaces];
    cocos2d::CCLabelTTF* m_pCostMoney;
    cocos2d::CCLabelTTF* m_pCostRepu;
    cocos2d::CCNode* m_pNodeAction;
    cocos2d::CCNode* m_pEffect;
    cocos2d::CCNode* m_pEffect1;
};

#endif
