#ifndef __ZR_NODEGERUNIT_H__
#define __ZR_NODEGERUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCMenu;
class CCSprite;
namespace extension { class CCScale9Sprite; }
}
class GerData;
class ZR_NodeGer;

// One row of a list of owned generals: icon, name, attack, HP, kingdom, stars,
// the in-team mark and the buttons of the row's mode. The buttons act on the
// list or screen the row sits in, found among its ancestors.
class ZR_NodeGerUnit : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Modes: the roster, the stand-up pickers, the target and food pickers, the
    // level-up food picker, the sell screen and the title picker.
    enum
    {
        kModeRoster = 0,
        kModeStandUp = 1,
        kModeUpdateTarget = 2,
        kModeEnhanceTarget = 3,
        kModeEnhanceFood = 4,
        kModeUpdateFood = 5,
        kModeSale = 6,
        kModeLetters = 7,
        kModeLieuStandUp = 8
    };
    enum { kStars = 7 };

    // Autoreleased; null when it cannot be built.
    static ZR_NodeGerUnit* create(GerData* ger, bool inTeam);
    // The id -1 shows only the layout (lists read the row size from such a probe).
    static ZR_NodeGerUnit* create(unsigned long long gerID, bool inTeam);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(unsigned long long gerID, bool inTeam);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool init(GerData* ger, bool inTeam);

    // Refills the row for another general; every group and mark is hidden and
    // the head can be clicked again. A null record only forgets the general.
    void reSetData(GerData* ger, bool inTeam);
    // Stores the mode and shows its group.
    void setUnitType(int mode);
    int getUnitType() const { return m_UnitType; }
    // Toggles the mark of the mode (sale mark in the sale mode, else the choose
    // mark); returns whether it now shows.
    bool changeSel();
    // A head that cannot be clicked takes no touches.
    void setIsHeadCanClick(bool canClick);
    bool getIsHeadCanClick() const { return m_bHeadCanClick; }
    cocos2d::CCSize getCellSize();
    // The general shown; -1 for none.
    unsigned long long getGerID() const { return m_GerID; }
    bool getInTeam() const { return m_bInTeam; }
    ZR_NodeGer* getIcon() const { return m_pIcon; }

    void onGerClick(cocos2d::CCObject* sender);
    void onSoldClick(cocos2d::CCObject* sender);
    void onChangeClick(cocos2d::CCObject* sender);
    void onEnhanceClick(cocos2d::CCObject* sender);
    void onUpdateClick(cocos2d::CCObject* sender);
    void onChooseClick(cocos2d::CCObject* sender);
    void onChooseNoneClick(cocos2d::CCObject* sender);
    // The deferred step of onChooseNoneClick: closes the owning list.
    void onNodeCallBack();

protected:
    ZR_NodeGerUnit();
    virtual ~ZR_NodeGerUnit();

    bool readLayout();
    // Fills every element from the record of the stored id (the fill of init and reSetData).
    void fill(GerData* ger, bool reuse);
    // Sets head can click and lets the head's menu take touches only then.
    void enableHead(bool canClick);
    // The nearest ancestor of class T, or null.
    template <class T> T* findOwner();

    // The general is held by its unique id: pushes may free the record.
    unsigned long long m_GerID;
    cocos2d::CCLabelFX* level_name;
    cocos2d::extension::CCScale9Sprite* sprite_back;
    cocos2d::CCNode* node_icon;
    cocos2d::CCLabelTTF* text_attack;
    cocos2d::CCLabelTTF* text_hp;
    cocos2d::CCSprite* sprite_country;
    cocos2d::CCSprite* sprite_inbattle;
    cocos2d::CCSprite* m_pStars[kStars];
    cocos2d::CCSprite* onSoldSelect;
    cocos2d::CCSprite* onSoldSelect2;
    ZR_NodeGer* m_pIcon;
    cocos2d::CCNode* size;
    cocos2d::CCNode* m_pNodeNomal;
    cocos2d::CCNode* m_pNodeChange;
    cocos2d::CCNode* m_pNodeSale;
    cocos2d::CCNode* m_pNodeChoose;
    cocos2d::CCNode* m_pNodeChooseNone;
    // The menu of the head button, the one menu outside the groups.
    cocos2d::CCMenu* m_pHeadMenu;
    // The layout's colour of "star1", given back to red stars on a refill.
    unsigned char m_starColor[3];
    int m_UnitType;
    bool m_bHeadCanClick;
    bool m_bInTeam;
};

#endif
