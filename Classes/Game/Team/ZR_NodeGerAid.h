#ifndef __ZR_NODEGERAID_H__
#define __ZR_NODEGERAID_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCSprite; class CCMenu; class CCSize; }
class GerData;

// The icon of one lineup position or lieutenant (aid) slot. Its type picks
// the layout, what it shows and what a tap does:
//  0 equipment page, lineup general (data: general UID)   1 free lineup position
//  2 equipment page, lieutenant general (general UID)     3 locked place (role level)
//  4 free aid slot                                        5 aid slot for sale (reputation)
//  6 lineup screen, lieutenant general (general UID)      7 locked aid slot (role level)
//  8 lineup screen, free aid slot                         9 aid slot for sale (reputation)
//  10, 11 compare pages, a general record
// Owners put it with tag 50 into a cell whose tag is the head index.
class ZR_NodeGerAid : public ZR_LayerWindow,
                      public cocos2d::extension::CCBMemberVariableAssigner,
                      public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kIconTag = 50 };

    // Icon of types 0-9, autoreleased; null when it can't be built.
    static ZR_NodeGerAid* create(unsigned long long data, unsigned char type, bool tutorial = false);
    // Untappable icon of a general type (the special lieutenant attribute).
    static ZR_NodeGerAid* createType(unsigned short typeId);
    // Icon of a general record (compare pages: types 10 and 11). Nothing of
    // the record is kept after building.
    static ZR_NodeGerAid* createType(GerData* general, unsigned char type);

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(unsigned short typeId);
    virtual bool init(GerData* general, unsigned char type);
    virtual unsigned char getType() { return m_type; }
    virtual void setType(unsigned char type) { m_type = type; }
    virtual unsigned char getIndex() { return m_index; }
    virtual void setIndex(unsigned char index) { m_index = index; }
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    unsigned long long getData() { return m_data; }
    // Shows or hides the selection mark.
    void setIsSelect(bool selected);
    // Shows or hides the active mark.
    void setActive(bool active);
    // Enables or disables the touches of the icon's menu.
    void setMenuTouch(bool enabled);
    // The quality frame's size: the size the icon takes.
    cocos2d::CCSize getNodeSize();

    void onIconClick(cocos2d::CCObject* sender);
    // Confirm callback of the purchase box: sends the slot purchase.
    void goUnlock(cocos2d::CCObject* sender);
    // 10457 while a purchase is under way.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The layout file of a type of 0-11; null for any other.
    static const char* layoutOfType(unsigned char type);

protected:
    ZR_NodeGerAid();
    virtual ~ZR_NodeGerAid();

private:
    void releaseMembers();
    void showGeneral(GerData* general);
    int cellTag();

    unsigned char m_type;
    unsigned char m_index;
    unsigned long long m_data;
    cocos2d::CCSprite* sprite_face;
    cocos2d::CCSprite* sprite_quality;
    cocos2d::CCSprite* m_pElite;
    cocos2d::CCMenu* m_pmenu;
    cocos2d::CCNode* m_pNodActive;
    cocos2d::CCNode* m_pNodeMainGer;
    cocos2d::CCNode* m_pNodeLiGer;
    cocos2d::CCNode* m_pInfo;
    cocos2d::CCNode* m_pNodeSelect;
    bool m_bTutorial;
    bool m_bWaitUnlock;
};

#endif
