#include "ZR_LayerChatMain.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "Game/Window/ZR_Message.h"
#include "cocoa/CCArray.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "menu_nodes/CCMenu.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_chat_btn.ccbi";
const int kTouchPriority = -128;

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
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return true;
    m_pRootNode = root;
    m_pRootNode->retain();
    addChild(root);
    CCSize screen = CCDirector::sharedDirector()->getWinSize();
    CCSize button = m_pSprite ? m_pSprite->getContentSize() : CCSizeZero;
    root->setPosition(ccp(screen.width - button.width / 2, screen.height - button.height / 2));
    setTouchEnabled(true);
    return true;
}

void ZR_LayerChatMain::registerWithTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool ZR_LayerChatMain::ccTouchBegan(CCTouch* pTouch, CCEvent*)
{
    if (!m_pSprite || !isVisible())
        return false;
    if (CCNode* parent = getParent())
    {
        CCArray* siblings = parent->getChildren();
        for (unsigned int i = 0; siblings && i < siblings->count(); ++i)
        {
            CCNode* sibling = dynamic_cast<CCNode*>(siblings->objectAtIndex(i));
            if (sibling && sibling != this && sibling->getZOrder() > getZOrder())
                return false;
        }
    }
    const CCPoint at = m_pSprite->convertToNodeSpace(pTouch->getLocation());
    const CCSize size = m_pSprite->getContentSize();
    return at.x > 0 && at.x < size.width && at.y > 0 && at.y < size.height;
}

void ZR_LayerChatMain::ccTouchEnded(CCTouch*, CCEvent*)
{
    ZR_Message::showNotOpen();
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
