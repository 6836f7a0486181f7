/*
 * Combines a window layer with the two CCB reader interfaces, so one object can receive the nodes
 * of a layout and also supply the handlers its buttons call. The reader asks for both while it
 * loads a layout, which means the object must exist before its layout is read.
 */
#ifndef __ZR_NODEGENERALHEADUINT_H__
#define __ZR_NODEGENERALHEADUINT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
class GerData;

// One lineup general's head on the god challenge's ready screen; a tap asks
// to make it the challenger.
class ZR_NodeGeneralHeadUint : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null for no general or a general without a template.
    static ZR_NodeGeneralHeadUint* create(GerData* ger);
    bool initWithGerTemplate(GerData* ger);
    bool onInitializedCCbi(GerData* ger);
    void setSelect(bool selected);
    bool isSelected() const;

    // As written here, both pairs only read or write their field; setting a value redraws nothing
    // by itself.
    virtual unsigned short getFormationPosPos() const { return m_FormationPosPos; }
    virtual void setFormationPosPos(unsigned short v) { m_FormationPosPos = v; }
    virtual unsigned short getIndex() const { return m_Index; }
    virtual void setIndex(unsigned short v) { m_Index = v; }

    // The single CCObject* argument is the shape of SEL_MenuHandler, so this can serve a menu item
    // but not a CCControl, whose handlers also take an event.
    void onClicked(cocos2d::CCObject* sender);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    // Protected, as is the destructor, so outside code can't build one on the stack or delete it
    // directly.
    ZR_NodeGeneralHeadUint();
    virtual ~ZR_NodeGeneralHeadUint();

    unsigned short m_FormationPosPos;
    unsigned short m_Index;
    cocos2d::CCSprite* m_pGerFaceIcon;
    cocos2d::CCSprite* m_pQualityColor;
    cocos2d::CCSprite* m_pQualityFrame;
    cocos2d::CCLabelTTF* m_pLevelNumber;
    cocos2d::CCLabelTTF* m_pQualityNumber;
    cocos2d::CCLabelTTF* m_pGerName;
    cocos2d::CCNode* m_pSelectFrame;
};

#endif
