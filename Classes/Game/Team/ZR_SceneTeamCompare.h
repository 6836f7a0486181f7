#ifndef __ZR_SCENETEAMCOMPARE_H__
#define __ZR_SCENETEAMCOMPARE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCScene; }
class ZR_DataTeamCompare;

// Another role's lineup beside a second one: the role's own (one record) or
// a second record from the server (two records, the cross-server ladder).
// Retains the records it is given. Rows are ZR_NodeTeamCompare.
class ZR_SceneTeamCompare : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kWindowTag = 1 };

    // A scene holding the window (tag kWindowTag); null when it can't be built.
    static cocos2d::CCScene* scene(ZR_DataTeamCompare* data);
    static cocos2d::CCScene* scene(ZR_DataTeamCompare* data, ZR_DataTeamCompare* target);
    static ZR_SceneTeamCompare* create(ZR_DataTeamCompare* data);
    static ZR_SceneTeamCompare* create(ZR_DataTeamCompare* data, ZR_DataTeamCompare* target);
    // The window in a scene made by scene(); null for any other.
    static ZR_SceneTeamCompare* fromScene(cocos2d::CCScene* scene);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(ZR_DataTeamCompare* data);
    virtual bool init(ZR_DataTeamCompare* data, ZR_DataTeamCompare* target);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual ZR_DataTeamCompare* getData() { return m_pData; }
    virtual void setData(ZR_DataTeamCompare* data);
    // Null in the one-record form.
    virtual ZR_DataTeamCompare* getTargetData() { return m_pTargetData; }
    virtual void setTargetData(ZR_DataTeamCompare* data);

    // The same records, under the names the team data's tests use.
    ZR_DataTeamCompare* getOtherData() { return m_pData; }
    ZR_DataTeamCompare* getOwnData() { return m_pTargetData; }
    bool isTwoRecord() { return m_bTwoRecord; }
    cocos2d::CCNode* getOwnColumn() { return m_pMyPos; }
    cocos2d::CCNode* getOtherColumn() { return m_pEnemyPos; }

    void onTeamClicked(cocos2d::CCObject* sender, unsigned int event);
    void onBackClicked(cocos2d::CCObject* sender, unsigned int event);

protected:
    ZR_SceneTeamCompare();
    virtual ~ZR_SceneTeamCompare();

private:
    void listGenerals(ZR_DataTeamCompare* record, cocos2d::CCNode* column, bool alien);
    void listOwnLineup();

    ZR_DataTeamCompare* m_pData;
    ZR_DataTeamCompare* m_pTargetData;
    bool m_bTwoRecord;
    cocos2d::CCNode* m_pMyPos;
    cocos2d::CCNode* m_pEnemyPos;
    bool m_bBackPressed;
};

#endif
