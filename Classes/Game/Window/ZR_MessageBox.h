#ifndef __ZR_MESSAGE_BOX_H__
#define __ZR_MESSAGE_BOX_H__

// The dialog layers that ZR_Message places on the running scene; each reads
// its own layout with itself as owner.
//   ZR_MessageBox2  message box: title, text, one or two buttons
//   ZR_MessageBox3  wait box: swallows every touch at its priority
//   ZR_MessageBox4  lite notice: plays its timeline, then removes itself
//   ZR_MessageBox5  text-entry box: title, edit box, one button

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
namespace extension {
class CCBAnimationManager;
class CCControlButton;
}
}
class ZR_MessageEditDeleate;

// The dialogs' touch priority (message box and wait box).
enum { kZRMessageTouchPriority = -128 };

// The name of the timeline the wait box and the lite notice play.
extern const char* const kZRMessageTimeline;

class ZR_MessageBox2 : public cocos2d::CCLayer,
                       public cocos2d::extension::CCBSelectorResolver,
                       public cocos2d::extension::CCBMemberVariableAssigner {
public:
    ZR_MessageBox2();
    virtual ~ZR_MessageBox2();
    static ZR_MessageBox2* create();
    virtual bool init();

    // button2 null: one centred button ("m_onOk2") titled button1; otherwise
    // "m_onOk" titled button1 and "m_onCancel" titled button2. A button calls
    // its callback on the target (with the target as argument), then closes.
    void set(const char* title, const char* text, const char* button1, const char* button2,
             cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onButton1,
             cocos2d::SEL_MenuHandler onButton2);

    void onConfirmClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onConfirmClicked2(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBackClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* target,
                                                                    const char* name);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* target,
                                                                                   const char* name);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* target, const char* name, cocos2d::CCNode* node);

    cocos2d::CCLabelTTF* getTitleLabel() const { return m_title; }
    cocos2d::CCLabelTTF* getTextLabel() const { return m_text; }
    cocos2d::extension::CCControlButton* getOkButton() const { return m_onOk; }
    cocos2d::extension::CCControlButton* getOk2Button() const { return m_onOk2; }
    cocos2d::extension::CCControlButton* getCancelButton() const { return m_onCancel; }

private:
    void pressed(cocos2d::SEL_MenuHandler callback);
    cocos2d::extension::CCControlButton* button(int i) const;

    cocos2d::CCLabelTTF* m_title;
    cocos2d::CCLabelTTF* m_text;
    cocos2d::extension::CCControlButton* m_onOk;
    cocos2d::extension::CCControlButton* m_onOk2;
    cocos2d::extension::CCControlButton* m_onCancel;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_MenuHandler m_onButton1;
    cocos2d::SEL_MenuHandler m_onButton2;
    bool m_bTouched[3];
    bool m_bClose;
};

class ZR_MessageBox3 : public cocos2d::CCLayerRGBA,
                       public cocos2d::extension::CCBSelectorResolver,
                       public cocos2d::extension::CCBMemberVariableAssigner {
public:
    ZR_MessageBox3();
    virtual ~ZR_MessageBox3();
    static ZR_MessageBox3* create();
    virtual bool init();

    // Plays the timeline; the text is not shown.
    void set(const char* text);
    // Removes the box from its parent with cleanup.
    void MessageOver();

    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) {}
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) {}

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* target,
                                                                    const char* name);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* target,
                                                                                   const char* name);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* target, const char* name, cocos2d::CCNode* node);

    cocos2d::extension::CCBAnimationManager* getAnimationManager() const { return m_pAnimationManager; }

private:
    cocos2d::CCLabelFX* m_message;  // bound, never written
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

class ZR_MessageBox4 : public cocos2d::CCLayer,
                       public cocos2d::extension::CCBSelectorResolver,
                       public cocos2d::extension::CCBMemberVariableAssigner {
public:
    ZR_MessageBox4();
    virtual ~ZR_MessageBox4();
    static ZR_MessageBox4* create();
    virtual bool init();

    // Shows the text and plays the timeline; at its end the notice removes itself.
    void set(const char* text);
    void MessageOver();

    // Drops the timeline's hold on the box when it is taken away early.
    virtual void cleanup();

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* target,
                                                                    const char* name);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* target,
                                                                                   const char* name);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* target, const char* name, cocos2d::CCNode* node);

    cocos2d::CCLabelTTF* getTextLabel() const { return m_text; }

private:
    cocos2d::CCLabelTTF* m_text;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

class ZR_MessageBox5 : public cocos2d::CCLayer,
                       public cocos2d::extension::CCBSelectorResolver,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCEditBoxDelegate {
public:
    ZR_MessageBox5();
    virtual ~ZR_MessageBox5();
    static ZR_MessageBox5* create();
    virtual bool init();

    // The delegate is not retained.
    void set(const char* title, const char* placeholder, const char* buttonTitle, ZR_MessageEditDeleate* delegate);

    // Hands the typed text to the delegate, then closes.
    void onConfirmClicked2(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxReturn(cocos2d::extension::CCEditBox* editBox) {}

    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* target,
                                                                    const char* name);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* target,
                                                                                   const char* name);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* target, const char* name, cocos2d::CCNode* node);

    cocos2d::CCLabelTTF* getTitleLabel() const { return m_title; }
    cocos2d::extension::CCControlButton* getOk2Button() const { return m_onOk2; }
    cocos2d::extension::CCEditBox* getEditBox() const { return m_pEditBox; }

private:
    cocos2d::CCLabelTTF* m_title;
    cocos2d::extension::CCControlButton* m_onOk2;
    ZR_MessageEditDeleate* m_pDelegate;
    bool m_bTouched;
    bool m_bEditTouched;
    cocos2d::extension::CCEditBox* m_pEditBox;
};

#endif
