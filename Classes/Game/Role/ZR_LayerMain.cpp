#include "ZR_LayerMain.h"

#include <cstring>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_index.ccbi";

}  // namespace

ZR_LayerMain::ZR_LayerMain()
    : m_nLastSubLayer(0)
{
}

ZR_LayerMain::~ZR_LayerMain()
{
}

ZR_LayerMain* ZR_LayerMain::create()
{
    ZR_LayerMain* screen = new ZR_LayerMain();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerMain::init()
{
    if (!CCLayer::init())
        return false;
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile(kLayout, this);
    reader->release();
    if (root)
        addChild(root);
    else
        CCLog("ZR_LayerMain: can't read the layout '%s'", kLayout);
    onResetWnd();
    return true;
}

void ZR_LayerMain::enterSubLayer(int type)
{
    if (type < 2 || type > 11)
        return;
    m_nLastSubLayer = type;
    // The pages' windows belong to their own subsystems and are not in the client yet.
    CCLog("ZR_LayerMain: page %d has no window yet", type);
}

void ZR_LayerMain::onScrollGerClicked(CCObject*)
{
    enterSubLayer(2);
}

void ZR_LayerMain::onScrollEquipClicked(CCObject*)
{
    enterSubLayer(3);
}

bool ZR_LayerMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerMain::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollGerClicked", ZR_LayerMain::onScrollGerClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onScrollEquipClicked", ZR_LayerMain::onScrollEquipClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMain::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
