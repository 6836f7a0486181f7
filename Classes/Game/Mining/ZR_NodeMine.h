#ifndef __ZR_NODEMINE_H__
#define __ZR_NODEMINE_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// One place of the mining map: a mine by its type's star layout, or an empty place.
class ZR_NodeMine : public ZR_LayerWindow,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver
{
public:
    // mineType < 0 makes an empty place.
    static ZR_NodeMine* create(int mineType, const char* ownerName);
    bool initWithMineType(int mineType, const char* ownerName);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    virtual int getOwnerID() const { return m_nOwnerID; }
    virtual void setOwnerID(int id) { m_nOwnerID = id; }
    int getMineType() const { return m_nMineType; }
    void setAttackedTimes(int attackedTimes, int limit);
    void refreshLabel();
    void onMineBtnClicked(cocos2d::CCObject* sender);

    // The place layout of a mine type: by its star, 07 for a type not listed or a star outside 1-7.
    static std::string layoutFor(int mineType);
    const std::string& getLayout() const { return m_layout; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_pLabelName; }
    cocos2d::CCLabelTTF* getAttackNumLabel() const { return m_pLabelAttackNum; }

protected:
    ZR_NodeMine();
    virtual ~ZR_NodeMine();

private:
    int m_nOwnerID;
    int m_nMineType;
    int m_nAttackedTimesLimit;
    int m_nAttackedTimes;
    cocos2d::CCLabelTTF* m_pLabelName;
    cocos2d::CCLabelTTF* m_pLabelAttackNum;
    std::string m_layout;
};

#endif
