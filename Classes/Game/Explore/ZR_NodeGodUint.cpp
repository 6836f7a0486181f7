/*
 * Shows one god dungeon as an icon and a name, and passes a tap on to the board it sits in.
 * Creation reads the layout, which binds the two nodes, and then setGodUintType looks up the
 * dungeon and the general whose face is its icon. The tap handler depends on a ZR_ChallengeGodMain
 * somewhere among the parents.
 */
#include "ZR_NodeGodUint.h"

#include <cstring>

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_ChallengeGodMain.h"
#include "ZR_GodData.h"
#include "ZR_GodDataManager.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
const char* const kLayout = "ccbfiles/obj_dungeon_godunit.ccbi";
}  // namespace

ZR_NodeGodUint::ZR_NodeGodUint() : m_GerPos(0), m_DungeonID(0), m_pGodIcon(nullptr), m_pGodName(nullptr)
{
}

ZR_NodeGodUint::~ZR_NodeGodUint()
{
    CC_SAFE_RELEASE(m_pGodIcon);
    CC_SAFE_RELEASE(m_pGodName);
}

ZR_NodeGodUint* ZR_NodeGodUint::create(unsigned short pos, unsigned short dungeonId)
{
    ZR_NodeGodUint* place = new ZR_NodeGodUint();
    if (place->initWithGerType(pos, dungeonId))
    {
        place->autorelease();
        return place;
    }
    // Reached when the layout or either lookup fails; the destructor then releases any nodes
    // already bound.
    delete place;
    return nullptr;
}

bool ZR_NodeGodUint::initWithGerType(unsigned short pos, unsigned short dungeonId)
{
    if (!CCLayer::init())
        return false;
    // The last 0 is the tag by which setGodUintType finds the root. A failed read adds nothing,
    // and that method then reports it.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root, 0, 0);
    return setGodUintType(pos, dungeonId);
}

bool ZR_NodeGodUint::setGodUintType(unsigned short pos, unsigned short dungeonId)
{
    if (!getChildByTag(0))
        return false;
    // Stored before the lookups, so a false result still leaves the new position and dungeon id in
    // place.
    m_GerPos = pos;
    m_DungeonID = dungeonId;
    ZR_GodData* god = ZR_GodDataManager::getInstance()->getGodDataByDungeonID(dungeonId);
    if (!god)
        return false;
    if (m_pGodName)
        m_pGodName->setString(god->getName());
    // getDungeonIcon gives a general's template id, not an image name; the picture is that
    // general's face.
    GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(god->getDungeonIcon());
    if (!ger)
        return false;
    ZR_IconArt::setImage(m_pGodIcon, ger->getGerFace());
    return true;
}

void ZR_NodeGodUint::OnChallengeClick(CCObject*, unsigned int)
{
    // Stops at the nearest matching parent; without one the tap has no effect.
    for (CCNode* n = getParent(); n; n = n->getParent())
    {
        if (ZR_ChallengeGodMain* window = dynamic_cast<ZR_ChallengeGodMain*>(n))
        {
            window->goChallengeReadyLayer(m_DungeonID);
            return;
        }
    }
}

bool ZR_NodeGodUint::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pGodIcon", pNode, m_pGodIcon) || zr_window::bind(name, "m_pGodName", pNode, m_pGodName)
        || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeGodUint::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGodUint::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget == this && pSelectorName && strcmp(pSelectorName, "OnChallengeClick") == 0)
        return cccontrol_selector(ZR_NodeGodUint::OnChallengeClick);
    return nullptr;
}
