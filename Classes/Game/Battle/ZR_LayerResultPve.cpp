#include "ZR_LayerResultPve.h"

#include <cstdio>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "Game/Role/ZR_RoleData.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "ZR_NetStructFight.h"
#include "ZR_SceneGame.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_result_pve.ccbi";

template <typename T>
bool bindMember(const char* wanted, const char* name, CCNode* node, T*& member)
{
    if (std::strcmp(wanted, name) != 0)
        return false;
    T* typed = dynamic_cast<T*>(node);
    if (typed != member)
    {
        CC_SAFE_RETAIN(typed);
        CC_SAFE_RELEASE(member);
        member = typed;
    }
    return true;
}

void setNumber(CCLabelTTF* label, long long value)
{
    if (!label)
        return;
    char text[32];
    snprintf(text, sizeof(text), "+%lld", value);
    label->setString(text);
}

}  // namespace

ZR_LayerResultPve::ZR_LayerResultPve()
    : text_exp(nullptr)
    , text_ger_exp(nullptr)
    , text_coin(nullptr)
    , star(nullptr)
    , m_pNodeFinalResult(nullptr)
    , m_pNodeTip(nullptr)
    , m_pAdvenTureTip(nullptr)
    , m_pLabelAdventure(nullptr)
    , m_pGerLevelUpPanel(nullptr)
    , m_pRoleLevelUpPanel(nullptr)
    , m_pAnimation(nullptr)
    , m_bLeaving(false)
    , m_bWin(false)
{
    for (int i = 0; i < 5; ++i)
    {
        item[i] = nullptr;
        itemname[i] = nullptr;
    }
}

ZR_LayerResultPve::~ZR_LayerResultPve()
{
    for (int i = 0; i < 5; ++i)
    {
        CC_SAFE_RELEASE(item[i]);
        CC_SAFE_RELEASE(itemname[i]);
    }
    CC_SAFE_RELEASE(text_exp);
    CC_SAFE_RELEASE(text_ger_exp);
    CC_SAFE_RELEASE(text_coin);
    CC_SAFE_RELEASE(star);
    CC_SAFE_RELEASE(m_pNodeFinalResult);
    CC_SAFE_RELEASE(m_pNodeTip);
    CC_SAFE_RELEASE(m_pAdvenTureTip);
    CC_SAFE_RELEASE(m_pLabelAdventure);
    CC_SAFE_RELEASE(m_pAnimation);
}

ZR_LayerResultPve* ZR_LayerResultPve::create(sc_fight* fight, p_reward* reward)
{
    ZR_LayerResultPve* window = new ZR_LayerResultPve();
    if (window->init(fight, reward))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerResultPve::init(sc_fight* fight, p_reward* reward)
{
    if (!CCLayer::init())
        return false;
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile(kLayout, this);
    if (root)
    {
        m_pAnimation = reader->getAnimationManager();
        CC_SAFE_RETAIN(m_pAnimation);
        addChild(root);
    }
    reader->release();
    if (!root)
    {
        CCLog("zr_log_Error: ZR_LayerResultPve can't read '%s'", kLayout);
        return false;
    }
    if (m_pNodeTip)
        m_pNodeTip->setVisible(false);
    m_bWin = fight && fight->result == 1;
    if (m_pAnimation && m_pAnimation->getSequenceId(m_bWin ? "win" : "lose") != -1)
        m_pAnimation->runAnimationsForSequenceNamed(m_bWin ? "win" : "lose");

    const p_reward empty = p_reward();
    const p_reward& r = reward ? *reward : empty;
    if (!m_bWin && reward)
    {
        reward->coin = 0;
        if (m_pNodeTip)
            m_pNodeTip->setVisible(r.bestScoreBefore >= 0);
    }
    setNumber(text_exp, r.roleExp);
    setNumber(text_ger_exp, r.gerExpList ? r.gerExpList->addExp : 0);
    setNumber(text_coin, m_bWin ? r.coin : 0);
    if (m_pNodeFinalResult)
        m_pNodeFinalResult->setVisible(!hasOpenPanel());
    return true;
}

const char* ZR_LayerResultPve::getExpText() const
{
    return text_exp ? text_exp->getString() : "";
}

const char* ZR_LayerResultPve::getGerExpText() const
{
    return text_ger_exp ? text_ger_exp->getString() : "";
}

const char* ZR_LayerResultPve::getCoinText() const
{
    return text_coin ? text_coin->getString() : "";
}

void ZR_LayerResultPve::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pNodeFinalResult && !hasOpenPanel())
        m_pNodeFinalResult->setVisible(true);
}

bool ZR_LayerResultPve::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    for (int i = 0; i < 5; ++i)
    {
        char member[16];
        snprintf(member, sizeof(member), "item%d", i + 1);
        if (bindMember(member, name, pNode, item[i]))
            return true;
        snprintf(member, sizeof(member), "itemname%d", i + 1);
        if (bindMember(member, name, pNode, itemname[i]))
            return true;
    }
    return bindMember("text_exp", name, pNode, text_exp) || bindMember("text_ger_exp", name, pNode, text_ger_exp)
           || bindMember("text_coin", name, pNode, text_coin) || bindMember("star", name, pNode, star)
           || bindMember("m_pNodeFinalResult", name, pNode, m_pNodeFinalResult)
           || bindMember("m_pNodeTip", name, pNode, m_pNodeTip)
           || bindMember("m_pAdvenTureTip", name, pNode, m_pAdvenTureTip)
           || bindMember("m_pLabelAdventure", name, pNode, m_pLabelAdventure);
}

SEL_MenuHandler ZR_LayerResultPve::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBackClick", ZR_LayerResultPve::onBackClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCallGerClick", ZR_LayerResultPve::onCallGerClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCallItemClick", ZR_LayerResultPve::onCallItemClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerEntranceClick", ZR_LayerResultPve::onGerEntranceClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerLevelUpClick", ZR_LayerResultPve::onGerLevelUpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAdventureClick", ZR_LayerResultPve::onAdventureClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEquiEntranceClick", ZR_LayerResultPve::onEquiEntranceClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerResultPve::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerResultPve::onBackClick(CCObject*)
{
    // The flag is set only by a tap that leaves: with a panel still open
    // the tap does nothing and a later one can still leave.
    if (m_bLeaving || hasOpenPanel())
        return;
    m_bLeaving = true;
    ZR_SceneGame::leaveBattleScene(this);
}

void ZR_LayerResultPve::leaveTowards(int layer)
{
    if (m_bLeaving)
        return;
    m_bLeaving = true;
    ZR_RoleData::getInstance()->setWillShowLayer((kSceneTipLayerType)layer);
    ZR_SceneGame::leaveBattleScene(this);
}

void ZR_LayerResultPve::onCallGerClick(CCObject*) { leaveTowards(kSceneTipBoxShop); }
void ZR_LayerResultPve::onCallItemClick(CCObject*) { leaveTowards(kSceneTipAllEvent); }
void ZR_LayerResultPve::onGerEntranceClick(CCObject*) { leaveTowards(kSceneTipGerList); }
void ZR_LayerResultPve::onGerLevelUpClick(CCObject*) { leaveTowards(kSceneTipIngotsShop); }
void ZR_LayerResultPve::onAdventureClick(CCObject*) { leaveTowards(kSceneTipAdventure); }
void ZR_LayerResultPve::onEquiEntranceClick(CCObject*) { leaveTowards(kSceneTipEquipList); }
