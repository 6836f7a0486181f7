#ifndef __ZR_LAYEREVENTBTN_H__
#define __ZR_LAYEREVENTBTN_H__

#include <string>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenuItemImage;
class CCSprite;
class CCSpriteFrame;
}
class SerBuffer;

// One tab of the events hall's strip: icon and title on a button, the selected
// frame, and for some fixed tabs a badge (a number or a glow) kept current from
// the messages that change it. The button layout name chooses the badge.
class ZR_LayerEventBtn : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null on failure. The third argument is not used.
    static ZR_LayerEventBtn* create(int index, int fixedCount, int);

    virtual bool init(int index, int fixedCount, int);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The size of the layout's "size" node.
    cocos2d::CCSize getSize();
    void setSelect(bool selected);
    void onEventClick(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // The energy glow, every frame.
    void tickRefresh(float dt);
    void sc_monthvip_info(SerBuffer* buffer);

    const std::string& getBtnFile() const { return m_strBtnFile; }
    cocos2d::CCLabelTTF* getNameLabel() { return m_pName; }
    cocos2d::CCSprite* getIcon() { return m_pIcon; }
    cocos2d::CCMenuItemImage* getMenuItem() { return m_pMenuItem; }
    cocos2d::CCNode* getNumberBadge() { return m_pNodeTre; }
    cocos2d::CCLabelTTF* getNumberLabel() { return m_pTreNumber; }
    cocos2d::CCNode* getEnergyGlow() { return m_pNodeEffect; }
    cocos2d::CCNode* getMonthCardGlow() { return m_pMonthCardEffect; }
    cocos2d::CCNode* getOldUserGlow() { return m_pOldUserEffect; }

protected:
    ZR_LayerEventBtn();
    virtual ~ZR_LayerEventBtn();

    void showNumber(int value);
    void showSilverLeft();
    void showOldUserGlow();
    void showMonthCardGlow();
    void registerAll(const unsigned short* ids, int count);

private:
    cocos2d::CCLabelTTF* m_pName;
    cocos2d::CCNode* size;
    cocos2d::CCSprite* m_pIcon;
    int m_nIndex;
    cocos2d::CCSpriteFrame* m_pSelectFrame;
    cocos2d::CCSpriteFrame* m_pNormalFrame;
    cocos2d::CCMenuItemImage* m_pMenuItem;
    cocos2d::CCNode* m_pNodeTre;
    cocos2d::CCLabelTTF* m_pTreNumber;
    cocos2d::CCNode* m_pNodeEffect;
    cocos2d::CCNode* m_pMonthCardEffect;
    cocos2d::CCNode* m_pOldUserEffect;
    int m_nFixedCount;
    std::string m_strBtnFile;
    std::vector<unsigned short> m_registered;
};

#endif
