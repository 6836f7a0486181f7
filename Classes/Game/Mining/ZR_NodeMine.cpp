/*
 * Shows one mine place on the mining screen as a layer whose layout depends on the star of its
 * mine type. Creating it loads the layout, which binds two labels and the button, and then fills
 * in the owner's name and attack count. A click looks the mine up in ZR_MiningDataManager by owner
 * id, opens an attack window on the enclosing ZR_LayerMining, and asks the server for fresh
 * details. A negative mine type stands for an empty place.
 */
#include "ZR_NodeMine.h"

#include <cstdio>

#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Mining/ZR_LayerMineAttack.h"
#include "Game/Mining/ZR_LayerMining.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const int kDefaultStar = 7;

}  // namespace

ZR_NodeMine::ZR_NodeMine()
    : m_nOwnerID(-1), m_nMineType(-1), m_nAttackedTimesLimit(0), m_nAttackedTimes(0), m_pLabelName(nullptr),
      m_pLabelAttackNum(nullptr)
{
}

// The macro skips null, so a layout that lacks one of the labels is no problem here.
ZR_NodeMine::~ZR_NodeMine()
{
    CC_SAFE_RELEASE(m_pLabelName);
    CC_SAFE_RELEASE(m_pLabelAttackNum);
}

// A node that fails to initialise is deleted directly, as it has not yet entered the autorelease
// pool. Callers who want to keep the result must add it to a parent or retain it.
ZR_NodeMine* ZR_NodeMine::create(int mineType, const char* ownerName)
{
    ZR_NodeMine* node = new ZR_NodeMine();
    if (node->initWithMineType(mineType, ownerName))
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// The star picks the file: star 3 gives "ccbfiles/obj_mining_coordinate03.ccbi". An unknown type,
// or a star outside 1 to 7, gets layout 07.
std::string ZR_NodeMine::layoutFor(int mineType)
{
    int star = kDefaultStar;
    if (const ZR_MineTemplete* t = ZR_MiningDataManager::getInstance()->GetMineTemplete(mineType))
        star = t->getStar();
    // Only seven place layouts exist.
    if (star < 1 || star > kDefaultStar)
        star = kDefaultStar;
    char file[64];
    snprintf(file, sizeof(file), "ccbfiles/obj_mining_coordinate%02d.ccbi", star);
    return file;
}

// The layout must be read before the texts are set, because reading it is what fills the label
// members. A missing layout is not a failure: the node is then simply empty.
bool ZR_NodeMine::initWithMineType(int mineType, const char* ownerName)
{
    m_nMineType = mineType;
    if (!CCLayer::init())
        return false;
    m_layout = layoutFor(mineType);
    if (CCNode* root = zr_window::readLayout(m_layout.c_str(), this))
        addChild(root);
    // An empty place keeps the text that came with the layout.
    if (mineType >= 0 && m_pLabelName)
        m_pLabelName->setString(ownerName ? ownerName : "");
    onResetWnd();
    return true;
}

// The base class gets the first chance at a name; only then are this node's own two labels tried.
bool ZR_NodeMine::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    return bind(name, "m_pLabelName", pNode, m_pLabelName) || bind(name, "m_pLabelAttackNum", pNode, m_pLabelAttackNum);
}

SEL_MenuHandler ZR_NodeMine::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler itself on a match, so the line below is reached only for other
    // names.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMineBtnClicked", ZR_NodeMine::onMineBtnClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeMine::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeMine::onResetWnd()
{
    refreshLabel();
}

// Stores the numbers only; call refreshLabel() or onResetWnd() afterwards to show them.
void ZR_NodeMine::setAttackedTimes(int attackedTimes, int limit)
{
    m_nAttackedTimes = attackedTimes;
    m_nAttackedTimesLimit = limit;
}

// Does nothing without the label. Two ints and the slash need at most 24 bytes, so the text is not
// cut.
void ZR_NodeMine::refreshLabel()
{
    if (!m_pLabelAttackNum)
        return;
    char text[32];
    snprintf(text, sizeof(text), "%d/%d", m_nAttackedTimes, m_nAttackedTimesLimit);
    m_pLabelAttackNum->setString(text);
}

void ZR_NodeMine::onMineBtnClicked(CCObject*)
{
    if (m_nMineType < 0)
    {
        ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("80000054").c_str());
        return;
    }
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    // Null when the owner is not in the latest explored list, and the click is then ignored.
    const ZR_MineDataUnit* mine = manager->GetMineData(m_nOwnerID);
    if (!mine)
        return;
    const int owner = m_nOwnerID;
    if (ZR_LayerMineAttack* window = ZR_LayerMineAttack::create(mine))
    {
        // Walks up the parents until the mining screen is found, so the node may sit at any depth
        // below it.
        for (CCNode* up = getParent(); up; up = up->getParent())
        {
            if (ZR_LayerMining* screen = dynamic_cast<ZR_LayerMining*>(up))
            {
                screen->pushLayer(window, false);
                break;
            }
        }
    }
    // Sent even when no window could be made. The reply updates the listed mine in place, so the
    // object handed to the window receives the new values.
    manager->cs_mine_detail(owner);
}
