#include "ZR_LayerChatMain.h"

#include <cstring>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CCDirector.h"
#include "menu_nodes/CCMenu.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_chat_btn.ccbi";

}  // namespace

ZR_LayerChatMain::ZR_LayerChatMain()
    : m_pRootNode(nullptr)
    , m_pSprite(nullptr)
{
}

ZR_LayerChatMain::~ZR_LayerChatMain()
{
    CC_SAFE_RELEASE(m_pRootNode);
    CC_SAFE_RELEASE(m_pSprite);
}

ZR_LayerChatMain* ZR_LayerChatMain::create()
{
    ZR_LayerChatMain* button = new ZR_LayerChatMain();
    if (button->init())
    {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool ZR_LayerChatMain::init()
{
    if (!CCLayer::init())
        return false;
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile(kLayout, this);
    reader->release();
    if (!root)
    {
        CCLog("ZR_LayerChatMain: can't read the layout '%s'", kLayout);
        return true;
    }
    m_pRootNode = root;
    m_pRootNode->retain();
    addChild(root);
    CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CCSize button = m_pSprite ? m_pSprite->getContentSize() : CCSizeZero;
    root->setPosition(ccp(screen.width - button.width / 2, screen.height - button.height / 2));
    return true;
}

bool ZR_LayerChatMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pMemberVariableName && strcmp(pMemberVariableName, "scroller") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return false;
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pSprite", CCSprite*, m_pSprite);
    return false;
}

SEL_MenuHandler ZR_LayerChatMain::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerChatMain::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
