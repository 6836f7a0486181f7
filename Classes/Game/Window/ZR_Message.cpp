/*
 * Puts dialogs on the running scene, or passes the request to the sink when one is installed. The
 * wait box, the blocker and the message box share a tag, and removeALLMessage runs before each
 * goes up. The lite notice has its own tag and replaces only an earlier notice, while the
 * text-entry box has no tag and bypasses the sink. Without a sink, nothing appears when no scene
 * is running. The last wait box is also held in a static pointer, so it can be found under a scene
 * that no longer runs.
 */
#include "ZR_Message.h"
#include "ZR_MessageBox.h"
#include "ZR_MessageSink.h"
#include "ZR_Modal.h"

#include "CCDirector.h"
#include "support/CCPointExtension.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"

USING_NS_CC;

static ZR_Message* s_sharedMessage = NULL;
static ZR_MessageSink* s_sink = NULL;

static const float kWaitFadeSeconds = 0.2f;

ZR_Message::ZR_Message() {}

ZR_Message::~ZR_Message()
{
    // With the pointer cleared, the next sharedZR_Message call creates a new instance instead of
    // returning a destroyed one.
    if (s_sharedMessage == this) s_sharedMessage = NULL;
}

ZR_Message* ZR_Message::sharedZR_Message()
{
    if (!s_sharedMessage) s_sharedMessage = new ZR_Message();
    return s_sharedMessage;
}

void ZR_Message::setSink(ZR_MessageSink* s)
{
    s_sink = s;
}

ZR_MessageSink* ZR_Message::getSink()
{
    return s_sink;
}

static CCScene* runningScene()
{
    return CCDirector::sharedDirector()->getRunningScene();
}

static CCPoint windowCentre()
{
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    return ccp(win.width / 2, win.height * 0.5f);
}

// The wait box last shown. A scene pushed over its own before the reply came
// would keep it there, still waiting, for when that scene comes back.
static CCNode* s_lastWaitBox = NULL;

void ZR_Message::removeALLMessage()
{
    CCScene* scene = runningScene();
    if (scene && scene->getChildByTag(kZRMessageBoxTag)) scene->removeChildByTag(kZRMessageBoxTag, true);
    // The tag lookup covers the running scene; this covers a box left under another parent. With
    // no running scene, scene is null, so a box that still has a parent is removed here too.
    if (s_lastWaitBox && s_lastWaitBox->getParent() && s_lastWaitBox->getParent() != scene)
        s_lastWaitBox->removeFromParentAndCleanup(true);
    // Gives back the reference taken in showWaitBox. A box that ended by itself has no parent any
    // more but stays allocated until this point.
    CC_SAFE_RELEASE_NULL(s_lastWaitBox);
    if (s_sink) s_sink->removeALLMessage();
}

// The wait box on the running scene; `withTarget` is the form that plays the
// timeline, takes a position and may call back.
static void showWaitBox(const char* text, float seconds, bool withTarget, CCObject* target, SEL_CallFunc callback,
                        CCPoint* position)
{
    if (s_sink) {
        s_sink->showWait(text, seconds, target, callback, position);
        return;
    }
    ZR_Message::removeALLMessage();
    CCScene* scene = runningScene();
    if (!scene) return;
    ZR_MessageBox3* box = ZR_MessageBox3::create();
    if (!box) return;
    scene->addChild(box, kZRMessageZOrder);
    zr_modal::add(box);
    if (withTarget) box->set(text);
    box->setPosition(withTarget && position ? *position : windowCentre());
    box->setTag(kZRMessageBoxTag);
    // The static pointer needs its own reference, since the box can remove itself before
    // removeALLMessage looks at it.
    box->retain();
    s_lastWaitBox = box;
    // With seconds = 2 the box stands for 2 s, fades for 0.2 s, makes the call at about 2.2 s and
    // then removes itself. Removing the box earlier with cleanup stops the sequence, and the call
    // with it.
    CCArray* steps = CCArray::create();
    steps->addObject(CCDelayTime::create(seconds));
    steps->addObject(CCFadeOut::create(kWaitFadeSeconds));
    if (withTarget && target && callback) steps->addObject(CCCallFunc::create(target, callback));
    steps->addObject(CCCallFunc::create(box, callfunc_selector(ZR_MessageBox3::MessageOver)));
    box->runAction(CCSequence::create(steps));
}

void ZR_Message::showMessage(const char* text, float seconds)
{
    showMessage(text, seconds, (CCPoint*)NULL);
}

void ZR_Message::showMessage(const char* text, float seconds, CCPoint* position)
{
    // With withTarget false the box is centred whatever position holds; only a sink gets to see
    // the position.
    showWaitBox(text, seconds, false, NULL, NULL, position);
}

void ZR_Message::showMessage(const char* text, float seconds, CCObject* target, SEL_CallFunc callback,
                             CCPoint* position)
{
    showWaitBox(text, seconds, true, target, callback, position);
}

void ZR_Message::showMessage(float seconds)
{
    if (s_sink) {
        s_sink->showBlocker(seconds);
        return;
    }
    removeALLMessage();
    CCScene* scene = runningScene();
    if (!scene) return;
    ZR_MessageBox3* box = ZR_MessageBox3::create();
    if (!box) return;
    scene->addChild(box, kZRMessageZOrder);
    // Without its children the box shows nothing, but the layer itself stays and still claims
    // touches.
    box->removeAllChildrenWithCleanup(true);
    zr_modal::add(box);
    box->setPosition(windowCentre());
    box->setTag(kZRMessageBoxTag);
    box->runAction(CCSequence::create(CCDelayTime::create(seconds),
                                      CCCallFunc::create(box, callfunc_selector(ZR_MessageBox3::MessageOver)), NULL));
}

void ZR_Message::showNotOpen()
{
    sharedZR_Message()->showMessage("暂未开放");
}

void ZR_Message::showMessage(const char* text)
{
    if (s_sink) {
        s_sink->showLite(text);
        return;
    }
    CCScene* scene = runningScene();
    if (!scene) {
        CCLog("message: %s", text ? text : "");
        return;
    }
    while (scene->getChildByTag(kZRMessageLiteTag)) scene->removeChildByTag(kZRMessageLiteTag, true);
    ZR_MessageBox4* box = ZR_MessageBox4::create();
    if (!box) return;
    scene->addChild(box, kZRMessageZOrder);
    box->setTag(kZRMessageLiteTag);
    // Comes after addChild because set removes the box at once when there is no timeline to play;
    // a box added after that would stay on the scene.
    box->set(text);
}

void ZR_Message::showMessage(const char* title, const char* text, const char* button)
{
    // The null button2 is what selects the one-button form.
    showMessage(title, text, button, NULL, NULL, NULL, NULL, NULL);
}

void ZR_Message::showMessage(const char* title, const char* text, const char* button, CCObject* target,
                             SEL_MenuHandler onButton)
{
    showMessage(title, text, button, NULL, target, onButton, NULL, NULL);
}

void ZR_Message::showMessage(const char* title, const char* text, const char* button1, const char* button2,
                             CCObject* target, SEL_MenuHandler onButton1, SEL_MenuHandler onButton2)
{
    showMessage(title, text, button1, button2, target, onButton1, onButton2, NULL);
}

void ZR_Message::showMessage(const char* title, const char* text, const char* button1, const char* button2,
                             CCObject* target, SEL_MenuHandler onButton1, SEL_MenuHandler onButton2,
                             CCPoint* position)
{
    if (s_sink) {
        s_sink->showBox(title, text, button1, button2, target, onButton1, onButton2, position);
        return;
    }
    removeALLMessage();
    CCScene* scene = runningScene();
    if (!scene) {
        CCLog("message box: %s", text ? text : "");
        return;
    }
    ZR_MessageBox2* box = ZR_MessageBox2::create();
    if (!box) return;
    scene->addChild(box, kZRMessageZOrder, kZRMessageBoxTag);
    box->set(title, text, button1, button2, target, onButton1, onButton2);
    if (position) {
        CCSize win = CCDirector::sharedDirector()->getWinSize();
        // The box's middle lies at half the window height, so the layer moves by the difference:
        // with a height of 640 and position->y = 400 it goes up by 80. position->x is not used.
        box->setPosition(ccp(0, position->y - win.height / 2));
    }
}

void ZR_Message::showEditBox(const char* title, const char* placeholder, const char* buttonTitle,
                             ZR_MessageEditDeleate* delegate)
{
    CCScene* scene = runningScene();
    if (!scene) return;
    ZR_MessageBox5* box = ZR_MessageBox5::create();
    if (!box) return;
    // Nothing is removed first, so the box can stand together with an open message box, and a
    // further call adds another one.
    scene->addChild(box, kZRMessageZOrder);
    box->set(title, placeholder, buttonTitle, delegate);
}
