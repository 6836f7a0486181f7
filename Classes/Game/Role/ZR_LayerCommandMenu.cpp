#include "ZR_LayerCommandMenu.h"

#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CCDirector.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "platform/CCCommon.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerCommandMenu::ZR_LayerCommandMenu()
    : m_pAnimationManager(nullptr)
    , scrollsize(nullptr)
{
}

ZR_LayerCommandMenu::~ZR_LayerCommandMenu()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(scrollsize);
}

bool ZR_LayerCommandMenu::initWithLayout(const char* layout)
{
    if (!CCLayer::init())
        return false;
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile(layout, this);
    if (root)
    {
        m_pAnimationManager = reader->getAnimationManager();
        CC_SAFE_RETAIN(m_pAnimationManager);
        addChild(root);
    }
    else
    {
        CCLog("ZR_LayerCommandMenu: can't read the layout '%s'", layout);
    }
    reader->release();
    setTouchEnabled(true);
    return true;
}

void ZR_LayerCommandMenu::onOpen()
{
    if (m_pAnimationManager)
    {
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
        m_pAnimationManager->runAnimationsForSequenceNamed("open");
    }
    ZR_Message::removeALLMessage();
}

void ZR_LayerCommandMenu::onClose()
{
    ZR_Message::sharedZR_Message()->showMessage(10.0f);
    if (m_pAnimationManager)
    {
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerCommandMenu::onCloseComplete));
        m_pAnimationManager->runAnimationsForSequenceNamed("close");
    }
    else
    {
        onCloseComplete();
    }
}

void ZR_LayerCommandMenu::onCloseComplete()
{
    // Leaving the parent and clearing the callback drop the last references; keep the
    // menu until the end of the frame.
    retain();
    autorelease();
    ZR_Message::removeALLMessage();
    removeFromParentAndCleanup(true);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_LayerCommandMenu::onExit()
{
    CCLayer::onExit();
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_LayerCommandMenu::registerWithTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool ZR_LayerCommandMenu::ccTouchBegan(CCTouch* pTouch, CCEvent*)
{
    if (!pTouch || !scrollsize)
        return false;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    if (!hub)
        return false;
    CCPoint p = scrollsize->convertToNodeSpace(pTouch->getLocation());
    const CCSize& size = scrollsize->getContentSize();
    if (p.x >= 0 && p.x <= size.width && p.y <= size.height)
        return false;
    hub->onCloseCommander();
    return true;
}

bool ZR_LayerCommandMenu::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pMemberVariableName && strcmp(pMemberVariableName, "scroller") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return false;
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "scrollsize", CCNode*, scrollsize);
    return false;
}

SEL_MenuHandler ZR_LayerCommandMenu::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerCommandMenu::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
