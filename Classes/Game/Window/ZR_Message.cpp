#include "ZR_Message.h"
#include "ZR_MessageSink.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"

USING_NS_CC;

static ZR_Message* s_sharedMessage = NULL;
static ZR_MessageSink* s_sink = NULL;

static ZR_MessageSink& sink()
{
    static ZR_MessageSink none;
    return s_sink ? *s_sink : none;
}

ZR_Message::ZR_Message() {}

ZR_Message::~ZR_Message()
{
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

void ZR_Message::removeALLMessage()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene && scene->getChildByTag(kZRMessageBoxTag)) scene->removeChildByTag(kZRMessageBoxTag, true);
    sink().removeALLMessage();
}

void ZR_Message::showMessage(const char* text, float seconds)
{
    showMessage(text, seconds, (CCPoint*)NULL);
}

void ZR_Message::showMessage(const char* text, float seconds, CCPoint*)
{
    sink().showWait(text, seconds, NULL, NULL, NULL);
}

void ZR_Message::showMessage(const char* text, float seconds, CCObject* target, SEL_CallFunc callback,
                             CCPoint* position)
{
    sink().showWait(text, seconds, target, callback, position);
}

void ZR_Message::showMessage(float seconds)
{
    sink().showBlocker(seconds);
}

void ZR_Message::showMessage(const char* text)
{
    if (!s_sink) CCLog("message: %s", text ? text : "");
    sink().showLite(text);
}

void ZR_Message::showMessage(const char* title, const char* text, const char* button)
{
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
    if (!s_sink) CCLog("message box: %s", text ? text : "");
    sink().showBox(title, text, button1, button2, target, onButton1, onButton2, position);
}
