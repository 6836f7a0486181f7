/*
 * Shows one name in a label read from a layout. The setter only stores the text and marks the
 * window dirty; onResetWnd later copies it into the label.
 */
#include "ZR_NodeLuckyPlayer.h"

#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeLuckyPlayer::ZR_NodeLuckyPlayer()
    : name(nullptr)
{
}

ZR_NodeLuckyPlayer::~ZR_NodeLuckyPlayer()
{
    CC_SAFE_RELEASE(name);
}

ZR_NodeLuckyPlayer* ZR_NodeLuckyPlayer::create()
{
    ZR_NodeLuckyPlayer* widget = new ZR_NodeLuckyPlayer();
    if (widget->init())
    {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

bool ZR_NodeLuckyPlayer::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/obj_boss_scorelucky.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    return true;
}

bool ZR_NodeLuckyPlayer::onAssignCCBMemberVariable(CCObject* pTarget, const char* member, CCNode* pNode)
{
    // Only the layout's "name" entry is bound, and only when this widget is the target.
    return pTarget == this && zr_window::bind(member, "name", pNode, name);
}

void ZR_NodeLuckyPlayer::setLuckyPlayerData(const char* text)
{
    if (!text)
        return;
    // The text is copied, so the caller's buffer need not last until the label is refreshed.
    m_Name = text;
    dirty();
}

void ZR_NodeLuckyPlayer::onResetWnd()
{
    if (name)
        name->setString(m_Name.c_str());
}
