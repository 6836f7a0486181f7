/*
 * Builds the window shown over a finished boss fight and decides when it is left. create passes
 * its numbers to init, which reads the layout, has the three labels bound through
 * onAssignCCBMemberVariable, starts the win or lose timeline and writes the texts. Leaving goes
 * through the button or, after a lost fight, through animationOver; both check m_bLeaving, so the
 * battle scene is popped once. The auto-fight key depends on setResultType, which has to be called
 * after create and before the timeline ends.
 */
#include "ZR_LayerResultHuLao.h"

#include <cstdio>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_result_hulao.ccbi";

// The auto-fight switch of the boss of a fight kind, or null.
const char* autoKeyOf(unsigned char kind)
{
    // Kind 0, the constructor's value, falls to the default as well, so a lost fight whose kind
    // was not set waits for the button.
    switch (kind)
    {
    case 4: return "autohulao";
    case 5: return "autonanman";
    case 12: return "autounionboss";
    default: return nullptr;
    }
}

void setNumber(CCLabelTTF* label, const char* format, int value)
{
    if (!label)
        return;
    char text[24];
    snprintf(text, sizeof(text), format, value);
    label->setString(text);
}

}  // namespace

ZR_LayerResultHuLao::ZR_LayerResultHuLao()
    : text_coin(nullptr)
    , text_rep(nullptr)
    , m_pAnimation(nullptr)
    , m_bWin(false)
    , m_bLeaving(false)
    , m_pAttack(nullptr)
    , m_ResultType(0)
{
}

ZR_LayerResultHuLao::~ZR_LayerResultHuLao()
{
    CC_SAFE_RELEASE(text_coin);
    CC_SAFE_RELEASE(text_rep);
    CC_SAFE_RELEASE(m_pAttack);
    CC_SAFE_RELEASE(m_pAnimation);
}

ZR_LayerResultHuLao* ZR_LayerResultHuLao::create(int coin, int reputation, char result, int damage)
{
    ZR_LayerResultHuLao* window = new ZR_LayerResultHuLao();
    if (window->init(coin, reputation, result, damage))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerResultHuLao::init(int coin, int reputation, char result, int damage)
{
    if (!CCLayer::init())
        return false;
    // The labels stay null until this read has bound them, so the setNumber calls have to come
    // after it. The animation manager comes back with a reference that the destructor releases.
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimation);
    if (!root)
        return false;
    addChild(root);
    m_bWin = result == 1;
    if (m_pAnimation)
    {
        m_pAnimation->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerResultHuLao::animationOver));
        const char* sequence = m_bWin ? "win" : "lose";
        // getSequenceId gives -1 for a name the layout does not have; no timeline is started then.
        if (m_pAnimation->getSequenceId(sequence) != -1)
            m_pAnimation->runAnimationsForSequenceNamed(sequence);
    }
    setNumber(text_rep, "%d", reputation);
    setNumber(text_coin, "+%d", coin);
    setNumber(m_pAttack, "%d", damage);
    return true;
}

bool ZR_LayerResultHuLao::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return false;
    return zr_window::bind(name, "text_coin", pNode, text_coin) || zr_window::bind(name, "text_rep", pNode, text_rep) ||
           zr_window::bind(name, "m_pAttack", pNode, m_pAttack);
}

SEL_MenuHandler ZR_LayerResultHuLao::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCallGerClick", ZR_LayerResultHuLao::onCallGerClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerResultHuLao::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerResultHuLao::onExit()
{
    // The timeline may still be running when the window goes; without this it could call
    // animationOver on a window that has left the stage.
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    ZR_LayerWindow::onExit();
}

void ZR_LayerResultHuLao::animationOver()
{
    // One end is enough: a later timeline of this manager must not trigger the leaving again.
    if (m_pAnimation)
        m_pAnimation->setAnimationCompletedCallback(nullptr, nullptr);
    if (m_bWin)
        return;
    const char* key = autoKeyOf(m_ResultType);
    if (key && CCUserDefault::sharedUserDefault()->getBoolForKey(key, false) && !m_bLeaving)
        leave();
}

void ZR_LayerResultHuLao::onCallGerClick(CCObject*)
{
    if (!m_bLeaving)
        leave();
}

void ZR_LayerResultHuLao::leave()
{
    m_bLeaving = true;
    // Plays the main music, pops the battle scene and purges what it no longer uses.
    ZR_SceneGame::leaveBattleScene(this);
}
