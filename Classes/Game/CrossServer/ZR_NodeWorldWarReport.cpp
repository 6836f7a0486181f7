/*
 * Shows one of the player's own fight records as a title with up to two lines of text, and asks
 * for its replay on a click. create() runs init(), which retains the record, loads the ccbi layout
 * so that the labels get bound, and then lets onResetWnd() choose the wording from the win and
 * attack flags. The replay click passes the record's replay id to the shared ZR_WorldWarData, both
 * as a request and as the remembered id.
 */
#include "ZR_NodeWorldWarReport.h"

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeWorldWarReport::ZR_NodeWorldWarReport()
    : m_pWarContent2(nullptr), m_pWarContent1(nullptr), m_pTitle(nullptr), m_pRecord(nullptr)
{
}

ZR_NodeWorldWarReport::~ZR_NodeWorldWarReport()
{
    CC_SAFE_RELEASE(m_pWarContent2);
    CC_SAFE_RELEASE(m_pWarContent1);
    CC_SAFE_RELEASE(m_pTitle);
    CC_SAFE_RELEASE(m_pRecord);
}

ZR_NodeWorldWarReport* ZR_NodeWorldWarReport::create(ZR_SelfRecord* record)
{
    ZR_NodeWorldWarReport* row = new ZR_NodeWorldWarReport();
    if (row->init(record))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeWorldWarReport::init(ZR_SelfRecord* record)
{
    if (!CCLayer::init())
        return false;
    // Retain comes before release so that passing the record already held cannot free it.
    CC_SAFE_RETAIN(record);
    CC_SAFE_RELEASE(m_pRecord);
    m_pRecord = record;
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_killsger_lx02.ccbi", this))
        addChild(root);
    onResetWnd();
    return true;
}

void ZR_NodeWorldWarReport::onResetWnd()
{
    if (!m_pRecord)
        return;
    const char* enemy = m_pRecord->getEnemyName();
    const unsigned int rank = m_pRecord->getRank();
    const char* title;
    std::string first, second;
    // The two flags give four outcomes. The combined test must come first: the next branch can
    // then take any remaining win as a defence, and the one after it any remaining attack as a
    // loss.
    if (m_pRecord->getIsWin() && m_pRecord->getIsAtk())
    {
        title = "挑战成功";
        first = ZR_Format::fill("你向大将%s发起挑战，将其斩于马下。", {enemy});
        second = ZR_Format::fill("排名上升到:%d", {rank});
    }
    else if (m_pRecord->getIsWin())
    {
        title = "防御成功";
        // The second line stays empty here, as a won defence reports no new rank.
        first = ZR_Format::fill("%s在斩将台对你发起了挑战，但败在了你的手下。", {enemy});
    }
    else if (m_pRecord->getIsAtk())
    {
        title = "挑战失败";
        first = ZR_Format::fill("你向大将%s发起挑战，被其斩于马下。", {enemy});
        second = ZR_Format::fill("你的排名降低到:%d", {rank});
    }
    else
    {
        title = "防御失败";
        first = ZR_Format::fill("%s在斩将台对你发起了挑战，在挑战中战胜了你，", {enemy});
        // A lost defence has a fixed text and does not show the record's rank.
        second = "你的排名掉到了最后。";
    }
    zr_worldwar::setText(m_pTitle, title);
    zr_worldwar::setText(m_pWarContent1, first);
    zr_worldwar::setText(m_pWarContent2, second);
}

void ZR_NodeWorldWarReport::OnClickReplay(CCObject*)
{
    if (!m_pRecord)
        return;
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    ladder->cs_alien_self_fight_replay(m_pRecord->getReplayUID());
    // The id is also kept in the shared data, so it outlives this row.
    ladder->setSelfReplayID(m_pRecord->getReplayUID());
}

bool ZR_NodeWorldWarReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    using zr_window::bind;
    // Only these three names are bound; for this row as target, any other name returns false
    // without asking the base class.
    return bind(name, "m_pWarContent1", pNode, m_pWarContent1) || bind(name, "m_pWarContent2", pNode, m_pWarContent2) ||
           bind(name, "m_pTitle", pNode, m_pTitle);
}

SEL_MenuHandler ZR_NodeWorldWarReport::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickReplay", ZR_NodeWorldWarReport::OnClickReplay);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeWorldWarReport::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
