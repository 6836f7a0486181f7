/*
 * Builds one sweep result row from a p_reward: the layout is read first, which binds the labels
 * through onAssignCCBMemberVariable, and only then are the texts written into them. The outcome is
 * worked out from the experience gained, and the drop list fills up to six item labels, hiding
 * those left over. Labels the layout doesn't supply stay null and are skipped. Without a record
 * the row stops after the layout, which is enough for getUnitSize.
 */
#include "ZR_NodeSweepUnit.h"

#include <cstdio>
#include <string>

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "ZR_CampaignUi.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeSweepUnit::ZR_NodeSweepUnit()
    : m_pNodeSize(nullptr), m_pExp(nullptr), m_pCoin(nullptr), m_pFightNum(nullptr), m_pNodeWin(nullptr),
      m_pNodeFail(nullptr)
{
    // The array can't be set by the initialiser list above in the same way; its slots must be null
    // because the destructor and init test each one.
    for (CCLabelTTF*& l : m_pItem)
        l = nullptr;
}

ZR_NodeSweepUnit::~ZR_NodeSweepUnit()
{
    // Each bound member holds a reference of its own, given up here; the macro skips members that
    // were never bound.
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(m_pExp);
    CC_SAFE_RELEASE(m_pCoin);
    for (CCLabelTTF* l : m_pItem)
        CC_SAFE_RELEASE(l);
    CC_SAFE_RELEASE(m_pFightNum);
    CC_SAFE_RELEASE(m_pNodeWin);
    CC_SAFE_RELEASE(m_pNodeFail);
}

ZR_NodeSweepUnit* ZR_NodeSweepUnit::create(p_reward* reward, int index)
{
    // The new row starts with one reference. On success autorelease takes charge of it, so a
    // caller must add or retain the row; on failure nobody else holds it and it is deleted
    // directly.
    ZR_NodeSweepUnit* row = new ZR_NodeSweepUnit();
    if (row->init(reward, index))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeSweepUnit::init(p_reward* reward, int index)
{
    if (!CCNode::init())
        return false;
    // Must come before any text is set, since reading the layout is what fills the label members.
    // layoutFile is virtual and works here because init runs after construction, so a derived
    // row's override is reached. A layout that can't be read leaves an empty row, not a failure.
    if (CCNode* root = zr_campaign::readLayout(layoutFile(), this))
        addChild(root);
    if (!reward)
        return true;
    char text[128];
    // The index counts from 0 and the shown number from 1: index 0 gives "第1次挑战".
    snprintf(text, sizeof(text), "第%d次挑战", index + 1);
    zr_campaign::setText(m_pFightNum, text);
    snprintf(text, sizeof(text), "%d", (int)reward->roleExp);
    zr_campaign::setText(m_pExp, text);
    snprintf(text, sizeof(text), "%d", (int)reward->coin);
    zr_campaign::setText(m_pCoin, text);
    // The outcome is derived from the experience: 0 counts as lost, 1 or more as won, and exactly
    // one of the two nodes is shown.
    const bool won = (int)reward->roleExp >= 1;
    if (m_pNodeWin)
        m_pNodeWin->setVisible(won);
    if (m_pNodeFail)
        m_pNodeFail->setVisible(!won);

    int filled = 0;
    // Stops at the end of the list or after six drops; a seventh and later ones are not shown.
    for (p_drop* d = reward->dropList; d && filled < 6; d = d->next)
    {
        CCLabelTTF* label = m_pItem[filled];
        std::string name;
        int colour = -1;
        // A count below 1 marks the drop as a ger, whose typeID is looked up in ZR_GerManager and
        // which is shown as "x1"; otherwise typeID belongs to an item and num is its quantity.
        if (d->num < 1)
        {
            GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(d->typeID);
            name = ZR_GerManager::getInstance()->getGerRealName(d->typeID, d->rank) + "x1";
            // Every ten ranks raise the colour by one, by integer division: star 3 at rank 25
            // gives 3 + 2 = 5.
            if (ger)
                colour = ger->getGerStar() + d->rank / 10;
        }
        else
        {
            ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(d->typeID);
            snprintf(text, sizeof(text), "x%d", (int)d->num);
            // An unknown item still takes a label, showing only its quantity, such as "x3".
            name = std::string(item ? item->getItemName() : "") + text;
            if (item)
                colour = item->getItemStar();
        }
        if (label)
        {
            label->setString(name.c_str());
            label->setVisible(true);
            // Still -1 when no template was found, and the label then keeps its colour.
            if (colour >= 0)
                ZR_IconArt::tintByQuality(label, (unsigned short)colour);
        }
        // Advances even when the label is null, so drop i always belongs to slot i.
        ++filled;
    }
    for (int i = filled; i < 6; ++i)
    {
        if (m_pItem[i])
            m_pItem[i]->setVisible(false);
    }
    return true;
}

const char* ZR_NodeSweepUnit::layoutFile() const
{
    return "ccbfiles/obj_sweep_crusadelist.ccbi";
}

CCSize ZR_NodeSweepUnit::getUnitSize()
{
    return m_pNodeSize ? m_pNodeSize->getContentSize() : CCSize(0, 0);
}

bool ZR_NodeSweepUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this)
        return false;
    const char* n = pMemberVariableName;
    if (zr_campaign::bind(n, "m_pNodeSize", pNode, m_pNodeSize) || zr_campaign::bind(n, "m_pExp", pNode, m_pExp)
        || zr_campaign::bind(n, "m_pCoin", pNode, m_pCoin) || zr_campaign::bind(n, "m_pFightNum", pNode, m_pFightNum)
        || zr_campaign::bind(n, "m_pNodeWin", pNode, m_pNodeWin) || zr_campaign::bind(n, "m_pNodeFail", pNode, m_pNodeFail))
        return true;
    // The item labels are named m_pItem0 to m_pItem5 in the layout, the digit being the array
    // index.
    for (int i = 0; i < 6; ++i)
    {
        char name[16];
        snprintf(name, sizeof(name), "m_pItem%d", i);
        if (zr_campaign::bind(n, name, pNode, m_pItem[i]))
            return true;
    }
    return false;
}

SEL_MenuHandler ZR_NodeSweepUnit::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeSweepUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
