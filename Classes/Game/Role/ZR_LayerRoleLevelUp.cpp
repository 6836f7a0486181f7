/*
 * Shows what a level rise changed, comparing the old values passed to create with the current ones
 * in ZR_RoleData and ZR_TeamData. init picks a layout, whose nodes are bound through
 * onAssignCCBMemberVariable, and fills it. Confirming leads straight to goClose, or first to a
 * registration prompt for a guest of level 10 or more. The first goClose goes through goCheck,
 * which asks for the new-function tip and otherwise marks the adventure map; then close removes
 * the window. Sharing pushes a dialog and fills it with a generated text.
 */
#include "ZR_LayerRoleLevelUp.h"
#include "menu_nodes/CCMenu.h"

#include "menu_nodes/CCMenu.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "SinaWeibo/WeiboManager.h"
#include "ZR_Format.h"
#include "ZR_LayerNewFuncTip.h"
#include "ZR_RoleData.h"
#include "ZR_TitleManager.h"
#include "ZR_TitleTemplete.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kShareLayout = "ccbfiles/gui_result_rolelvup.ccbi";
const char* const kPlainLayout = "ccbfiles_2/gui_result_rolelvup.ccbi";

// From this level on a guest is offered a regular account, and sharing is offered.
const int kRegisterLevel = 10;
// The register window opened from here.
const int kRegisterMode = 105;
// The adventure map under the hub's campaign container.
const int kAdventureTag = 108;
const int kLineupPlaces = 6;

void setNumber(CCLabelTTF* label, int value)
{
    if (label)
        label->setString(ZR_Format::fill("%d", {value}).c_str());
}

ZR_SDKPlatform* platform()
{
    return ZR_SDKFactory::getInstance()->getSDKPlatform();
}

}  // namespace

ZR_LayerRoleLevelUp::ZR_LayerRoleLevelUp()
    : m_pRoot(nullptr)
    , m_bTipDone(false)
    , m_bRegistering(false)
    , m_pPreLevel(nullptr)
    , m_pNowLevel(nullptr)
    , m_pPreEngery(nullptr)
    , m_pNextEngery(nullptr)
    , m_pPreDistime(nullptr)
    , m_pNowDistime(nullptr)
    , m_pNodeLimit(nullptr)
    , m_pPreLimitGer(nullptr)
    , m_pLimitGer(nullptr)
    , m_pNodeTitle(nullptr)
    , m_pTitleDetail(nullptr)
    , m_pTitleNeed(nullptr)
    , m_onOk(nullptr)
    , m_pGoShare(nullptr)
{
}

ZR_LayerRoleLevelUp::~ZR_LayerRoleLevelUp()
{
    // m_pRoot is absent from this list because it is not retained: the node tree owns it.
    CC_SAFE_RELEASE(m_pPreLevel);
    CC_SAFE_RELEASE(m_pNowLevel);
    CC_SAFE_RELEASE(m_pPreEngery);
    CC_SAFE_RELEASE(m_pNextEngery);
    CC_SAFE_RELEASE(m_pPreDistime);
    CC_SAFE_RELEASE(m_pNowDistime);
    CC_SAFE_RELEASE(m_pNodeLimit);
    CC_SAFE_RELEASE(m_pPreLimitGer);
    CC_SAFE_RELEASE(m_pLimitGer);
    CC_SAFE_RELEASE(m_pNodeTitle);
    CC_SAFE_RELEASE(m_pTitleDetail);
    CC_SAFE_RELEASE(m_pTitleNeed);
    CC_SAFE_RELEASE(m_onOk);
    CC_SAFE_RELEASE(m_pGoShare);
}

ZR_LayerRoleLevelUp* ZR_LayerRoleLevelUp::create(int preLevel, int preDiscoveryTimes, int preEnergy)
{
    ZR_LayerRoleLevelUp* window = new ZR_LayerRoleLevelUp();
    if (window->init(preLevel, preDiscoveryTimes, preEnergy))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerRoleLevelUp::init(int preLevel, int preDiscoveryTimes, int preEnergy)
{
    if (!CCLayer::init())
        return false;

    // The role data already holds the new level, so the old figures can only come from the caller.
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const int level = role->getLevel();
    // Sharing needs both a platform that has it and level 10: at level 9 the plain layout is read
    // either way, at level 10 the share layout only if hasShare is true.
    if (!platform()->hasShare())
        m_layoutFile = kPlainLayout;
    else
        m_layoutFile = level >= kRegisterLevel ? kShareLayout : kPlainLayout;
    m_pRoot = zr_window::readLayout(m_layoutFile.c_str(), this);
    if (m_pRoot)
    {
        // Its buttons answer ahead of its lists.
        ZR_RaiseControls(m_pRoot, kCCMenuHandlerPriority - 1);
        addChild(m_pRoot);
    }

    setNumber(m_pPreLevel, preLevel);
    setNumber(m_pNowLevel, level);
    setNumber(m_pPreEngery, preEnergy);
    setNumber(m_pPreDistime, preDiscoveryTimes);
    setNumber(m_pNowDistime, role->getDiscoveryTimes());
    setNumber(m_pNextEngery, role->getEnergy());

    // The old limit is looked up by level, the present one is read from the team. If both are 5,
    // the node is hidden and its labels stay untouched; 5 to 6 shows it with both numbers.
    const int before = ZR_TeamData::getLimitGerByLevel(preLevel);
    const int now = ZR_TeamData::getInstance()->getLimitGer();
    if (m_pNodeLimit)
        m_pNodeLimit->setVisible(before != now);
    if (before != now)
    {
        setNumber(m_pPreLimitGer, before);
        setNumber(m_pLimitGer, now);
    }
    fillTitleHint();
    return true;
}

void ZR_LayerRoleLevelUp::fillTitleHint()
{
    // Hidden first, so each early return below leaves no hint.
    if (m_pNodeTitle)
        m_pNodeTitle->setVisible(false);
    // The next title, once the role has the level it needs: what is left is the arena rank.
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The title id is passed on as an unsigned char. The sum is kept as an int so that 255 + 1 is
    // seen as 256 and stopped here, where the cast would turn it into 0.
    const int next = role->getTitle() + 1;
    if (next > 255)
        return;
    ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID((unsigned char)next);
    if (!title || title->getLeveLNeed() > role->getLevel())
        return;
    if (m_pNodeTitle)
        m_pNodeTitle->setVisible(true);
    if (m_pTitleDetail)
        m_pTitleDetail->setString(
            ZR_Format::fill("已经达到升级到[王(lv.%d)]的等级需求", {title->getLeveLNeed()}).c_str());
    if (m_pTitleNeed)
        m_pTitleNeed->setString(ZR_Format::fill("需要争霸排名达到：%d以上", {title->getRankNeed()}).c_str());
}

void ZR_LayerRoleLevelUp::onEnter()
{
    ZR_LayerWindow::onEnter();
    // On the first showing m_bRegistering is still false and this does nothing; when the window is
    // entered again after goReguest, it closes.
    onResetWnd();
}

void ZR_LayerRoleLevelUp::onResetWnd()
{
    if (m_bRegistering)
        goClose();
}

bool ZR_LayerRoleLevelUp::isGuest()
{
    ZR_SDKPlatform* sdk = platform();
    // A login state other than 1 does not settle the matter: the server list's own guest flag
    // still decides.
    if (sdk->hasGuestAccount() && sdk->getCurrentLoginState() == 1)
        return true;
    return ZR_ServerList::getInstance()->getIsGuest();
}

void ZR_LayerRoleLevelUp::onConfirmClicked(CCObject*, CCControlEvent)
{
    if (ZR_RoleData::getInstance()->getLevel() >= kRegisterLevel && isGuest())
    {
        ZR_Message::sharedZR_Message()->showMessage("注册提示", "主公，注册正式帐号", "注册", "取消", this,
                                                   menu_selector(ZR_LayerRoleLevelUp::goReguest),
                                                   menu_selector(ZR_LayerRoleLevelUp::goClose));
        return;
    }
    goClose();
}

void ZR_LayerRoleLevelUp::goReguest(CCObject*)
{
    // Set before the register scene is pushed, because onResetWnd tests it when this window comes
    // back.
    m_bRegistering = true;
    // A platform with guest accounts runs its own registration, so the window closes at once.
    // Otherwise the register scene is pushed from this window, which stays until it is reset; if
    // that scene cannot be created, it closes right away.
    if (platform()->hasGuestAccount())
    {
        platform()->goRegist();
        goClose();
        return;
    }
    if (m_pRoot)
    {
        // The pointer holds no reference, so it is cleared once the root leaves the tree. The
        // bound labels stay valid through their own references.
        m_pRoot->removeFromParentAndCleanup(true);
        m_pRoot = nullptr;
    }
    if (ZR_SceneRegist* regist = ZR_SceneRegist::create(kRegisterMode))
        pushLayer(regist, false);
    else
        goClose();
}

void ZR_LayerRoleLevelUp::goClose(CCObject*)
{
    // The first call hands over to goCheck, which closes the window itself. A later call finds
    // m_bTipDone true, skips the tip, marks the map and closes.
    if (!m_bTipDone)
    {
        goCheck();
        return;
    }
    markAdventure();
    close();
}

void ZR_LayerRoleLevelUp::goCheck()
{
    // Set before the tip is asked for, so a goClose reached during that call cannot ask for it
    // again. When the tip call returns true, the map is left unmarked here.
    m_bTipDone = true;
    if (!ZR_LayerNewFuncTip::getIsGoNewTip(nullptr, nullptr))
        markAdventure();
    close();
}

void ZR_LayerRoleLevelUp::markAdventure()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Any step of this lookup may find nothing; the null is carried along, and dynamic_cast turns
    // it into a null window, so the refresh is simply skipped.
    CCNode* hub = scene ? scene->getChildByTag(kZRSceneMainTag) : nullptr;
    CCNode* campaign = hub ? hub->getChildByTag(kZRSceneMainCampaignTag) : nullptr;
    CCNode* adventure = campaign ? campaign->getChildByTag(kAdventureTag) : nullptr;
    if (ZR_LayerWindow* window = dynamic_cast<ZR_LayerWindow*>(adventure))
        window->dirty();
}

void ZR_LayerRoleLevelUp::close()
{
    // A button of the window is still in its touch handling: keep it to the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

std::string ZR_LayerRoleLevelUp::shareText()
{
    WeiboManager* weibo = WeiboManager::getInstance();
    // Weibo type 2 selects service 1, other types service 0. The message has to take the name
    // first and the level second, in the order of the arguments below.
    const int service = weibo->getWeiboType() == 2 ? 1 : 0;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    std::string text = ZR_Format::fill(weibo->getRandmessage(1, service), {role->getName(), (int)role->getLevel()});
    ZR_TeamData* team = ZR_TeamData::getInstance();
    for (int i = 0; i < kLineupPlaces; ++i)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(i);
        // Empty places are skipped and each name brings its own leading comma: with places 0 and 2
        // filled by A and B, the message is followed by ",A,B" and then the closing phrase.
        if (!member || !member->ger)
            continue;
        text += ",";
        text += ZR_GerManager::getInstance()->getGerRealName(member->ger->getGerTypeID(),
                                                            member->ger->getGerQuallity());
    }
    text += ",是本主公的得利干将，谁来与我决一死战？";
    return text;
}

void ZR_LayerRoleLevelUp::onShareClick(CCObject*, CCControlEvent)
{
    ZR_LayerWeiboShare* share = ZR_LayerWeiboShare::create();
    if (!share)
        return;
    pushLayer(share, true);
    share->setString(shareText().c_str(), "");
}

bool ZR_LayerRoleLevelUp::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    struct Label
    {
        const char* name;
        CCLabelTTF** member;
    };
    // Pointers to the members let one loop bind all the labels. A new label needs an entry here
    // whose name matches the layout.
    const Label labels[] = {
        {"m_pPreLevel", &m_pPreLevel},       {"m_pNowLevel", &m_pNowLevel},   {"m_pPreEngery", &m_pPreEngery},
        {"m_pNextEngery", &m_pNextEngery},   {"m_pPreDistime", &m_pPreDistime}, {"m_pNowDistime", &m_pNowDistime},
        {"m_pPreLimitGer", &m_pPreLimitGer}, {"m_pLimitGer", &m_pLimitGer},   {"m_pTitleDetail", &m_pTitleDetail},
        {"m_pTitleNeed", &m_pTitleNeed},
    };
    for (const Label& label : labels)
    {
        if (strcmp(pMemberVariableName, label.name) != 0)
            continue;
        // A node of another type casts to null; the name still counts as handled, and setNumber
        // and fillTitleHint skip a null label.
        CCLabelTTF* bound = dynamic_cast<CCLabelTTF*>(pNode);
        // Retain comes before release so that binding the same node twice cannot free it in
        // between.
        CC_SAFE_RETAIN(bound);
        CC_SAFE_RELEASE(*label.member);
        *label.member = bound;
        return true;
    }
    struct Node
    {
        const char* name;
        CCNode** member;
    };
    const Node nodes[] = {{"m_pNodeLimit", &m_pNodeLimit}, {"m_pNodeTitle", &m_pNodeTitle}};
    for (const Node& node : nodes)
    {
        if (strcmp(pMemberVariableName, node.name) != 0)
            continue;
        CC_SAFE_RETAIN(pNode);
        CC_SAFE_RELEASE(*node.member);
        *node.member = pNode;
        return true;
    }
    struct Button
    {
        const char* name;
        CCControlButton** member;
    };
    const Button buttons[] = {{"m_onOk", &m_onOk}, {"m_pGoShare", &m_pGoShare}};
    for (const Button& button : buttons)
    {
        if (strcmp(pMemberVariableName, button.name) != 0)
            continue;
        CCControlButton* bound = dynamic_cast<CCControlButton*>(pNode);
        CC_SAFE_RETAIN(bound);
        CC_SAFE_RELEASE(*button.member);
        *button.member = bound;
        return true;
    }
    return false;
}

SEL_MenuHandler ZR_LayerRoleLevelUp::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerRoleLevelUp::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The window's buttons are controls, so their handlers are resolved here by the names used in
    // the layout; an unknown name gives null.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onConfirmClicked", ZR_LayerRoleLevelUp::onConfirmClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShareClick", ZR_LayerRoleLevelUp::onShareClick);
    return nullptr;
}
