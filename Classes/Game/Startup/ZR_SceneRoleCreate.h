#ifndef __ZR_SCENEROLECREATE_H__
#define __ZR_SCENEROLECREATE_H__

#include <string>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCMenuItemImage;
class CCParticleSystem;
class CCScene;
class CCSpriteFrame;
namespace extension { class CCBAnimationManager; }
}
class SerBuffer;

// Role creation: the player picks a gender, takes a random name or types one,
// optionally gives an invite code, and commits (request 10003, reply 10004).
// On success the second story part follows.
class ZR_SceneRoleCreate : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public cocos2d::extension::CCEditBoxDelegate
{
public:
    enum { kSexMale = 1, kSexFemale = 2 };
    // Name-part lists of the name table.
    enum { kNameFirst = 0, kNameMale = 1, kNameFemale = 2, kNameTypes = 3 };

    // A new scene holding a new role-creation window.
    static cocos2d::CCScene* scene();
    static ZR_SceneRoleCreate* create();
    virtual bool init();

    // Reads "xml/role_name.xml" into the three name-part lists.
    void initNameTemplete();
    // A first part and a second part of the chosen sex into the name box; a
    // list that is empty adds nothing, and nothing drawn leaves the box as it is.
    void randomName();
    // The name randomName would write: `first` picks the first part, `second`
    // the second (each taken modulo its list's length).
    std::string composeName(unsigned int first, unsigned int second) const;

    void onMaleClicked(cocos2d::CCObject* sender);
    void onFemaleClicked(cocos2d::CCObject* sender);
    void onRandomClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // Account creation 10003, answered by 10004.
    void cs_account_create();
    void sc_account_create(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The text shown for a refused result (2..255, 0); "" for 1.
    static std::string resultText(unsigned char result);

    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxReturn(cocos2d::extension::CCEditBox* editBox);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    unsigned char getSex() const { return m_nSex; }
    cocos2d::CCMenuItemImage* getMaleButton() const { return m_pMale; }
    cocos2d::CCMenuItemImage* getFemaleButton() const { return m_pFemale; }
    // The glow behind a gender's button.
    cocos2d::CCNode* getGlow(unsigned char sex) const { return sex == kSexMale ? m_pNodeEffectMale : m_pNodeEffectFemale; }
    cocos2d::extension::CCEditBox* getNameBox() const { return m_pAccount; }
    cocos2d::extension::CCEditBox* getKeyBox() const { return m_pKey; }
    const std::vector<std::string>& getNames(int type) const { return m_names[type]; }
    // The layout file for the server list's invite-code flag.
    static const char* layoutFile();

protected:
    ZR_SceneRoleCreate();
    virtual ~ZR_SceneRoleCreate();
    void showGender(unsigned char sex);
    std::string nameText() const;

    unsigned char m_nSex;
    cocos2d::CCMenuItemImage* m_pMale;
    cocos2d::CCMenuItemImage* m_pFemale;
    cocos2d::CCSpriteFrame* m_pMaleNormal;
    cocos2d::CCSpriteFrame* m_pMaleSelected;
    cocos2d::CCSpriteFrame* m_pFemaleNormal;
    cocos2d::CCSpriteFrame* m_pFemaleSelected;
    cocos2d::CCNode* m_pNodeEffectFemale;
    cocos2d::CCNode* m_pNodeEffectMale;
    cocos2d::CCParticleSystem* m_pEffect[4];
    cocos2d::extension::CCEditBox* m_pAccount;
    cocos2d::extension::CCEditBox* m_pKey;
    std::vector<std::string> m_names[kNameTypes];
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

#endif
