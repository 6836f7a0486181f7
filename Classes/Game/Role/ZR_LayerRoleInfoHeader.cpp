/*
 * Shows the role's name, level, money, experience and energy in a strip read from a layout, and
 * keeps it current. init reads the layout, which binds labels and sprites through
 * onAssignCCBMemberVariable, then fills the labels and swaps the two sprites for progress timers.
 * After that, onServerMsgRecv picks by reply id which labels and bars to refresh. The values come
 * from the ZR_RoleData singleton, not from the reply, so that data has to be updated before the
 * handler runs. Button clicks open the detail window or are handed to ZR_RoleData.
 */
#include "ZR_LayerRoleInfoHeader.h"

#include <cstring>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "Game/Window/ZR_LabelFit.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_LayerRoleDetail.h"
#include "ZR_ReplyHead.h"
#include "ZR_RoleData.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionProgressTimer.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "misc_nodes/CCProgressTimer.h"
#include "platform/CCCommon.h"
#include "support/CCPointExtension.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_role_header.ccbi";

// The constructor registers and the destructor unregisters by this one list, so the two stay
// paired. An id needs both an entry here and a case in onServerMsgRecv to have an effect.
const unsigned short kHeaderReplies[] = {10106, 10107, 10108, 10109, 10110, 10111, 10112, 10113, 10114, 10186};

// The role detail window sits above the hub's content on the running scene.
const int kRoleDetailZOrder = 3;

// The name's field: from its left edge to the level tag.
const float kNameFieldWidth = 112.0f;
const float kBarDelay = 0.4f;
const float kBarMove = 0.2f;
const float kBarLevelUpStep = 0.1f;

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Experience into the level and the experience the level spans.
void levelProgress(ZR_RoleData* role, long long& into, long long& span)
{
    // getExpByLevel is used as a running total, so the totals of the level below and of this level
    // bound the current one. With totals of 1000 for level 4 and 1500 for level 5, a level 5 role
    // holding 1200 gives into 200 and span 500.
    const int level = role->getLevel();
    const long long previous = (long long)role->getExpByLevel(level - 1);
    into = (long long)role->getEXP() - previous;
    span = (long long)role->getExpByLevel(level) - previous;
}

}  // namespace

ZR_LayerRoleInfoHeader::ZR_LayerRoleInfoHeader()
    : headinfo(nullptr)
    , roleName(nullptr)
    , roleLevel(nullptr)
    , roleVip(nullptr)
    , roletotalgold(nullptr)
    , rolecoin(nullptr)
    , rolereputation(nullptr)
    , roleExp(nullptr)
    , roleEnergy(nullptr)
    , spriteExp(nullptr)
    , spriteEnergy(nullptr)
    , m_pExpBar(nullptr)
    , m_pEnergyBar(nullptr)
{
    // Each registration made here is undone in the destructor, also when init fails and create
    // deletes the object.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kHeaderReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerRoleInfoHeader::onServerMsgRecv), this);
}

ZR_LayerRoleInfoHeader::~ZR_LayerRoleInfoHeader()
{
    unscheduleAllSelectors();
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kHeaderReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // These balance the references the assigner macro takes when it binds a member; the two bars
    // were retained in makeBar.
    CC_SAFE_RELEASE(headinfo);
    CC_SAFE_RELEASE(roleName);
    CC_SAFE_RELEASE(roleLevel);
    CC_SAFE_RELEASE(roleVip);
    CC_SAFE_RELEASE(roletotalgold);
    CC_SAFE_RELEASE(rolecoin);
    CC_SAFE_RELEASE(rolereputation);
    CC_SAFE_RELEASE(roleExp);
    CC_SAFE_RELEASE(roleEnergy);
    CC_SAFE_RELEASE(spriteExp);
    CC_SAFE_RELEASE(spriteEnergy);
    CC_SAFE_RELEASE(m_pExpBar);
    CC_SAFE_RELEASE(m_pEnergyBar);
}

ZR_LayerRoleInfoHeader* ZR_LayerRoleInfoHeader::create()
{
    ZR_LayerRoleInfoHeader* header = new ZR_LayerRoleInfoHeader();
    if (header->init())
    {
        header->autorelease();
        return header;
    }
    delete header;
    return nullptr;
}

bool ZR_LayerRoleInfoHeader::init()
{
    if (!CCLayer::init())
        return false;
    // Passing this lets members be bound while the layout loads, so the show methods and makeBar
    // have to come after it. Without a layout the members stay null and init still succeeds.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
        addChild(root);

    showName();
    showLevel();
    showVip();
    showGold();
    showCoin();
    showReputation();
    showExp();
    showEnergy();

    ZR_RoleData* role = ZR_RoleData::getInstance();
    m_pExpBar = makeBar(spriteExp, roleExp, role->getExpPercent());
    m_pEnergyBar = makeBar(spriteEnergy, roleEnergy, role->getEnergyPercent());
    return true;
}

CCProgressTimer* ZR_LayerRoleInfoHeader::makeBar(CCSprite* sprite, CCNode* label, float percent)
{
    if (!sprite)
        return nullptr;
    // The parent is fetched before the sprite is removed, because removal clears it. The sprite
    // itself survives the removal through the reference its member holds.
    CCNode* parent = sprite->getParent();
    // The bar takes over the sprite's z-order, so a label one above it is drawn on top of the
    // fill.
    if (label && label->getParent())
        label->getParent()->reorderChild(label, sprite->getZOrder() + 1);
    const CCPoint position = sprite->getPosition();
    const int zOrder = sprite->getZOrder();
    const float scaleX = sprite->getScaleX();
    sprite->removeFromParentAndCleanup(true);

    CCProgressTimer* bar = CCProgressTimer::create(sprite);
    if (!bar)
        return nullptr;
    bar->setType(kCCProgressTimerTypeBar);
    // A midpoint at x 0 with change only along x pins the left edge: at 40 percent the left 40
    // percent of the image shows at full height.
    bar->setMidpoint(ccp(0, 1));
    bar->setBarChangeRate(ccp(1, 0));
    bar->setPosition(position);
    if (parent)
        parent->addChild(bar, zOrder);
    bar->setPercentage(percent);
    bar->setScaleX(scaleX);
    // create returns an autoreleased timer, so this reference keeps the member valid; the
    // destructor gives it back.
    bar->retain();
    return bar;
}

// ---- labels ------------------------------------------------------------------

void ZR_LayerRoleInfoHeader::showName()
{
    setText(roleName, ZR_RoleData::getInstance()->getName());
    // Fitting comes after the text is set, as the width depends on the string.
    zr_window::fitLabelWidth(roleName, kNameFieldWidth);
}

void ZR_LayerRoleInfoHeader::showLevel()
{
    setText(roleLevel, std::to_string((int)ZR_RoleData::getInstance()->getLevel()));
}

void ZR_LayerRoleInfoHeader::showVip()
{
    setText(roleVip, std::to_string((int)ZR_RoleData::getInstance()->getVipLevel()));
}

void ZR_LayerRoleInfoHeader::showGold()
{
    setText(roletotalgold, std::to_string(ZR_RoleData::getInstance()->getGoldOnHand()));
}

void ZR_LayerRoleInfoHeader::showCoin()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    setText(rolecoin, role->getNumChangeShow(role->getCoin()));
}

void ZR_LayerRoleInfoHeader::showReputation()
{
    setText(rolereputation, std::to_string(ZR_RoleData::getInstance()->getReputation()));
}

void ZR_LayerRoleInfoHeader::showExp()
{
    long long into = 0;
    long long span = 0;
    levelProgress(ZR_RoleData::getInstance(), into, span);
    setText(roleExp, std::to_string(into) + "/" + std::to_string(span));
}

void ZR_LayerRoleInfoHeader::showEnergy()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    setText(roleEnergy, std::to_string((int)role->getEnergy()) + "/" + std::to_string((int)role->getEnergyMax()));
}

// ---- bars --------------------------------------------------------------------

void ZR_LayerRoleInfoHeader::runEnergyBar()
{
    if (!m_pEnergyBar)
        return;
    // Stopping leaves the bar at its partly moved percentage, so a second reply continues from
    // there: a bar caught at 40 on its way to 60 moves on from 40.
    m_pEnergyBar->stopAllActions();
    const float now = m_pEnergyBar->getPercentage();
    m_pEnergyBar->runAction(CCProgressFromTo::create(kBarMove, now, ZR_RoleData::getInstance()->getEnergyPercent()));
}

void ZR_LayerRoleInfoHeader::runExpBar(bool levelUp)
{
    if (!m_pExpBar)
        return;
    const float target = ZR_RoleData::getInstance()->getExpPercent();
    const float now = m_pExpBar->getPercentage();
    // A run still going would fight the new one for the bar.
    m_pExpBar->stopAllActions();
    // A target below the shown value is treated as a passed level even without the flag: from 80
    // to 15 the bar fills to 100, then grows from 0 to 15. The two 0.1 s steps last as long as the
    // single 0.2 s move, so either run ends 0.6 s after its start.
    if (levelUp || now > target)
    {
        m_pExpBar->runAction(CCSequence::create(CCDelayTime::create(kBarDelay),
                                                CCProgressFromTo::create(kBarLevelUpStep, now, 100.0f),
                                                CCProgressFromTo::create(kBarLevelUpStep, 0.0f, target), NULL));
    }
    else
    {
        m_pExpBar->runAction(CCSequence::create(CCDelayTime::create(kBarDelay),
                                                CCProgressFromTo::create(kBarMove, now, target), NULL));
    }
}

// ---- replies and buttons -----------------------------------------------------------

void ZR_LayerRoleInfoHeader::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 10106:
    case 10114:
    case 10186:
        showEnergy();
        runEnergyBar();
        break;
    // A new level shifts the bounds behind the experience text, so that is redrawn along with the
    // level. The flag forces the fill-up run even when the new percentage is higher than the one
    // shown, such as 30 to 50.
    case 10107:
        showLevel();
        showExp();
        runExpBar(true);
        showEnergy();
        runEnergyBar();
        break;
    case 10108:
        runExpBar(false);
        showExp();
        break;
    case 10109: showCoin(); break;
    case 10110: showReputation(); break;
    case 10111:
    case 10112: showGold(); break;
    case 10113: showVip(); break;
    default: break;
    }
}

void ZR_LayerRoleInfoHeader::onCommitClicked(CCObject*)
{
    // The window is added to the scene rather than to this strip, so its z-order counts among the
    // scene's children. Without a running scene the click does nothing.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return;
    if (ZR_LayerRoleDetail* detail = ZR_LayerRoleDetail::create())
        scene->addChild(detail, kRoleDetailZOrder);
}

void ZR_LayerRoleInfoHeader::onBuyEnergeClick(CCObject*)
{
    ZR_RoleData::getInstance()->buyEenergy();
}

void ZR_LayerRoleInfoHeader::onChargeClick(CCObject*)
{
    ZR_RoleData::getInstance()->goCharge();
}

bool ZR_LayerRoleInfoHeader::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                       CCNode* pNode)
{
    // The base class gets the first look at each name. The macros compare target and name, retain
    // the node and return true, so their strings have to match the names in the layout.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "headinfo", CCMenu*, headinfo);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "roleName", CCLabelTTF*, roleName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "roleLevel", CCLabelTTF*, roleLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "roleVip", CCLabelTTF*, roleVip);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "roletotalgold", CCLabelTTF*, roletotalgold);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "rolecoin", CCLabelTTF*, rolecoin);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "rolereputation", CCLabelTTF*, rolereputation);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "roleExp", CCLabelTTF*, roleExp);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "roleEnergy", CCLabelTTF*, roleEnergy);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "spriteExp", CCSprite*, spriteExp);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "spriteEnergy", CCSprite*, spriteEnergy);
    return false;
}

SEL_MenuHandler ZR_LayerRoleInfoHeader::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerRoleInfoHeader::onCommitClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBuyEnergeClick", ZR_LayerRoleInfoHeader::onBuyEnergeClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChargeClick", ZR_LayerRoleInfoHeader::onChargeClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerRoleInfoHeader::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerRoleInfoHeader::onNodeLoaded(CCNode*, CCNodeLoader*)
{
}
