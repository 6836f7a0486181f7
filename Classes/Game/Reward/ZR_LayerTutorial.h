#ifndef __ZR_LAYERTUTORIAL_H__
#define __ZR_LAYERTUTORIAL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCMenu; namespace extension { class CCControlButton; } }

// The tutorial pointer overlay placed over the node a step points at: the
// layout "ccbfiles/obj_tutorial_pos.ccbi", whose menu takes the touches ahead
// of the modal dialogs (priority -129) everywhere but on the target. Steps that
// offer it add the skip button ("ccbfiles/obj_tutorial_skip.ccbi") 10 points
// from the screen's left and top edges.
class ZR_LayerTutorial : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kTouchPriority = -129 };

    // A new overlay for `target` (not retained), autoreleased; null when init fails.
    static ZR_LayerTutorial* create(cocos2d::CCNode* target);
    virtual bool init(cocos2d::CCNode* target);

    cocos2d::CCNode* getTarget() const { return m_pTarget; }
    cocos2d::CCMenu* getMenu() const { return m_pMenu; }
    // The skip button's holder and the button; null unless the step offers them.
    cocos2d::CCNode* getSkip() const { return m_pSkip; }
    cocos2d::extension::CCControlButton* getSkipButton() const { return m_pSkipButton; }

    // Places the skip button once the overlay stands where it points.
    virtual void onResetWnd();
    // Skips the track (or the second track's stretch) and takes the overlay away.
    void onSkipClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // The pointer's menu items have no handlers.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_LayerTutorial();
    virtual ~ZR_LayerTutorial();

    cocos2d::CCNode* m_pTarget;
    cocos2d::CCMenu* m_pMenu;
    cocos2d::CCNode* m_pSkip;
    cocos2d::extension::CCControlButton* m_pSkipButton;

private:
    // Whether the current step offers the skip button.
    static bool stepOffersSkip();
    bool m_bLoadingSkip;
};

#endif
