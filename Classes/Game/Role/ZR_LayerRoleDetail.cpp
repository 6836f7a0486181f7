/*
 * Reads a layout whose nodes bind to the label and card members, then fills them from ZR_RoleData
 * when the window is built. After that only the recoverable counters move: a one-second timer
 * redraws their countdowns against the server clock, and certain server messages rewrite both
 * counts and countdowns. The role data is the one source of values, so a message serves only as a
 * signal to read it again. Binding must come before filling, because text meant for an unbound
 * label is dropped. The buttons close the window first and then hand over to the role data.
 */
#include "ZR_LayerRoleDetail.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/Window/ZR_LabelFit.h"
#include "Game/Window/ZR_RewardRows.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_Format.h"
#include "ZR_RoleData.h"
#include "ZR_TitleManager.h"
#include "ZR_TitleTemplete.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_role_infomation.ccbi";

// The name's field: from its left edge to the panel's inner right edge.
const float kNameFieldWidth = 180.0f;
const unsigned short kPurchaseResult = 10106;
const unsigned short kEnergyUpdate = 10114;
const unsigned short kDiscoveryUpdate = 10115;
const unsigned short kPvpUpdate = 10116;
const unsigned short kPlunderUpdate = 10117;
// The constructor registers and the destructor unregisters by this one list, which keeps the two
// in step. An id added here also needs a case in onServerMsgRecv, whose default ignores it.
const unsigned short kReplies[] = {kPurchaseResult, kEnergyUpdate, kDiscoveryUpdate, kPvpUpdate, kPlunderUpdate};

// A label stays null when the layout lacks it or binds a node of another kind, so the fill methods
// can pass their members here unchecked.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Seconds to a counter's next point: 0 when it is full or the time has passed
// (`passed` tells the latter).
long long secondsLeft(unsigned int value, unsigned int max, unsigned int next, long long now, bool& passed)
{
    // Reset on each call, since tick shares one flag between its counters and a stale true would
    // carry over to the next one.
    passed = false;
    // Fullness is tested before the time, so a full counter with an old next time gives 0 and is
    // not reported as passed. A counter whose cap is still 0 counts as full too.
    if (value >= max)
        return 0;
    // The difference is signed so that it can fall below zero. With value 3 of 5 and next at 1000,
    // a clock of 940 gives 60, while 1010 gives -10, which is returned as 0 with passed set. At
    // exactly 1000 the result is 0 and passed stays false.
    long long left = (long long)next - now;
    if (left < 0)
    {
        passed = true;
        left = 0;
    }
    return left;
}

// Takes seconds that are not negative, as secondsLeft returns them: 125 reads 02:05 and 3725 reads
// 62:05.
std::string countdownText(long long left)
{
    // Minutes are not folded into hours.
    return ZR_Format::fill("下一点恢复：%02d:%02d", {left / 60, left % 60});
}

}  // namespace

// The members must start as null, because onAssignCCBMemberVariable releases the old value before
// storing a new one.
ZR_LayerRoleDetail::ZR_LayerRoleDetail()
    : roleName(nullptr)
    , roleTitle(nullptr)
    , roleLevel(nullptr)
    , roleExp(nullptr)
    , roleVip(nullptr)
    , roleGold(nullptr)
    , roleGoldUse(nullptr)
    , roleCoin(nullptr)
    , roleReputation(nullptr)
    , roleEnergy(nullptr)
    , roleEnergyNextRecoryTime(nullptr)
    , roleDiscoveryTime(nullptr)
    , roleDisNextRecoryTime(nullptr)
    , rolePVPTimes(nullptr)
    , m_pNextPvp(nullptr)
    , rolePlunderTimes(nullptr)
    , m_pNextPlunder(nullptr)
    , roleSinglePVPTImes(nullptr)
    , m_pRoleCard(nullptr)
{
    // Registering here rather than in init pairs with the destructor, so a window that create
    // deletes after a failed init is unregistered as well.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerRoleDetail::onServerMsgRecv), this);
}

ZR_LayerRoleDetail::~ZR_LayerRoleDetail()
{
    // At shutdown the client may be gone before this window, so it is asked for only while it is
    // alive.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // Each release balances the retain made when the node was bound. The macro skips members that
    // were never bound.
    CC_SAFE_RELEASE(roleName);
    CC_SAFE_RELEASE(roleTitle);
    CC_SAFE_RELEASE(roleLevel);
    CC_SAFE_RELEASE(roleExp);
    CC_SAFE_RELEASE(roleVip);
    CC_SAFE_RELEASE(roleGold);
    CC_SAFE_RELEASE(roleGoldUse);
    CC_SAFE_RELEASE(roleCoin);
    CC_SAFE_RELEASE(roleReputation);
    CC_SAFE_RELEASE(roleEnergy);
    CC_SAFE_RELEASE(roleEnergyNextRecoryTime);
    CC_SAFE_RELEASE(roleDiscoveryTime);
    CC_SAFE_RELEASE(roleDisNextRecoryTime);
    CC_SAFE_RELEASE(rolePVPTimes);
    CC_SAFE_RELEASE(m_pNextPvp);
    CC_SAFE_RELEASE(rolePlunderTimes);
    CC_SAFE_RELEASE(m_pNextPlunder);
    CC_SAFE_RELEASE(roleSinglePVPTImes);
    CC_SAFE_RELEASE(m_pRoleCard);
}

ZR_LayerRoleDetail* ZR_LayerRoleDetail::create()
{
    ZR_LayerRoleDetail* window = new ZR_LayerRoleDetail();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // Not autoreleased yet, so the sole reference is dropped by deleting directly.
    delete window;
    return nullptr;
}

bool ZR_LayerRoleDetail::init()
{
    if (!CCLayer::init())
        return false;


    // Passing this as the owner leads the layout's named nodes and buttons back to the assign and
    // resolve methods below. The fills therefore have to follow this call. Without a root the
    // window still opens, with its labels null and skipped.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
    {
        // Its buttons answer ahead of its lists.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root, 1);
    }

    fillRole();
    fillCounts();
    fillCard();
    schedule(schedule_selector(ZR_LayerRoleDetail::tick), 1.0f);
    // The timer first fires after its interval, so this call keeps the layout's placeholder
    // countdowns from showing for the first second.
    tick(0);
    return true;
}

// Runs once, from init; the texts written here stay as they are while the window is open.
void ZR_LayerRoleDetail::fillRole()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (roleName)
        roleName->setString(role->getName());
    // Fitting has to follow setString, since the width depends on the text.
    zr_window::fitLabelWidth(roleName, kNameFieldWidth);
    if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(role->getTitle()))
        setText(roleTitle, ZR_Format::fill("官爵：%s", {title->getTitleName()}));
    const int level = role->getLevel();
    setText(roleLevel, ZR_Format::fill("等级：%d", {level}));
    // getExpByLevel is used as a running total, so the span of the current level is the difference
    // of two neighbouring totals. With totals of 1000 and 1500 and an experience of 1200, the
    // label reads 200/500. At level 1 this asks for the total of level 0.
    const long long below = (long long)role->getExpByLevel(level - 1);
    const long long span = (long long)role->getExpByLevel(level) - below;
    const long long into = (long long)role->getEXP() - below;
    setText(roleExp, ZR_Format::fill("经验：%lld/%lld", {into, span}));
    setText(roleVip, ZR_Format::fill("VIP等级：%d", {(int)role->getVipLevel()}));
    // Two balances are shown as one sum: 300 and 50 read 350.
    setText(roleGold, ZR_Format::fill("元宝：%d", {(long long)role->getGold() + role->getGoldBoune()}));
    setText(roleGoldUse, ZR_Format::fill("消费积分：%d", {role->getGoldUsed()}));
    setText(roleCoin, ZR_Format::fill("银两：%d", {role->getCoin()}));
    setText(roleReputation, ZR_Format::fill("声望：%d", {role->getReputation()}));
    // No message carries this counter's cap: until one is set, the tries stand alone rather than as "n/0".
    const int cap = role->getRandomPVPTimeMax();
    setText(roleSinglePVPTImes,
            cap > 0 ? ZR_Format::fill("讨伐次数:%d/%d", {(int)role->getRandomPVPTime(), cap})
                    : ZR_Format::fill("讨伐次数:%d", {(int)role->getRandomPVPTime()}));
}

// Kept to the counters that recover with time, so onServerMsgRecv can call it again without
// redoing the rest. The texts match those in tick, and a change of wording has to be made in both.
void ZR_LayerRoleDetail::fillCounts()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    setText(roleEnergy, ZR_Format::fill("体力：%d/%d", {(int)role->getEnergy(), (int)role->getEnergyMax()}));
    setText(roleDiscoveryTime, ZR_Format::fill("探索次数:%d/%d", {(int)role->getDiscoveryTimes(),
                                                                  (int)role->getDiscoveryTimesMax()}));
    setText(rolePVPTimes, ZR_Format::fill("争霸次数:%d/%d", {(int)role->getPVPTimes(), (int)role->getPVPTimesMax()}));
    setText(rolePlunderTimes,
            ZR_Format::fill("夺宝次数:%d/%d", {(int)role->getPlunderTimes(), (int)role->getPlunderTimesMax()}));
}

// Each early return leaves the card with the picture the layout gave it.
void ZR_LayerRoleDetail::fillCard()
{
    if (!m_pRoleCard)
        return;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(role->getTitle());
    if (!title)
        return;
    // Only a sex of 1 takes the M card; any other value takes the F card.
    const char* frameName = role->getSex() == 1 ? title->getMCardFrame() : title->getFCardFrame();
    if (!frameName || !*frameName)
        return;
    // The name is tried as an image file first and then, below, as a frame already in the sprite
    // frame cache, so a title may name either.
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(frameName))
    {
        // The content size is in points, the unit createWithTexture expects, so the frame covers
        // the whole image at any content scale.
        const CCSize& size = texture->getContentSize();
        if (CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)))
        {
            m_pRoleCard->setDisplayFrame(frame);
            return;
        }
    }
    if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName))
        m_pRoleCard->setDisplayFrame(frame);
}

// Ignores its time argument and works from the server clock, so a late or extra call does no harm
// and init and onServerMsgRecv can pass 0. A passed counter shows 00:00 and has its count reread
// each second until the role data holds a later next time or a full count.
void ZR_LayerRoleDetail::tick(float)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const long long now = SocketClient::getInstance()->getServerTime();
    bool passed = false;

    long long left = secondsLeft(role->getEnergy(), role->getEnergyMax(), role->getNextEnergyTime(), now, passed);
    if (passed)
        setText(roleEnergy, ZR_Format::fill("体力：%d/%d", {(int)role->getEnergy(), (int)role->getEnergyMax()}));
    setText(roleEnergyNextRecoryTime, countdownText(left));

    left = secondsLeft(role->getDiscoveryTimes(), role->getDiscoveryTimesMax(), role->getNextDscvTime(), now, passed);
    if (passed)
        setText(roleDiscoveryTime, ZR_Format::fill("探索次数:%d/%d", {(int)role->getDiscoveryTimes(),
                                                                      (int)role->getDiscoveryTimesMax()}));
    setText(roleDisNextRecoryTime, countdownText(left));

    left = secondsLeft(role->getPVPTimes(), role->getPVPTimesMax(), role->getNextPvpcvTime(), now, passed);
    if (passed)
        setText(rolePVPTimes,
                ZR_Format::fill("争霸次数:%d/%d", {(int)role->getPVPTimes(), (int)role->getPVPTimesMax()}));
    setText(m_pNextPvp, countdownText(left));

    left = secondsLeft(role->getPlunderTimes(), role->getPlunderTimesMax(), role->getNextPlundercvTime(), now, passed);
    if (passed)
        setText(rolePlunderTimes,
                ZR_Format::fill("夺宝次数:%d/%d", {(int)role->getPlunderTimes(), (int)role->getPlunderTimesMax()}));
    setText(m_pNextPlunder, countdownText(left));
}

void ZR_LayerRoleDetail::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // A null body means there is nothing to act on, and id is not used in that case. The body
    // itself is not read here.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kPurchaseResult:
    case kEnergyUpdate:
    case kDiscoveryUpdate:
    case kPvpUpdate:
    case kPlunderUpdate:
        // The counts follow every update, not only a passed next-point time.
        fillCounts();
        // Redraws the countdowns at once, as an update may have moved a next time or filled a
        // counter.
        tick(0);
        break;
    default:
        break;
    }
}

void ZR_LayerRoleDetail::close()
{
    // The button that asked is still in its touch handling: keep the window to the end of the frame.
    retain();
    // Balances the retain, which must come before the removal: the parent's reference may be the
    // last one. The click handlers go on running after close returns, and the deferred release
    // keeps the object valid for them.
    autorelease();
    // Cleanup also unschedules tick.
    removeFromParentAndCleanup(true);
}

void ZR_LayerRoleDetail::onBuyEnergeClick(CCObject*)
{
    close();
    ZR_RoleData::getInstance()->buyEenergy();
}

void ZR_LayerRoleDetail::onChargeClick(CCObject*)
{
    close();
    ZR_RoleData::getInstance()->goCharge();
}

void ZR_LayerRoleDetail::onCommitClicked(CCObject*, CCControlEvent)
{
    close();
}

void ZR_LayerRoleDetail::onDetailClicked(CCObject*, CCControlEvent)
{
}

bool ZR_LayerRoleDetail::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first chance to claim a name, so one it accepts never reaches the
    // table.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    struct Label
    {
        const char* name;
        // The address of the member, so that the loop can replace the pointer itself.
        CCLabelTTF** member;
    };
    // The names are compared exactly with those in the layout, so the spelling here has to change
    // together with it. A label missing from this table stays null and its text is never shown.
    const Label labels[] = {
        {"roleTitle", &roleTitle},
        {"roleLevel", &roleLevel},
        {"roleExp", &roleExp},
        {"roleVip", &roleVip},
        {"roleGold", &roleGold},
        {"roleGoldUse", &roleGoldUse},
        {"roleCoin", &roleCoin},
        {"roleReputation", &roleReputation},
        {"roleEnergy", &roleEnergy},
        {"roleEnergyNextRecoryTime", &roleEnergyNextRecoryTime},
        {"roleDiscoveryTime", &roleDiscoveryTime},
        {"roleDisNextRecoryTime", &roleDisNextRecoryTime},
        {"rolePVPTimes", &rolePVPTimes},
        {"m_pNextPvp", &m_pNextPvp},
        {"rolePlunderTimes", &rolePlunderTimes},
        {"m_pNextPlunder", &m_pNextPlunder},
        {"roleSinglePVPTImes", &roleSinglePVPTImes},
    };
    for (const Label& label : labels)
    {
        if (strcmp(pMemberVariableName, label.name) != 0)
            continue;
        // A node of another kind binds as empty.
        CCLabelTTF* bound = dynamic_cast<CCLabelTTF*>(pNode);
        // Retaining the new node before releasing the old one keeps it alive when the same node is
        // bound twice.
        CC_SAFE_RETAIN(bound);
        CC_SAFE_RELEASE(*label.member);
        *label.member = bound;
        return true;
    }
    // Handled apart from the table, whose entries can hold only CCLabelTTF members.
    if (strcmp(pMemberVariableName, "roleName") == 0)
    {
        CCLabelFX* bound = dynamic_cast<CCLabelFX*>(pNode);
        CC_SAFE_RETAIN(bound);
        CC_SAFE_RELEASE(roleName);
        roleName = bound;
        return true;
    }
    if (strcmp(pMemberVariableName, "m_pRoleCard") == 0)
    {
        CCSprite* bound = dynamic_cast<CCSprite*>(pNode);
        CC_SAFE_RETAIN(bound);
        CC_SAFE_RELEASE(m_pRoleCard);
        m_pRoleCard = bound;
        return true;
    }
    return false;
}

SEL_MenuHandler ZR_LayerRoleDetail::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns from the method when target and name both match, so the null below is
    // reached only for an unknown selector.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBuyEnergeClick", ZR_LayerRoleDetail::onBuyEnergeClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChargeClick", ZR_LayerRoleDetail::onChargeClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerRoleDetail::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Control buttons resolve here rather than through the menu resolver, because their handlers
    // also take the control event.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerRoleDetail::onCommitClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetailClicked", ZR_LayerRoleDetail::onDetailClicked);
    return nullptr;
}
