/*
 * Lays out one compose slot per recipe on the eight places of a layout and hands the selected slot
 * to the tab around the window. create() runs init(), where reading the layout binds the named
 * nodes through onAssignCCBMemberVariable(); initCompose() relies on those nodes and so comes
 * last. onSelect() keeps the chosen slot in m_pSelected and switches markers and button nodes by
 * its state. Both button handlers end in handToTab(), which reads m_pSelected back.
 */
#include "ZR_LayerComposeShow.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "Game/Battle/ZR_BattleBind.h"
#include "Game/Upgrade/ZR_NodeTreasureUint.h"
#include "Game/Upgrade/ZR_TreasureDelegate.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_treasure_unit.ccbi";

// The index of a numbered member name such as "m_pRob3", or -1.
int numbered(const char* name, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    // One digit from 0 to 7 must end the name, so the result is a valid index for arrays of
    // kPlaces: "m_pRob3" gives 3, while "m_pRob8" and "m_pRob12" give -1.
    if (std::strncmp(name, prefix, length) != 0 || name[length] < '0' || name[length] > '7' || name[length + 1])
        return -1;
    return name[length] - '0';
}

bool bindNode(CCNode*& member, CCNode* node)
{
    if (node != member)
    {
        // The new node is retained before the old one is released, and the destructor gives up the
        // reference held here. A null node clears the member.
        CC_SAFE_RETAIN(node);
        CC_SAFE_RELEASE(member);
        member = node;
    }
    return true;
}

}  // namespace

ZR_LayerComposeShow::ZR_LayerComposeShow()
    : m_pNodeSize(nullptr)
    , m_pNodeRob(nullptr)
    , m_pNodeCompose(nullptr)
    , m_pSelected(nullptr)
{
    // The destructor releases these pointers even when init() fails early, so they must be null
    // from the start.
    for (int i = 0; i < kPlaces; ++i)
        m_pPlace[i] = m_pRob[i] = m_pCompose[i] = nullptr;
}

ZR_LayerComposeShow::~ZR_LayerComposeShow()
{
    for (int i = 0; i < kPlaces; ++i)
    {
        CC_SAFE_RELEASE(m_pPlace[i]);
        CC_SAFE_RELEASE(m_pRob[i]);
        CC_SAFE_RELEASE(m_pCompose[i]);
    }
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(m_pNodeRob);
    CC_SAFE_RELEASE(m_pNodeCompose);
}

ZR_LayerComposeShow* ZR_LayerComposeShow::create()
{
    ZR_LayerComposeShow* window = new ZR_LayerComposeShow();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerComposeShow::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    if (m_pNodeSize)
        setContentSize(m_pNodeSize->getContentSize());
    // With no recipes, or more than kPlaces, this is false and create() returns null.
    return initCompose();
}

bool ZR_LayerComposeShow::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    int i = numbered(name, "TreasureCompose");
    if (i >= 0)
        return bindNode(m_pPlace[i], pNode);
    if ((i = numbered(name, "m_pRob")) >= 0)
        return bindNode(m_pRob[i], pNode);
    if ((i = numbered(name, "m_pCompose")) >= 0)
        return bindNode(m_pCompose[i], pNode);
    if (std::strcmp(name, "nodeSize") == 0)
        return bindNode(m_pNodeSize, pNode);
    if (std::strcmp(name, "m_pNodeRob") == 0)
        return bindNode(m_pNodeRob, pNode);
    if (std::strcmp(name, "m_pNodeCompose") == 0)
        return bindNode(m_pNodeCompose, pNode);
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerComposeShow::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickRob", ZR_LayerComposeShow::OnClickRob);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnComposeClick", ZR_LayerComposeShow::OnComposeClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerComposeShow::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool ZR_LayerComposeShow::initCompose()
{
    std::map<unsigned int, sComposeInformation>& recipes = ZR_TreasureScrambleManager::getInstance()->getComposeMap();
    if (recipes.size() > kPlaces)
        return false;
    int index = 0;
    // The index advances on a skipped recipe too, so a place matches the recipe's position in
    // ascending id order: if the second recipe fails, place 1 stays empty and the third still goes
    // to place 2.
    for (auto it = recipes.begin(); it != recipes.end() && index < kPlaces; ++it, ++index)
    {
        ZR_NodeTreasureUint* slot = ZR_NodeTreasureUint::create();
        // The slot keeps 16 bits of the id: a wider one finds no recipe and leaves the place empty.
        if (!slot || !slot->setComposeID((unsigned short)it->first) || !m_pPlace[index])
            continue;
        m_pPlace[index]->removeAllChildren();
        m_pPlace[index]->addChild(slot);
        // onSelect() reads the tag as the place number, so it has to be set before the selection
        // below.
        slot->setTag(index);
        if (!m_pSelected && slot->getIsCollectedComplate())
            onSelect(slot);
    }
    // No slot was complete, so the one on place 0 is taken. The count is checked first because a
    // node without children may have no child array.
    if (!m_pSelected && m_pPlace[0] && m_pPlace[0]->getChildrenCount() > 0)
        onSelect(m_pPlace[0]->getChildren()->objectAtIndex(0));
    return index > 0;
}

void ZR_LayerComposeShow::onSelect(CCObject* object)
{
    ZR_NodeTreasureUint* slot = dynamic_cast<ZR_NodeTreasureUint*>(object);
    if (!slot)
        return;
    m_pSelected = slot;
    const int place = slot->getTag();
    const bool complete = slot->getIsCollectedComplate();
    // An incomplete slot on place 2 shows m_pRob[2] and hides the other rob markers; a complete
    // one does the same in m_pCompose.
    CCNode** markers = complete ? m_pCompose : m_pRob;
    for (int i = 0; i < kPlaces; ++i)
        if (markers[i])
            markers[i]->setVisible(i == place);
    if (m_pNodeRob)
        m_pNodeRob->setVisible(!complete);
    if (m_pNodeCompose)
        m_pNodeCompose->setVisible(complete);
}

void ZR_LayerComposeShow::handToTab()
{
    ZR_NodeTreasureUint* slot = dynamic_cast<ZR_NodeTreasureUint*>(m_pSelected);
    if (!slot)
        return;
    // The nearest ancestor that is a ZR_TreasureDelegate gets the slot; without one the click has
    // no effect.
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_TreasureDelegate* tab = dynamic_cast<ZR_TreasureDelegate*>(node))
        {
            tab->onControlButtonClicked(slot);
            return;
        }
}

void ZR_LayerComposeShow::OnClickRob(CCObject*)
{
    handToTab();
}

void ZR_LayerComposeShow::OnComposeClick(CCObject*)
{
    handToTab();
}
