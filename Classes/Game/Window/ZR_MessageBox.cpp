/*
 * Implements four dialogs, each built from its own layout. While init reads the layout, the reader
 * calls back into the box to bind its members and button handlers; set then fills in the texts or
 * starts the timeline. The message, wait and text-entry boxes claim every touch that reaches them,
 * and the message and text-entry boxes pass it by hand to their controls. A box leaves the scene
 * through a button, through MessageOver or by being removed from outside, so methods that can
 * trigger a removal hold an extra reference while they run.
 */
#include "ZR_MessageBox.h"
#include "ZR_MessageEditDeleate.h"

#include "CCBReader/CCBAnimationManager.h"
#include "support/CCPointExtension.h"
#include "ZR_Format.h"
#include "ZR_LayoutReader.h"
#include "ZR_Modal.h"
#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

// The wait box and the lite notice both start their timeline by this name, so their layouts need a
// sequence called exactly this.
const char* const kZRMessageTimeline = "Default Timeline";

namespace {

void setTitle(CCControlButton* button, const char* title)
{
    if (!button) return;
    const CCControlState states[] = {CCControlStateNormal, CCControlStateSelected, CCControlStateHighlighted};
    // The same text goes to all three states, so the title does not change while the button is
    // held down. A null title becomes an empty one.
    for (CCControlState state : states) button->setTitleForState(CCString::create(title ? title : ""), state);
}

// Lets fading the box fade what it holds.
void cascadeOpacity(CCNode* node)
{
    // Opacity passes down only from nodes that have this flag, so it is set at every level. A node
    // without the protocol is skipped, but its children are still visited.
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node);
    if (rgba) rgba->setCascadeOpacityEnabled(true);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        cascadeOpacity((CCNode*)children->objectAtIndex(i));
}

// Stores the node in the member with one reference, which the box's destructor releases. A null
// node or one of another type gives false and leaves the member as it was; binding the same node
// again does not add a second reference.
template <class T>
bool bindRetained(T*& member, CCNode* node)
{
    T* value = dynamic_cast<T*>(node);
    if (!value) return false;
    if (member != value) {
        CC_SAFE_RELEASE(member);
        member = value;
        member->retain();
    }
    return true;
}

// Removes `box` with cleanup, keeping it alive until the current frame ends:
// the caller is often one of its own actions or its timeline's callback.
void removeLater(CCNode* box)
{
    box->retain();
    box->removeFromParentAndCleanup(true);
    box->autorelease();
}

}  // namespace

// ---------------------------------------------------------------- message box

ZR_MessageBox2::ZR_MessageBox2()
    : m_title(NULL), m_text(NULL), m_onOk(NULL), m_onOk2(NULL), m_onCancel(NULL), m_pTarget(NULL),
      m_onButton1(NULL), m_onButton2(NULL), m_bClose(false)
{
    m_bTouched[0] = m_bTouched[1] = m_bTouched[2] = false;
}

ZR_MessageBox2::~ZR_MessageBox2()
{
    // Also runs when init failed before zr_modal::add, because create then deletes the box.
    zr_modal::remove(this);
    CC_SAFE_RELEASE(m_title);
    CC_SAFE_RELEASE(m_text);
    CC_SAFE_RELEASE(m_onOk);
    CC_SAFE_RELEASE(m_onOk2);
    CC_SAFE_RELEASE(m_onCancel);
}

ZR_MessageBox2* ZR_MessageBox2::create()
{
    ZR_MessageBox2* box = new ZR_MessageBox2();
    if (box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return NULL;
}

bool ZR_MessageBox2::init()
{
    if (!CCLayer::init()) return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_warning_messagebox.ccbi", this);
    if (!root) return false;
    addChild(root, 0);
    zr_modal::add(this);
    setTouchPriority(kZRMessageTouchPriority);
    // In this mode single touches arrive at ccTouchBegan, and returning true there keeps them from
    // the layers behind.
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    return true;
}

// Index 0 is the confirm button of the two-button form, 1 the button of the one-button form and 2
// the cancel button. The result is null when the layout did not bind that button, so callers test
// it.
CCControlButton* ZR_MessageBox2::button(int i) const
{
    return i == 0 ? m_onOk : (i == 1 ? m_onOk2 : m_onCancel);
}

void ZR_MessageBox2::set(const char* title, const char* text, const char* button1, const char* button2,
                         CCObject* target, SEL_MenuHandler onButton1, SEL_MenuHandler onButton2)
{
    // The target is not retained, so it has to stay alive for as long as a button can be pressed.
    m_pTarget = target;
    m_onButton1 = onButton1;
    m_onButton2 = onButton2;
    if (m_title) m_title->setString(title ? title : "");
    if (m_text) m_text->setString(text ? text : "");
    for (int i = 0; i < 3; ++i) {
        m_bTouched[i] = false;
        if (button(i)) button(i)->setVisible(true);
    }
    m_bClose = false;
    for (int i = 0; i < 3; ++i)
        if (button(i)) button(i)->sendActionsForControlEvents(CCControlEventTouchUpOutside);
    // One button: only m_onOk2 stays visible and carries button1. Two buttons: m_onOk carries
    // button1 and m_onCancel carries button2. The touch methods skip invisible buttons, so a
    // hidden one cannot be pressed.
    if (!button2) {
        if (m_onOk) m_onOk->setVisible(false);
        if (m_onCancel) m_onCancel->setVisible(false);
        setTitle(m_onOk2, button1);
    } else {
        if (m_onOk2) m_onOk2->setVisible(false);
        setTitle(m_onOk, button1);
        setTitle(m_onCancel, button2);
    }
}

void ZR_MessageBox2::pressed(SEL_MenuHandler callback)
{
    // The callback may open another box, which takes this one off the scene.
    retain();
    // Set before the callback runs: if the callback calls set on this same box, set clears the
    // flag and the box stays open with its new contents.
    m_bClose = true;
    // The target is also passed as the sender, so the handler receives its own object and not the
    // button.
    if (m_pTarget && callback) (m_pTarget->*callback)(m_pTarget);
    // If the callback has already taken the box off the scene, it has no parent and this does
    // nothing.
    if (m_bClose) removeFromParentAndCleanup(true);
    release();
}

void ZR_MessageBox2::onConfirmClicked(CCObject*, CCControlEvent)
{
    pressed(m_onButton1);
}

// Shares the first callback with onConfirmClicked, so the caller's onButton1 serves both the
// one-button and the two-button form.
void ZR_MessageBox2::onConfirmClicked2(CCObject*, CCControlEvent)
{
    pressed(m_onButton1);
}

void ZR_MessageBox2::onBackClicked(CCObject*, CCControlEvent)
{
    pressed(m_onButton2);
}

bool ZR_MessageBox2::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        CCControlButton* b = button(i);
        // Each button's answer is kept, because the box receives the touch in its place; the later
        // phases go only to buttons that accepted it here.
        m_bTouched[i] = b && b->isVisible() && b->ccTouchBegan(touch, event);
    }
    // True outside the buttons as well, so a touch beside them does not reach what lies behind.
    return true;
}

void ZR_MessageBox2::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        CCControlButton* b = button(i);
        if (b && b->isVisible() && m_bTouched[i]) b->ccTouchMoved(touch, event);
    }
}

void ZR_MessageBox2::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    // Ending the touch can run pressed, which takes the box off the scene; this reference keeps
    // the members valid for the rest of the loop.
    retain();
    for (int i = 0; i < 3; ++i) {
        CCControlButton* b = button(i);
        if (b && b->isVisible() && m_bTouched[i]) {
            // Cleared before forwarding, since the button's handler can call set and start the box
            // afresh.
            m_bTouched[i] = false;
            b->ccTouchEnded(touch, event);
        }
    }
    release();
}

void ZR_MessageBox2::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        CCControlButton* b = button(i);
        // Visibility is not tested here, so a button hidden after the touch began still gets its
        // cancel.
        if (b && m_bTouched[i]) {
            m_bTouched[i] = false;
            b->ccTouchCancelled(touch, event);
        }
    }
}

SEL_MenuHandler ZR_MessageBox2::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return NULL;
}

SEL_CCControlHandler ZR_MessageBox2::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns its handler when the target is this box and the name matches, so the
    // final return is reached only for unknown names.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onConfirmClicked", ZR_MessageBox2::onConfirmClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onConfirmClicked2", ZR_MessageBox2::onConfirmClicked2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_MessageBox2::onBackClicked);
    return NULL;
}

bool ZR_MessageBox2::onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node)
{
    // Members meant for another target are refused. For a known name the result tells whether the
    // node had the expected type.
    if (target != this || !name) return false;
    if (!strcmp(name, "m_title")) return bindRetained(m_title, node);
    if (!strcmp(name, "text_message")) return bindRetained(m_text, node);
    if (!strcmp(name, "m_onOk")) return bindRetained(m_onOk, node);
    if (!strcmp(name, "m_onOk2")) return bindRetained(m_onOk2, node);
    if (!strcmp(name, "m_onCancel")) return bindRetained(m_onCancel, node);
    return false;
}

// ------------------------------------------------------------------- wait box

ZR_MessageBox3::ZR_MessageBox3() : m_message(NULL), m_pAnimationManager(NULL) {}

ZR_MessageBox3::~ZR_MessageBox3()
{
    // init does not call zr_modal::add for this box; ZR_Message does so after putting it on the
    // scene.
    zr_modal::remove(this);
    CC_SAFE_RELEASE(m_message);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_MessageBox3* ZR_MessageBox3::create()
{
    ZR_MessageBox3* box = new ZR_MessageBox3();
    if (box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return NULL;
}


bool ZR_MessageBox3::init()
{
    if (!CCLayerRGBA::init()) return false;
    // The manager is handed out retained, and the destructor gives that reference back.
    CCNode* root = zr_window::readLayout("ccbfiles/gui_warning_wait.ccbi", this, &m_pAnimationManager);
    if (!root) return false;
    addChild(root, 0);
    // The fade action changes only this layer's opacity, so cascading is switched on once the
    // layout is attached; otherwise its contents would stay opaque.
    cascadeOpacity(this);
    setTouchPriority(kZRMessageTouchPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    return true;
}

// The text is ignored, so the message label keeps what the layout gave it.
void ZR_MessageBox3::set(const char*)
{
    if (m_pAnimationManager) m_pAnimationManager->runAnimationsForSequenceNamed(kZRMessageTimeline);
}

void ZR_MessageBox3::MessageOver()
{
    if (m_pAnimationManager) m_pAnimationManager->setAnimationCompletedCallback(NULL, NULL);
    removeLater(this);
}

bool ZR_MessageBox3::ccTouchBegan(CCTouch*, CCEvent*)
{
    // No touch gets past the box while it is up. The emptied blocker relies on this too.
    return true;
}

SEL_MenuHandler ZR_MessageBox3::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return NULL;
}

SEL_CCControlHandler ZR_MessageBox3::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return NULL;
}

bool ZR_MessageBox3::onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node)
{
    if (target != this || !name) return false;
    if (!strcmp(name, "message")) return bindRetained(m_message, node);
    return false;
}

// ---------------------------------------------------------------- lite notice

ZR_MessageBox4::ZR_MessageBox4() : m_text(NULL), m_pAnimationManager(NULL) {}

ZR_MessageBox4::~ZR_MessageBox4()
{
    CC_SAFE_RELEASE(m_text);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_MessageBox4* ZR_MessageBox4::create()
{
    ZR_MessageBox4* box = new ZR_MessageBox4();
    if (box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return NULL;
}

// Unlike the other boxes it neither enables touches nor registers with zr_modal, so the screen
// stays usable under the notice.
bool ZR_MessageBox4::init()
{
    if (!CCLayer::init()) return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_warning_messagelite.ccbi", this, &m_pAnimationManager);
    if (!root) return false;
    addChild(root, 0);
    return true;
}

void ZR_MessageBox4::set(const char* text)
{
    if (m_text) m_text->setString(text ? text : "");
    if (!m_pAnimationManager) {
        // Nothing to play: the notice would never end.
        MessageOver();
        return;
    }
    // Set before the timeline starts, so that its end leads to MessageOver, which removes the
    // notice.
    m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_MessageBox4::MessageOver));
    m_pAnimationManager->runAnimationsForSequenceNamed(kZRMessageTimeline);
}

void ZR_MessageBox4::MessageOver()
{
    // The box holds the manager and the manager's callback holds the box; clearing the callback
    // breaks that cycle so both can be freed.
    if (m_pAnimationManager) m_pAnimationManager->setAnimationCompletedCallback(NULL, NULL);
    removeLater(this);
}

void ZR_MessageBox4::cleanup()
{
    // The completed callback retains the box; a notice replaced early must go.
    if (m_pAnimationManager) m_pAnimationManager->setAnimationCompletedCallback(NULL, NULL);
    CCLayer::cleanup();
}

SEL_MenuHandler ZR_MessageBox4::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return NULL;
}

SEL_CCControlHandler ZR_MessageBox4::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return NULL;
}

bool ZR_MessageBox4::onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node)
{
    if (target != this || !name) return false;
    if (!strcmp(name, "text_message")) return bindRetained(m_text, node);
    return false;
}

// ------------------------------------------------------------- text-entry box

ZR_MessageBox5::ZR_MessageBox5()
    : m_title(NULL), m_onOk2(NULL), m_pDelegate(NULL), m_bTouched(false), m_bEditTouched(false), m_pEditBox(NULL)
{
}

ZR_MessageBox5::~ZR_MessageBox5()
{
    zr_modal::remove(this);
    // The edit box keeps a plain pointer to its delegate; clearing it prevents a call into a
    // destroyed box if the edit box lives longer.
    if (m_pEditBox && m_pEditBox->getDelegate() == this) m_pEditBox->setDelegate(NULL);
    CC_SAFE_RELEASE(m_title);
    CC_SAFE_RELEASE(m_onOk2);
}

ZR_MessageBox5* ZR_MessageBox5::create()
{
    ZR_MessageBox5* box = new ZR_MessageBox5();
    if (box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return NULL;
}

bool ZR_MessageBox5::init()
{
    if (!CCLayer::init()) return false;
    // A full-screen item without a target: the menu takes every touch that reaches it.
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    // Empty nodes draw nothing; their content size is what gives the menu item its touch area.
    CCNode* normal = CCNode::create();
    CCNode* selected = CCNode::create();
    normal->setContentSize(win);
    selected->setContentSize(win);
    CCMenuItemSprite* backdrop = CCMenuItemSprite::create(normal, selected);
    CCMenu* menu = CCMenu::create(backdrop, NULL);
    // The box itself goes first (before the menus under it too), so that its
    // button and its edit box can be reached.
    menu->setTouchPriority(kZRMessageTouchPriority + 1);
    addChild(menu);
    setTouchPriority(kZRMessageTouchPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    CCNode* root = zr_window::readLayout("ccbfiles/gui_warning_editbox.ccbi", this);
    if (!root) return false;
    addChild(root, 0);
    zr_modal::add(this);
    // Possible only after the layout has been read, since that is what binds m_pEditBox.
    if (m_pEditBox) m_pEditBox->setDelegate(this);
    return true;
}

void ZR_MessageBox5::set(const char* title, const char* placeholder, const char* buttonTitle,
                         ZR_MessageEditDeleate* delegate)
{
    // The delegate has to stay alive until the button is pressed or the box is gone.
    m_pDelegate = delegate;
    if (m_title) m_title->setString(title ? title : "");
    m_bTouched = false;
    m_bEditTouched = false;
    setTitle(m_onOk2, buttonTitle);
    if (m_pEditBox) m_pEditBox->setPlaceHolder(placeholder ? placeholder : "");
}

void ZR_MessageBox5::editBoxEditingDidEnd(CCEditBox* editBox)
{
    if (!editBox) return;
    const char* text = editBox->getText();
    // The cleaned text is a copy, so setText does not read from the buffer it is about to change.
    std::string cleaned = ZR_Format::withoutSixPerEmSpaces(text ? text : "");
    editBox->setText(cleaned.c_str());
}

void ZR_MessageBox5::onConfirmClicked2(CCObject*, CCControlEvent)
{
    // Keeps the box alive to the end of the method, even if setString or the removal below drops
    // the last other reference.
    retain();
    if (m_pDelegate) {
        // Without an edit box the delegate is still called, with an empty string.
        const char* text = m_pEditBox ? m_pEditBox->getText() : "";
        // This copy stays valid even if setString changes the text of the edit box.
        std::string typed = text ? text : "";
        m_pDelegate->setString(typed.c_str());
    }
    removeFromParentAndCleanup(true);
    release();
}

bool ZR_MessageBox5::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    m_bTouched = m_onOk2 && m_onOk2->ccTouchBegan(touch, event);
    // The edit box is asked only when the button refused the touch, so at most one of the two
    // flags is set.
    m_bEditTouched = !m_bTouched && m_pEditBox && m_pEditBox->ccTouchBegan(touch, event);
    return true;
}

void ZR_MessageBox5::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    if (m_bTouched && m_onOk2) m_onOk2->ccTouchMoved(touch, event);
    if (m_bEditTouched && m_pEditBox) m_pEditBox->ccTouchMoved(touch, event);
}

void ZR_MessageBox5::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    // Ending the touch on the button can run onConfirmClicked2, which removes the box while this
    // method is still using its members.
    retain();
    if (m_bEditTouched && m_pEditBox) {
        m_bEditTouched = false;
        m_pEditBox->ccTouchEnded(touch, event);
    }
    if (m_bTouched && m_onOk2) {
        m_bTouched = false;
        m_onOk2->ccTouchEnded(touch, event);
    }
    release();
}

void ZR_MessageBox5::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    if (m_bTouched && m_onOk2) m_onOk2->ccTouchCancelled(touch, event);
    if (m_bEditTouched && m_pEditBox) m_pEditBox->ccTouchCancelled(touch, event);
    m_bTouched = m_bEditTouched = false;
}

SEL_MenuHandler ZR_MessageBox5::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return NULL;
}

SEL_CCControlHandler ZR_MessageBox5::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onConfirmClicked2", ZR_MessageBox5::onConfirmClicked2);
    return NULL;
}

bool ZR_MessageBox5::onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node)
{
    if (target != this || !name) return false;
    if (!strcmp(name, "m_title")) return bindRetained(m_title, node);
    if (!strcmp(name, "m_onOk2")) return bindRetained(m_onOk2, node);
    // A node of another type leaves m_pEditBox null, and the methods that use it test for that.
    if (!strcmp(name, "Account")) {
        // Kept, not retained: the layout holds it.
        m_pEditBox = dynamic_cast<CCEditBox*>(node);
        if (m_pEditBox) m_pEditBox->setFontColor(ccc3(255, 255, 255));
        return false;
    }
    return false;
}
