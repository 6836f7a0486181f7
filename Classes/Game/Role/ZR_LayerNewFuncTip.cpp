/*
 * Shows a tip when the player's level equals the one at which a feature unlocks, and leads the
 * player there. getIsGoNewTip compares the level with the role's limits, builds the tip from the
 * layout for that level and adds it to the running scene. The go button works out the feature
 * again and sends the hub to its page; the close button runs the caller's callback instead. The
 * king contest differs: the tip stays up as listener until the server answers. A second tip, for
 * divining, shares the layout loading but tests the quality of the generals.
 */
#include "ZR_LayerNewFuncTip.h"

#include <cstdio>
#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "ZR_RoleData.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"
#include "support/CCPointExtension.h"

#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Events/ZR_DiviningData.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_RewardRows.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kKingEnterReplies[] = {12102, 12103};
// The campaign container's list that a closed tip refreshes.
const int kCampaignListTag = 108;

// Each row is an index into the limits table of featureRowForLevel plus one, so both must keep the
// same order: kRowPlunder is 4 and belongs to limits[3]. 0 stays free for "no feature".
enum
{
    kRowAdventure = 1,
    kRowPvp,
    kRowHulao,
    kRowPlunder,
    kRowHuaRong,
    kRowKing,
    kRowNanMan,
    kRowChallengeGod,
    kRowLongBoard,
    kRowGuild,
    kRowMining,
    kRowWorldWar
};

ZR_SceneMain* mainHub()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
}

// Does nothing when the running scene holds no hub, so callers need no check of their own.
void hubEnter(int layer, int subLayer, bool first)
{
    if (ZR_SceneMain* hub = mainHub())
        hub->enterLayer(layer, subLayer, first);
}

void completeTutorialStep()
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
}

}  // namespace

ZR_LayerNewFuncTip::ZR_LayerNewFuncTip()
    : m_pTarget(nullptr)
    , m_pCallback(nullptr)
{
    // The destructor undoes this, also for a tip that create deletes because its layout could not
    // be read.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kKingEnterReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerNewFuncTip::onServerMsgRecv), this);
}

ZR_LayerNewFuncTip::~ZR_LayerNewFuncTip()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kKingEnterReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

int ZR_LayerNewFuncTip::featureRowForLevel(int level)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const unsigned short limits[] = {
        role->getRoleAdventureLimit(), role->getRolePvpLimit(), role->getCarbonLimit(),
        role->getRolePlunderLimit(), role->getRoleHuaRongLimit(), role->getRoleKingLimit(),
        role->getRoleNanMLimit(), role->getRoleChallengeGodLimit(), role->getRoleLongBoardLimit(),
        role->getRoleGuildLimit(), role->getRoleMiningLimit(), role->getRoleWorldWarLimit()};
    for (int i = 0; i < (int)(sizeof(limits) / sizeof(limits[0])); ++i)
    {
        // Only an exact match counts, so a level past a limit no longer finds that feature. When
        // two limits are equal the earlier row wins: with limits[3] and limits[9] both at 20,
        // level 20 gives row 4, never 10.
        if (limits[i] == level)
            return i + 1;
    }
    return 0;
}

// False means that no tip was shown and the callback was not stored, so it will not run. The level
// is tested first, which spares loading a layout on levels without a feature.
bool ZR_LayerNewFuncTip::getIsGoNewTip(CCObject* target, SEL_CallFuncO callback)
{
    if (featureRowForLevel(ZR_RoleData::getInstance()->getLevel()) == 0)
        return false;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return false;
    ZR_LayerNewFuncTip* tip = create();
    if (!tip)
        return false;
    // Has to follow create, because initWithLayout clears the target.
    tip->setCallBack(target, callback);
    // The scene's reference keeps the autoreleased tip alive from here on.
    scene->addChild(tip, kZRNewFuncTipZOrder);
    return true;
}

ZR_LayerNewFuncTip* ZR_LayerNewFuncTip::create()
{
    ZR_LayerNewFuncTip* tip = new ZR_LayerNewFuncTip();
    if (tip->init())
    {
        tip->autorelease();
        return tip;
    }
    delete tip;
    return nullptr;
}

bool ZR_LayerNewFuncTip::initWithLayout(const char* file)
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(file, this);
    if (!root)
    {
        // No art for this level: no tip rather than an empty one that swallows every touch.
        return false;
    }
    // Added before the art so that it lies beneath it. The message box loses its own children and
    // serves as a bare backdrop in the middle of the window; without it the tip still works.
    if (ZR_MessageBox3* backdrop = ZR_MessageBox3::create())
    {
        backdrop->removeAllChildrenWithCleanup(true);
        CCSize size = CCDirector::sharedDirector()->getWinSize();
        backdrop->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(backdrop);
        backdrop->setTouchPriority(0);
    }
    addChild(root);
    m_pTarget = nullptr;
    return true;
}

bool ZR_LayerNewFuncTip::init()
{
    char file[64];
    // The level is padded to two digits: level 7 reads "ccbfiles/gui_tutorial_lv07.ccbi", level 25
    // reads "ccbfiles/gui_tutorial_lv25.ccbi".
    snprintf(file, sizeof(file), "ccbfiles/gui_tutorial_lv%02d.ccbi", (int)ZR_RoleData::getInstance()->getLevel());
    return initWithLayout(file);
}

void ZR_LayerNewFuncTip::setCallBack(CCObject* target, SEL_CallFuncO callback)
{
    // No reference is taken, so the target must stay alive until the tip is closed.
    m_pTarget = target;
    m_pCallback = callback;
}

void ZR_LayerNewFuncTip::onGoIndexClick(CCObject*)
{
    completeTutorialStep();
    // The row is worked out from the level at the moment of the tap; it is not kept from when the
    // tip was shown. A level that matches no limit by then just closes the tip.
    switch (featureRowForLevel(ZR_RoleData::getInstance()->getLevel()))
    {
    case kRowAdventure: hubEnter(kMainLayerCampaign, kSubLayerAdventure, true); break;
    case kRowPvp: hubEnter(kMainLayerPVP, kSubLayerPvpTable, true); break;
    case kRowHulao: hubEnter(kMainLayerCampaign, kSubLayerHulao, true); break;
    case kRowPlunder: hubEnter(kMainLayerPVP, kSubLayerTreasureRob, true); break;
    case kRowHuaRong: hubEnter(kMainLayerCampaign, kSubLayerHuaRong, true); break;
    case kRowKing:
        // The tip stays until the contest answers.
        ZR_KingDataManager::getInstance()->cs_king_enter();
        // Returning skips the removal below. Removing the tip could destroy it and so end its
        // registration for 12102 and 12103, and onServerMsgRecv would not get the answer.
        return;
    case kRowNanMan: hubEnter(kMainLayerCampaign, kSubLayerNanMan, true); break;
    case kRowChallengeGod: hubEnter(kMainLayerCampaign, kSubLayerChallengeGod, true); break;
    case kRowLongBoard: hubEnter(kMainLayerCampaign, kSubLayerChangban, true); break;
    case kRowGuild:
        // Takes two steps: the hub first shows its main layer, then that screen opens its guild
        // page. If the hub's sub-layer is not a ZR_LayerMain, the second step is skipped.
        if (ZR_SceneMain* hub = mainHub())
        {
            hub->enterLayer(kMainLayerMain, kSubLayerGuild, true);
            if (ZR_LayerMain* screen = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer()))
                screen->enterSubLayer(kSubLayerGuild);
        }
        break;
    case kRowMining:
        hubEnter(kMainLayerPVP, kSubLayerMining, true);
        ZR_MiningDataManager::getInstance()->cs_mine_info();
        ZR_MiningDataManager::getInstance()->cs_mine_explore();
        break;
    case kRowWorldWar:
        hubEnter(kMainLayerPVP, kSubLayerWorldWarRegister, true);
        ZR_WorldWarData::getInstance()->cs_alien_info();
        ZR_WorldWarData::getInstance()->cs_alien_guess_info();
        break;
    default:
        break;
    }
    removeFromParentAndCleanup(true);
}

void ZR_LayerNewFuncTip::onCloseClick(CCObject*)
{
    // The target receives itself as the argument. This runs before the removal, while the tip is
    // still in the scene; the go button does not run it.
    if (m_pTarget && m_pCallback)
        (m_pTarget->*m_pCallback)(m_pTarget);
    if (ZR_SceneMain* hub = mainHub())
    {
        // Marks the campaign list for a refresh if it is on screen; when the container or the list
        // is absent, nothing is refreshed.
        if (CCNode* campaign = hub->getChildByTag(kZRSceneMainCampaignTag))
        {
            if (ZR_LayerWindow* list = dynamic_cast<ZR_LayerWindow*>(campaign->getChildByTag(kCampaignListTag)))
                list->dirty();
        }
    }
    removeFromParentAndCleanup(true);
}

void ZR_LayerNewFuncTip::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == 12102)
    {
        // The removal may destroy this tip, so from here on only locals, statics and free
        // functions may be used, no members. The same holds for the other branch.
        removeFromParentAndCleanup(true);
        ZR_Message::removeALLMessage();
        hubEnter(kMainLayerPVP, kSubLayerKing, false);
    }
    else if (id == 12103)
    {
        removeFromParentAndCleanup(true);
        // Old messages are cleared before the new notice is shown; the other way round, the notice
        // would be cleared too.
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage("此活动未开启");
        hubEnter(kMainLayerPVP, kSubLayerPvpTable, false);
    }
}

bool ZR_LayerNewFuncTip::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                   CCNode* pNode)
{
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerNewFuncTip::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro compares pTarget and pSelectorName by those very names and returns from the method
    // on a match, so the parameters cannot be renamed. Other selectors fall through to null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGoIndexClick", ZR_LayerNewFuncTip::onGoIndexClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerNewFuncTip::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerNewFuncTip::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// ---- divining ------------------------------------------------------------------

ZR_LayerNewFuncTipDivine* ZR_LayerNewFuncTipDivine::create()
{
    ZR_LayerNewFuncTipDivine* tip = new ZR_LayerNewFuncTipDivine();
    if (tip->init())
    {
        tip->autorelease();
        return tip;
    }
    delete tip;
    return nullptr;
}

bool ZR_LayerNewFuncTipDivine::init()
{
    // Uses one fixed layout, since this tip depends on a general's quality and not on the player's
    // level.
    return initWithLayout("ccbfiles/gui_tutorial_rank10.ccbi");
}

void ZR_LayerNewFuncTipDivine::onGoIndexClick(CCObject*)
{
    const unsigned short need = ZR_RoleData::getInstance()->getRoleDivineLimit();
    CCArray* generals = ZR_GerManager::getInstance()->getGerDataArray();
    bool reached = false;
    // Stops at the first general whose quality reaches the limit: with a limit of 10 and qualities
    // 8, 10 and 12, the third is not looked at. A missing list or an entry that is no GerData
    // counts as not reached.
    for (unsigned int i = 0; generals && i < generals->count() && !reached; ++i)
    {
        GerData* ger = dynamic_cast<GerData*>(generals->objectAtIndex(i));
        reached = ger && ger->getGerQuallity() >= need;
    }
    if (reached)
    {
        hubEnter(kMainLayerCampaign, kSubLayerDivining, true);
        ZR_DiviningData::getInstance()->cs_augur_info(false);
    }
    // Also reached when no general is good enough; the tip then closes without a page change or a
    // request.
    removeFromParentAndCleanup(true);
}
