/*
 * Shows two notices in scrolling boxes and leads on to the main hub. The constructor names the
 * layout, binding stores its nodes, onInitDidFinish() places a RichBox in each text area, and
 * onResetWnd() fills both boxes from ZR_PublicNoticeData. That order matters, because the boxes
 * need the bound areas as parents and as the source of their size. The enter button replaces the
 * running scene.
 */
#include "ZR_LoginNotice.h"

#include <string>

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "RichBox.h"
#include "ZR_GameInfo.h"
#include "Game/Startup/ZR_PublicNoticeData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Audio.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Fills one area's box with its text and shows its arrows when the text is
// taller than the area.
void fillArea(RichBox* box, CCNode* area, const std::string& text, CCNode* up, CCNode* down)
{
    // Without a box or an area nothing can be measured, so the arrows keep the state the layout
    // gave them.
    if (!box || !area) return;
    const CCSize& size = area->getContentSize();
    sRbfContent* content = box->getRbContent();
    content->text = text;
    content->width = size.width;
    content->height = size.height;
    content->scrollable = 1;
    // The text and size set above take effect by parsing again, which must come before the height
    // is measured.
    box->reparse();
    // Strictly taller: in an area 200 high, a text of 260 shows both arrows and one of exactly 200
    // hides them.
    bool longer = box->calculateRealHeight() > size.height;
    if (up) up->setVisible(longer);
    if (down) down->setVisible(longer);
}

// Binds a retained node member by exact name.
bool bindNode(CCObject* self, CCObject* target, const char* name, const char* wanted, CCNode* node, CCNode*& member)
{
    if (target != self || !name || std::string(name) != wanted) return false;
    // Binding the same node twice must not add a reference. For a different node, the new one is
    // retained before the old one is released.
    if (node != member) {
        CC_SAFE_RETAIN(node);
        CC_SAFE_RELEASE(member);
        member = node;
    }
    return true;
}

}  // namespace

ZR_LoginNotice::ZR_LoginNotice()
    : m_pContent(nullptr)
    , m_pTitle(nullptr)
    , m_pTopBox(nullptr)
    , m_pContentBox(nullptr)
    , m_pTopUp(nullptr)
    , m_pTopDown(nullptr)
    , m_pNoticeUp(nullptr)
    , m_pNoticeDown(nullptr)
    , m_bEntered(false)
{
    setWndccb("ccbfiles/gui_warning_login.ccbi");
}

ZR_LoginNotice::~ZR_LoginNotice()
{
    // Only the nodes bound by bindNode() are released. The two boxes were never retained here;
    // they belong to the areas they were added to.
    CC_SAFE_RELEASE(m_pContent);
    CC_SAFE_RELEASE(m_pTitle);
    CC_SAFE_RELEASE(m_pTopUp);
    CC_SAFE_RELEASE(m_pTopDown);
    CC_SAFE_RELEASE(m_pNoticeUp);
    CC_SAFE_RELEASE(m_pNoticeDown);
}

CCScene* ZR_LoginNotice::scene()
{
    CCScene* scene = CCScene::create();
    ZR_LoginNotice* board = create();
    // If the board cannot be built, the caller still gets a scene, but an empty one.
    if (scene && board)
        scene->addChild(board);
    return scene;
}

ZR_LoginNotice* ZR_LoginNotice::create()
{
    ZR_LoginNotice* board = new ZR_LoginNotice();
    if (board->init())
    {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

bool ZR_LoginNotice::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode)) return true;
    // Stops at the first name that matches; false means neither the base class nor this board took
    // the node.
    return bindNode(this, pTarget, pMemberVariableName, "Content", pNode, m_pContent) ||
           bindNode(this, pTarget, pMemberVariableName, "Title", pNode, m_pTitle) ||
           bindNode(this, pTarget, pMemberVariableName, "m_pTopUp", pNode, m_pTopUp) ||
           bindNode(this, pTarget, pMemberVariableName, "m_pTopDown", pNode, m_pTopDown) ||
           bindNode(this, pTarget, pMemberVariableName, "m_pNoticeUp", pNode, m_pNoticeUp) ||
           bindNode(this, pTarget, pMemberVariableName, "m_pNoticeDown", pNode, m_pNoticeDown);
}

void ZR_LoginNotice::onInitDidFinish()
{
    ZR_LayerWindowEx::onInitDidFinish();
    // The boxes are children of the bound nodes, so they move and disappear with them.
    m_pTopBox = RichBox::create();
    m_pContentBox = RichBox::create();
    if (m_pContent && m_pContentBox) m_pContent->addChild(m_pContentBox);
    if (m_pTitle && m_pTopBox) m_pTitle->addChild(m_pTopBox);
    // The file path of the music comes from entry 0 of the configuration and is held in a local
    // while its pointer is in use.
    std::string music = ZR_GameInfo::GetConfigValue("background_music.xml", 0, "filepath");
    ZR_Audio::getInstance()->playBackGround(music.c_str(), true, 0.0f);
}

// Pairs each text with its own area and arrows: the content notice uses the m_pNotice arrows, the
// top notice the m_pTop ones. Calling it again replaces the text and decides about the arrows
// anew.
void ZR_LoginNotice::onResetWnd()
{
    ZR_PublicNoticeData* notices = ZR_PublicNoticeData::getInstance();
    fillArea(m_pContentBox, m_pContent, notices->getContentNotice(), m_pNoticeUp, m_pNoticeDown);
    fillArea(m_pTopBox, m_pTitle, notices->getTopNotice(), m_pTopUp, m_pTopDown);
}

SEL_CCControlHandler ZR_LoginNotice::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickEnterGame", ZR_LoginNotice::onClickEnterGame);
    return nullptr;
}

void ZR_LoginNotice::onClickEnterGame(CCObject*, CCControlEvent)
{
    if (m_bEntered) return;
    // Set before the hub is built, so a second tap on the button cannot build and install another
    // one.
    m_bEntered = true;
    CCScene* hub = ZR_SceneMain::scene();
    if (hub) CCDirector::sharedDirector()->replaceScene(hub);
}
