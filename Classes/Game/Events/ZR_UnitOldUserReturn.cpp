/*
 * Builds and refreshes one reward row of the returning-player page. create runs init, which stores
 * the row data, loads the layout so that its nodes are bound to the members, fills the reward
 * slots once and ends with onResetWnd. onResetWnd can be called again whenever the shared
 * ZR_OldUserReturnData changes, since it recomputes the button and both labels from there. A tap
 * on the button reaches onGetItem, which sends the claim for the row's id.
 */
#include "ZR_UnitOldUserReturn.h"

#include <algorithm>

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Events/ZR_LayerOldUserReturn.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_Format.h"
#include "ZR_TextMgr.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_unit_2.ccbi";

}  // namespace

// The members must start out null: a node the layout does not name stays null, and both the checks
// in the methods and the releases in the destructor rely on that.
ZR_UnitOldUserReturn::ZR_UnitOldUserReturn()
    : m_pMutilCollect(nullptr), m_pCancollect(nullptr), m_pCollectBt(nullptr), m_position(0)
{
    for (int i = 0; i < 3; ++i)
    {
        m_pIcon[i] = nullptr;
        m_pMoney[i] = nullptr;
    }
}

ZR_UnitOldUserReturn::~ZR_UnitOldUserReturn()
{
    CC_SAFE_RELEASE(m_pMutilCollect);
    CC_SAFE_RELEASE(m_pCancollect);
    CC_SAFE_RELEASE(m_pCollectBt);
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(m_pIcon[i]);
        CC_SAFE_RELEASE(m_pMoney[i]);
    }
}

ZR_UnitOldUserReturn* ZR_UnitOldUserReturn::create(const ZR_OldUserReturnRewardData& row, int position)
{
    ZR_UnitOldUserReturn* unit = new ZR_UnitOldUserReturn();
    if (unit->init(row, position))
    {
        unit->autorelease();
        return unit;
    }
    // Not autoreleased yet, so the unit is deleted directly; the destructor copes with members
    // that were never bound.
    delete unit;
    return nullptr;
}

bool ZR_UnitOldUserReturn::init(const ZR_OldUserReturnRewardData& row, int position)
{
    if (!CCLayer::init())
        return false;
    // Row and position have to be stored before onResetWnd runs at the end, which reads both.
    m_row = row;
    m_position = position;
    // A layout that cannot be read does not fail the row; the members stay null and the steps
    // below skip them.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    CCArray* entries = CCArray::create();
    m_row.m_reward.convert2TemplateValueArray(entries);
    // The slots are hidden first and shown only when filled, so a bundle with one reward leaves
    // slots 1 and 2 invisible.
    for (int i = 0; i < 3; ++i)
    {
        if (m_pIcon[i])
            m_pIcon[i]->setVisible(false);
        if (m_pMoney[i])
        {
            m_pMoney[i]->setVisible(false);
            m_pMoney[i]->setFontSize(10);
        }
    }
    // A bundle of five entries shows its first three.
    const unsigned int shown = std::min(3u, entries->count());
    for (unsigned int k = 0; k < shown; ++k)
    {
        RewardTempleteValue* entry = dynamic_cast<RewardTempleteValue*>(entries->objectAtIndex(k));
        // Entry k belongs to slot k, so an entry that is skipped leaves a gap and the later ones
        // do not move up.
        if (!entry || !m_pIcon[k])
            continue;
        if (entry->getType() == 1)
        {
            if (ZR_NodeItem* icon = ZR_NodeItem::create(entry->getValueID()))
            {
                m_pIcon[k]->addChild(icon);
                m_pIcon[k]->setVisible(true);
            }
            ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(entry->getValueID());
            // Without a template the label stays hidden, though the icon may still show.
            if (templete && m_pMoney[k])
            {
                m_pMoney[k]->setString(ZR_Format::fill("%s*%u", {templete->getItemName(), entry->getNumber()}).c_str());
                m_pMoney[k]->setVisible(true);
            }
        }
        else if (entry->getType() == 2)
        {
            if (ZR_NodeGer* icon = ZR_NodeGer::create(entry->getValueID(), 0, 0))
            {
                m_pIcon[k]->addChild(icon);
                m_pIcon[k]->setVisible(true);
            }
            GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(entry->getValueID());
            if (m_pMoney[k])
            {
                // Here a missing template only empties the name: an amount of 5 then reads "*5".
                m_pMoney[k]->setString(
                    ZR_Format::fill("%s*%u", {templete ? templete->getGerName() : "", entry->getNumber()}).c_str());
                m_pMoney[k]->setVisible(true);
            }
        }
    }
    onResetWnd();
    return true;
}

// Each bind call reports whether the name was its own, so the first match ends the search. Names
// not used by this row go on to the base class.
bool ZR_UnitOldUserReturn::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "m_pMutilCollect", pNode, m_pMutilCollect) || bind(name, "m_pCancollect", pNode, m_pCancollect) ||
        bind(name, "m_pCollectBt", pNode, m_pCollectBt))
        return true;
    for (int i = 0; i < 3; ++i)
    {
        const std::string digit = std::to_string(i);
        // The joined names are temporaries that last until the whole condition is evaluated, long
        // enough for bind to use their c_str.
        if (bind(name, ("m_pIcon" + digit).c_str(), pNode, m_pIcon[i]) ||
            bind(name, ("m_pMoney" + digit).c_str(), pNode, m_pMoney[i]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_UnitOldUserReturn::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* selector)
{
    // The layout knows the handler as onClickCollect, not by the method's name, so the string must
    // match the layout file.
    if (pTarget == this && selector && std::strcmp(selector, "onClickCollect") == 0)
        return menu_selector(ZR_UnitOldUserReturn::onGetItem);
    return nullptr;
}

SEL_CCControlHandler ZR_UnitOldUserReturn::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_UnitOldUserReturn::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_OldUserReturnData* data = ZR_OldUserReturnData::getInstance();
    // Held in a local so that begin and end in the search come from the same vector.
    const std::vector<unsigned char> claimedIds = data->GetVecGetRewardList();
    const bool claimed = std::find(claimedIds.begin(), claimedIds.end(), m_row.m_id) != claimedIds.end();
    if (m_pCollectBt)
        m_pCollectBt->setEnabled(m_position <= data->getBackDayCnt() && !claimed);
    if (m_pCancollect)
        m_pCancollect->setString(ZR_Format::fill("%d/1", {claimed ? 0 : 1}).c_str());
    if (m_pMutilCollect)
        m_pMutilCollect->setString(ZR_Format::fill(ZR_TextMgr::getText("80000050"), {m_position}).c_str());
}

void ZR_UnitOldUserReturn::onGetItem(CCObject*)
{
    // Stored before the request goes out, so that whatever runs from the call on sees this row's
    // id.
    ZR_LayerOldUserReturn::m_lastGetItem = m_row.m_id;
    ZR_OldUserReturnData::getInstance()->cs_iback_get_reward(m_row.m_id);
    // Blocks a second tap at once. The next onResetWnd enables the button again if the id is still
    // not among the claimed ones.
    if (m_pCollectBt)
        m_pCollectBt->setEnabled(false);
}
