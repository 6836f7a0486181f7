/*
 * Shows a popup of ranked rows filled from what ZR_UnionBossData already holds; it sends no
 * request itself. create() runs init(), where reading the layout calls back into
 * onAssignCCBMemberVariable to bind the labels and row nodes, and only after that are the title
 * and the rows written. A pointer whose name the layout lacks stays null, so the code that writes
 * to the widgets tests each one first. The one control it resolves is onCloseClick, which pops the
 * popup.
 */
#include "ZR_LayerUnionBossLeaderBoard.h"
#include "menu_nodes/CCMenu.h"

#include "menu_nodes/CCMenu.h"

#include <cstdio>
#include <cstring>

#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_bosstip.ccbi";
const size_t kDamageBytes = 31;

// Turns a layout name into a row index by building base plus digit for each row and comparing the
// whole string: with base "m_pAttack", "m_pAttack3" gives 3, while "m_pAttack" and "m_pAttack10"
// give -1.
int rowOf(const char* name, const char* base)
{
    for (int i = 0; i < ZR_LayerUnionBossLeaderBoard::kRows; ++i)
    {
        char want[32];
        snprintf(want, sizeof(want), "%s%d", base, i);
        if (strcmp(name, want) == 0)
            return i;
    }
    return -1;
}

}  // namespace

ZR_LayerUnionBossLeaderBoard::ZR_LayerUnionBossLeaderBoard() : m_pLabelBossLv(nullptr)
{
    for (int i = 0; i < kRows; ++i)
    {
        m_pNodeUser[i] = nullptr;
        m_pUserName[i] = nullptr;
        m_pAttack[i] = nullptr;
    }
}

ZR_LayerUnionBossLeaderBoard::~ZR_LayerUnionBossLeaderBoard()
{
    CC_SAFE_RELEASE_NULL(m_pLabelBossLv);
    for (int i = 0; i < kRows; ++i)
    {
        CC_SAFE_RELEASE_NULL(m_pNodeUser[i]);
        CC_SAFE_RELEASE_NULL(m_pUserName[i]);
        CC_SAFE_RELEASE_NULL(m_pAttack[i]);
    }
}

ZR_LayerUnionBossLeaderBoard* ZR_LayerUnionBossLeaderBoard::create()
{
    ZR_LayerUnionBossLeaderBoard* popup = new ZR_LayerUnionBossLeaderBoard();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerUnionBossLeaderBoard::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    // Lower priority values get touches first in cocos2d-x, so one below the menu default puts
    // these controls ahead of ordinary menus.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    if (m_pLabelBossLv)
    {
        ZR_UnionBossData* data = ZR_UnionBossData::getInstance();
        ZR_UnionBossInfoUnit* slot = data->GetUnionBossInfo(data->getCurBossPos());
        GerTemplete* ger = slot ? ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)slot->bossTypeID)
                                : nullptr;
        // Despite its name the label receives the boss's name, not a level; a missing slot,
        // template or name falls back to "BOSS".
        m_pLabelBossLv->setString(ger && ger->getGerName() ? ger->getGerName() : "BOSS");
    }
    onResetWnd();
    return true;
}

void ZR_LayerUnionBossLeaderBoard::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // Every row is hidden first because the ranking may have gaps or be short; only ranks found
    // below are shown again.
    for (int k = 0; k < kRows; ++k)
        if (m_pNodeUser[k])
            m_pNodeUser[k]->setVisible(false);
    const std::string& format = ZR_TextMgr::getText("80000064");
    for (const ZR_UnionBossUserRankUnit& entry : ZR_UnionBossData::getInstance()->GetUnionBossUserRank())
    {
        // Ranks count from 1 and rows from 0: rank 1 fills row 0 and rank 10 row 9, while rank 0
        // (k = -1) and rank 11 (k = 10) are skipped. List order does not matter, but a repeated
        // rank overwrites the earlier one.
        const int k = entry.rank - 1;
        if (k < 0 || k >= kRows)
            continue;
        if (m_pNodeUser[k])
            m_pNodeUser[k]->setVisible(true);
        if (m_pUserName[k])
            m_pUserName[k]->setString(entry.name.c_str());
        if (m_pAttack[k])
            m_pAttack[k]->setString(ZR_Format::fill(format, {entry.harm}, kDamageBytes).c_str());
    }
}

bool ZR_LayerUnionBossLeaderBoard::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    int i = -1;
    // rowOf has already matched the full name, so name is passed as its own expected value.
    if ((i = rowOf(name, "m_pNodeUser")) >= 0)
        return zr_window::bind(name, name, pNode, m_pNodeUser[i]);
    if ((i = rowOf(name, "m_pUserName")) >= 0)
        return zr_window::bind(name, name, pNode, m_pUserName[i]);
    if ((i = rowOf(name, "m_pAttack")) >= 0)
        return zr_window::bind(name, name, pNode, m_pAttack[i]);
    return zr_window::bind(name, "m_pLabelBossLv", pNode, m_pLabelBossLv) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionBossLeaderBoard::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerUnionBossLeaderBoard::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                                const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_LayerUnionBossLeaderBoard::onCloseClick);
    return nullptr;
}

void ZR_LayerUnionBossLeaderBoard::onCloseClick(CCObject*, CCControlEvent)
{
    popLayer(false);
}
