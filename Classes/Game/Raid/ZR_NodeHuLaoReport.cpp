/*
 * Builds a ranking panel from one of two layouts and fills its ten rows once from the event
 * manager's record. Control runs from create to init, which reads the layout, letting the reader
 * bind the row nodes through onAssignCCBMemberVariable, and then calls onResetWnd to write the
 * texts. That order matters, because onResetWnd skips every row node that is still null. The panel
 * registers for no server reply itself, so later damage shows only if onResetWnd is called again.
 */
#include "ZR_NodeHuLaoReport.h"

#include <cstdio>
#include <cstring>

#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_BossText.h"
#include "ZR_EventData.h"
#include "ZR_EventManager.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeHuLaoReport::ZR_NodeHuLaoReport()
    : m_nIndex(kRaidEventHulao)
{
    // Null marks a row node as unbound; onResetWnd and the destructor both rely on it when the
    // layout lacks a name.
    for (int i = 0; i < kRows; ++i)
    {
        m_pAttack[i] = nullptr;
        m_pUserName[i] = nullptr;
        m_pSprite[i] = nullptr;
    }
}

ZR_NodeHuLaoReport::~ZR_NodeHuLaoReport()
{
    for (int i = 0; i < kRows; ++i)
    {
        // Each bound pointer counts as one reference owned by the panel and is given back here;
        // the macro skips null.
        CC_SAFE_RELEASE(m_pAttack[i]);
        CC_SAFE_RELEASE(m_pUserName[i]);
        CC_SAFE_RELEASE(m_pSprite[i]);
    }
}

ZR_NodeHuLaoReport* ZR_NodeHuLaoReport::create()
{
    return create(kRaidEventHulao);
}

ZR_NodeHuLaoReport* ZR_NodeHuLaoReport::create(int index)
{
    ZR_NodeHuLaoReport* panel = new ZR_NodeHuLaoReport();
    if (panel->init(index))
    {
        panel->autorelease();
        return panel;
    }
    // A failed init leaves the panel outside the autorelease pool, so it is deleted directly and
    // the caller gets null.
    delete panel;
    return nullptr;
}

bool ZR_NodeHuLaoReport::init()
{
    return init(kRaidEventHulao);
}

bool ZR_NodeHuLaoReport::init(int index)
{
    if (!CCLayer::init())
        return false;
    // Any index other than NanMan falls back to the HuLao layout, and m_nIndex below is normalised
    // the same way, so layout and data agree.
    const char* layout = index == kRaidEventNanMan ? "ccbfiles/gui_nanman_rank.ccbi" : "ccbfiles/gui_hulao_rank.ccbi";
    CCNode* root = zr_window::readLayout(layout, this);
    if (root)
        addChild(root);
    m_bDirty = false;
    // Must be set before onResetWnd, which uses it to pick the event record.
    m_nIndex = index == kRaidEventNanMan ? kRaidEventNanMan : kRaidEventHulao;
    onResetWnd();
    return true;
}

bool ZR_NodeHuLaoReport::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The longest name built here, m_pUserName9, takes 13 bytes with its terminator, so 24 is
    // enough for single-digit rows.
    char want[24];
    for (int i = 0; i < kRows; ++i)
    {
        snprintf(want, sizeof(want), "m_pAttack%d", i);
        if (zr_window::bind(name, want, pNode, m_pAttack[i]))
            return true;
        snprintf(want, sizeof(want), "m_pUserName%d", i);
        if (zr_window::bind(name, want, pNode, m_pUserName[i]))
            return true;
        snprintf(want, sizeof(want), "m_pSprite%d", i);
        if (zr_window::bind(name, want, pNode, m_pSprite[i]))
            return true;
    }
    return false;
}

SEL_MenuHandler ZR_NodeHuLaoReport::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    // The panel has no buttons of its own, so neither resolver offers a handler.
    return nullptr;
}

SEL_CCControlHandler ZR_NodeHuLaoReport::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeHuLaoReport::onResetWnd()
{
    ZR_EventData* event = ZR_EventManager::getInstence()->getBossEvent(m_nIndex);
    // Without an event the list is null too, so the first loop never runs and all ten rows are
    // blanked. A list that is not null therefore also proves event usable inside the loop.
    CCArray* harms = event ? event->getHarmList() : nullptr;
    const char* own = ZR_RoleData::getInstance()->getName();
    int row = 0;
    for (unsigned int i = 0; harms && i < harms->count() && row < kRows; ++i, ++row)
    {
        ZR_EventHarm* harm = dynamic_cast<ZR_EventHarm*>(harms->objectAtIndex(i));
        // Stopping here leaves row at the first unfilled line, so the blanking loop takes over
        // from it.
        if (!harm)
            break;
        if (m_pUserName[row])
            m_pUserName[row]->setString(zr_raid::nameOf(harm));
        if (m_pAttack[row])
            m_pAttack[row]->setString(zr_raid::damageText(harm->getHarm(), event->getMaxHp()).c_str());
        // The role's own entry is found by comparing names; a null own name turns the marking off
        // and keeps strcmp from reading it.
        if (m_pSprite[row] && own && std::strcmp(zr_raid::nameOf(harm), own) == 0)
            m_pSprite[row]->setColor(ccc3(0, 255, 0));
    }
    // Continues from where the list ended: with three entries, rows 0 to 2 are filled and rows 3
    // to 9 are blanked.
    for (; row < kRows; ++row)
    {
        if (m_pUserName[row])
            m_pUserName[row]->setString(" ");
        if (m_pAttack[row])
            m_pAttack[row]->setString(" ");
    }
}
