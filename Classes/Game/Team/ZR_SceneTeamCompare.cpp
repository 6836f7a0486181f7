/*
 * Builds a window that shows two lineups side by side, from one or two comparison records, and
 * wraps it in a scene. init() stores the records first and then reads the layout, because that
 * calls back into onAssignCCBMemberVariable(), which fills the labels from those records and
 * captures the two column nodes. The rows are added to the columns afterwards. With one record the
 * second column shows the player's own lineup out of ZR_TeamData; with two it shows the target
 * record. The window holds references to its records and columns until it is destroyed.
 */
#include "ZR_SceneTeamCompare.h"

#include <cstdio>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "Game/General/GerData.h"
#include "Game/Role/ZR_RoleData.h"
#include "ZR_DataTeamCompare.h"
#include "ZR_NodeTeamCompare.h"
#include "ZR_TeamData.h"
#include "cocoa/CCArray.h"
#include "include/CCProtocols.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_result_compareteam.ccbi";

// A node that is null or not a label fails the cast and is left alone, so a layout may use any
// label class that implements the protocol.
void setLabel(CCNode* label, const std::string& text)
{
    if (CCLabelProtocol* protocol = dynamic_cast<CCLabelProtocol*>(label))
        protocol->setString(text.c_str());
}

std::string levelText(int level)
{
    char text[32];
    snprintf(text, sizeof(text), "Lv.%d", level);
    return text;
}

std::string powerText(unsigned long long power)
{
    char text[32];
    snprintf(text, sizeof(text), "%llu", power);
    return text;
}

// Row i of a column one row tall: rows continue downwards.
CCPoint rowPosition(CCNode* column, int i)
{
    // With a column 100 high, row 0 sits at y 50, row 1 at -50 and row 2 at -150, so rows after
    // the first hang below the column's own box.
    CCSize size = column->getContentSize();
    return CCPoint(size.width / 2, size.height / 2 - size.height * i);
}

// Passes a failed create() on as null. The tag set here is what fromScene() looks for.
CCScene* wrap(ZR_SceneTeamCompare* window)
{
    if (!window)
        return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(window, 0, ZR_SceneTeamCompare::kWindowTag);
    return scene;
}

}  // namespace

ZR_SceneTeamCompare::ZR_SceneTeamCompare()
    : m_pData(nullptr)
    , m_pTargetData(nullptr)
    , m_bTwoRecord(false)
    , m_pMyPos(nullptr)
    , m_pEnemyPos(nullptr)
    , m_bBackPressed(false)
{
}

ZR_SceneTeamCompare::~ZR_SceneTeamCompare()
{
    CC_SAFE_RELEASE(m_pData);
    CC_SAFE_RELEASE(m_pTargetData);
    CC_SAFE_RELEASE(m_pMyPos);
    CC_SAFE_RELEASE(m_pEnemyPos);
}

CCScene* ZR_SceneTeamCompare::scene(ZR_DataTeamCompare* data)
{
    return wrap(create(data));
}

CCScene* ZR_SceneTeamCompare::scene(ZR_DataTeamCompare* data, ZR_DataTeamCompare* target)
{
    return wrap(create(data, target));
}

ZR_SceneTeamCompare* ZR_SceneTeamCompare::create(ZR_DataTeamCompare* data)
{
    ZR_SceneTeamCompare* window = new ZR_SceneTeamCompare();
    if (window->init(data))
    {
        window->autorelease();
        return window;
    }
    // Nothing else holds a reference after a failed init, so the object is deleted directly.
    delete window;
    return nullptr;
}

ZR_SceneTeamCompare* ZR_SceneTeamCompare::create(ZR_DataTeamCompare* data, ZR_DataTeamCompare* target)
{
    ZR_SceneTeamCompare* window = new ZR_SceneTeamCompare();
    if (window->init(data, target))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

ZR_SceneTeamCompare* ZR_SceneTeamCompare::fromScene(CCScene* scene)
{
    return scene ? dynamic_cast<ZR_SceneTeamCompare*>(scene->getChildByTag(kWindowTag)) : nullptr;
}

// Retaining before releasing keeps the record alive when the same one is set again.
void ZR_SceneTeamCompare::setData(ZR_DataTeamCompare* data)
{
    CC_SAFE_RETAIN(data);
    CC_SAFE_RELEASE(m_pData);
    m_pData = data;
}

void ZR_SceneTeamCompare::setTargetData(ZR_DataTeamCompare* data)
{
    CC_SAFE_RETAIN(data);
    CC_SAFE_RELEASE(m_pTargetData);
    m_pTargetData = data;
}

bool ZR_SceneTeamCompare::init(ZR_DataTeamCompare* data)
{
    if (!data || !CCLayer::init())
        return false;
    setData(data);
    // A layout that can't be read doesn't fail init: the list calls below skip a null column.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    listGenerals(m_pData, m_pEnemyPos, false);
    listOwnLineup();
    return true;
}

// A null target is accepted: the player's column then gets no rows, and its labels fall back to
// the player's own values.
bool ZR_SceneTeamCompare::init(ZR_DataTeamCompare* data, ZR_DataTeamCompare* target)
{
    if (!data || !CCLayer::init())
        return false;
    setData(data);
    setTargetData(target);
    m_bTwoRecord = true;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    listGenerals(m_pData, m_pEnemyPos, true);
    if (m_pTargetData)
        listGenerals(m_pTargetData, m_pMyPos, true);
    return true;
}

void ZR_SceneTeamCompare::listGenerals(ZR_DataTeamCompare* record, CCNode* column, bool alien)
{
    CCArray* team = record ? record->getTeamArray() : nullptr;
    if (!column || !team)
        return;
    for (unsigned int i = 0; i < team->count(); ++i)
    {
        GerData* general = dynamic_cast<GerData*>(team->objectAtIndex(i));
        if (!general)
            continue;
        // The row number is the record's index, so a skipped entry leaves a gap.
        ZR_NodeTeamCompare* row = ZR_NodeTeamCompare::create(general, rowPosition(column, (int)i));
        if (!row)
            continue;
        row->setRoleID((int)record->getRoleID());
        row->setIsAlien(alien);
        column->addChild(row);
    }
}

void ZR_SceneTeamCompare::listOwnLineup()
{
    if (!m_pMyPos)
        return;
    ZR_TeamData* team = ZR_TeamData::getInstance();
    // Counts the rows made, not the places, so an empty place leaves no gap: with places 0 and 3
    // filled, the second general goes to row 1.
    int row = 0;
    for (int i = 0; i < 6; ++i)
    {
        TeamDataStruct* member = team->getTeamMemberByIndex(i);
        if (!member || !member->ger)
            continue;
        ZR_NodeTeamCompare* node = ZR_NodeTeamCompare::create(member->ger, rowPosition(m_pMyPos, row));
        if (!node)
            continue;
        node->setRoleID(ZR_RoleData::getInstance()->getUID());
        m_pMyPos->addChild(node);
        ++row;
    }
}

void ZR_SceneTeamCompare::onTeamClicked(CCObject*, unsigned int)
{
}

void ZR_SceneTeamCompare::onBackClicked(CCObject*, unsigned int)
{
    // A second press before the scene is gone would pop the scene beneath as well.
    if (m_bBackPressed)
        return;
    m_bBackPressed = true;
    // Keep this window alive to the end of its own callback.
    retain();
    CCDirector::sharedDirector()->popScene();
    // Frames hold references to their textures, so unused frames go first and let their textures
    // count as unused.
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    autorelease();
}

// Label names are handled by filling the label on the spot, without keeping the node; the two
// columns are kept, since rows are added to them later. The base class gets the first chance at
// each name.
bool ZR_SceneTeamCompare::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    std::string name = pMemberVariableName;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    bool crossServer = ZR_TeamData::getInstance()->getLastServerID() != 0;
    if (name == "enemy_role_name" && m_pData)
    {
        if (crossServer)
            CCLog("zr_log_ compare team of %s", m_pData->getRoleName());
        setLabel(pNode, m_pData->getRoleName());
        return true;
    }
    if (name == "enemy_level" && m_pData)
    {
        setLabel(pNode, levelText(m_pData->getRoleLevel()));
        return true;
    }
    if (name == "enemy_role_power" && m_pData)
    {
        setLabel(pNode, powerText(m_pData->getRoleFightPower()));
        return true;
    }
    if (name == "my_role_name")
    {
        bool target = m_bTwoRecord && crossServer && m_pTargetData;
        setLabel(pNode, target ? m_pTargetData->getRoleName() : role->getName());
        return true;
    }
    if (name == "my_role_level")
    {
        bool target = m_bTwoRecord && m_pTargetData;
        setLabel(pNode, levelText(target ? m_pTargetData->getRoleLevel() : role->getLevel()));
        return true;
    }
    if (name == "my_role_power")
    {
        bool target = m_bTwoRecord && m_pTargetData;
        setLabel(pNode, powerText(target ? m_pTargetData->getRoleFightPower()
                                         : ZR_TeamData::getInstance()->getFightPower()));
        return true;
    }
    // The macro returns true from this function on a match and retains the node, which the
    // destructor releases.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "my_pos", CCNode*, m_pMyPos);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "enemy_pos", CCNode*, m_pEnemyPos);
    return false;
}

// Handlers are offered to CCControls alone, through the resolver below.
SEL_MenuHandler ZR_SceneTeamCompare::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_SceneTeamCompare::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTeamClicked", ZR_SceneTeamCompare::onTeamClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_SceneTeamCompare::onBackClicked);
    return nullptr;
}
