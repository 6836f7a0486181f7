#ifndef __ZR_LAYERGERDETAIL_H__
#define __ZR_LAYERGERDETAIL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelFX;
class CCSprite;
class CCLabelTTF;
class CCMenuItemImage;
class CCProgressTimer;
namespace extension { class SocketResponse; }
}
class SerBuffer;
class GerData;
class GerTemplete;

// The general information screen: a general type (template view) or one of the
// role's generals (owned view). Openers add it to the running scene at z 4;
// its close button removes it.
class ZR_LayerGerDetail : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    // Template view of a general type id; autoreleased.
    static ZR_LayerGerDetail* create(short type);
    // Owned view of the general with that unique id; autoreleased.
    static ZR_LayerGerDetail* createWithGerID(long long uid);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(long long uid);
    virtual bool init(short type);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onNodeSkillClick(cocos2d::CCObject* sender);
    void onNodeDestinyClick(cocos2d::CCObject* sender);
    void onNodeAttributeClick(cocos2d::CCObject* sender);
    void onNodeDiscribeClick(cocos2d::CCObject* sender);
    void onCloseClicked(cocos2d::CCObject* sender, unsigned int event);

    // Shows a tab (0 skills, 1 destinies, 2 attributes, 3 description); false when already shown.
    bool changeByIndex(int tab);
    int getCurrentTab() const { return m_CurTab; }
    // The owned general's unique id; all bits set in the template view.
    unsigned long long getGerUID() const { return m_GerID; }

    // Request 10416 for the general's attributes, answered by 10417.
    void cs_ger_detail(long long uid);
    void onServerMsgRecv(cocos2d::CCNode* sender, cocos2d::extension::SocketResponse* response);
    // False when the reply is for another general (the screen keeps waiting).
    bool sc_ger_detail(SerBuffer* buffer);
    // Reads one signed 16-bit value of a type into `values`; false when too short.
    bool readValue(int type, SerBuffer* buffer, cocos2d::CCArray* values);

protected:
    ZR_LayerGerDetail();
    virtual ~ZR_LayerGerDetail();

    bool isTemplateView() const;
    bool standsInTeam() const;
    void build(GerData* general, GerTemplete* templete);
    void setUpTabs();
    void showTabFrame(int tab, const char* frameName);
    // Where the owned general stands in the lineup or the lieutenant slots.
    void findTeamPlace();
    void showDestinies(GerTemplete* templete);
    void showSkills(GerTemplete* templete, unsigned char quality);
    void showTalents(GerTemplete* templete);
    void showAttributes(GerData* general, GerTemplete* templete, int attack, int hp);
    void showBars(GerData* general);

    cocos2d::CCLabelFX* m_pGerName;
    cocos2d::CCSprite* m_pExpBar;
    cocos2d::CCSprite* m_pStar[7];
    cocos2d::CCSprite* m_pQulity;
    cocos2d::CCLabelTTF* m_pTalent;
    cocos2d::CCLabelTTF* m_pTextLevel;
    cocos2d::CCLabelTTF* m_pTextLife;
    cocos2d::CCLabelTTF* m_pTextAttack;
    cocos2d::CCNode* gerCard;
    unsigned long long m_GerID;
    cocos2d::CCLabelTTF* m_pdiscribe;
    cocos2d::CCLabelTTF* m_pDestinyName[5];
    cocos2d::CCLabelTTF* m_pDestinyNeed[5];
    cocos2d::CCLabelTTF* m_pDestinyDetail[5];
    cocos2d::CCLabelTTF* m_pAttribute[16];
    cocos2d::CCNode* m_pNodeDiscribe;
    cocos2d::CCNode* m_pNodeAttruite;
    cocos2d::CCNode* m_pNodeDestiny;
    cocos2d::CCNode* m_pNodeSkill;
    cocos2d::CCNode* m_pPages[4];
    cocos2d::CCMenuItemImage* m_pItem[4];
    int m_CurTab;
    cocos2d::CCNode* m_pSkillScoller;
    cocos2d::CCProgressTimer* m_pExpTimer;
    cocos2d::CCProgressTimer* m_pQualityTimer;
    // Where the owned general stands (0-5), -1 when not there; looked up again on use.
    int m_TeamIndex;
    int m_LiIndex;
    bool m_bWaitingDetail;
};

#endif
