/*
 * Shows one general as a row and, on a tap, fetches the whole team and opens its comparison pages.
 * init() copies name, level, face, colour and elite flag from the record before reading the
 * layout, because the layout reader calls back into onAssignCCBMemberVariable(), which writes
 * those copies straight into the nodes. The role id and ladder flag are not part of create(), so
 * the owner sets them before a tap can ask for the right team. The reply is decoded into a local
 * detail, and the pages go to the nearest compare scene among the parents.
 */
#include "ZR_NodeTeamCompare.h"

#include <cstdio>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Role/ZR_RoleData.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_DataTeamCompare.h"
#include "ZR_LayerEqCompare.h"
#include "ZR_SceneTeamCompare.h"
#include "ZR_TeamData.h"
#include "DescriptionCommonUnit.h"
#include "ZR_DescriptionCommonTable.h"
#include "include/CCProtocols.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kDetailReply = 10443;

}  // namespace

ZR_NodeTeamCompare::ZR_NodeTeamCompare()
    : m_RoleID(0)
    , m_IsAlien(false)
    , m_level(0)
    , m_typeId(0)
    , m_bElite(false)
    , m_bWaiting(false)
{
    // Stays white when the general has no template or its key has no colour row.
    m_color = ccc3(255, 255, 255);
}

ZR_NodeTeamCompare::~ZR_NodeTeamCompare()
{
    // A row destroyed with a request still open must not remain a receiver.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDetailReply, this);
}

ZR_NodeTeamCompare* ZR_NodeTeamCompare::create(GerData* general, CCPoint position)
{
    ZR_NodeTeamCompare* row = new ZR_NodeTeamCompare();
    if (row->init(general, position))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

// Fails on a null general. A layout that cannot be read still gives a valid row, only without
// children.
bool ZR_NodeTeamCompare::init(GerData* general, CCPoint position)
{
    if (!general || !CCLayer::init())
        return false;
    m_typeId = general->getGerTypeID();
    m_level = general->getGerLevel();
    int quality = general->getGerQuallity();
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    m_name = gers->getGerRealName(m_typeId, (unsigned short)quality);
    // The badge starts at 11 here, so quality 10 shows none although it already raises the colour
    // key by one.
    m_bElite = quality >= 11;
    if (GerTemplete* templete = gers->getGerTempleteByID(m_typeId))
    {
        m_face = templete->getGerFace();
        // White without a colour row.
        unsigned short key = (unsigned short)(templete->getGerStar() + quality / 10);
        // The key adds one per ten points of quality: star 4 with quality 23 looks up 6. Each
        // channel is cut to its low eight bits to fit a colour byte.
        if (DescriptionCommonUnit* row = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", key))
        {
            m_color = ccc3((GLubyte)(row->queryValue("r")->toInt() & 0xFF), (GLubyte)(row->queryValue("g")->toInt() & 0xFF),
                           (GLubyte)(row->queryValue("b")->toInt() & 0xFF));
        }
    }

    CCNode* root = zr_window::readLayout("ccbfiles/obj_general_unit2.ccbi", this);
    if (root)
    {
        root->setPosition(position);
        addChild(root);
    }
    return true;
}

void ZR_NodeTeamCompare::onDel1Clicked(CCObject*)
{
    askPage();
}

void ZR_NodeTeamCompare::onDel2Clicked(CCObject*)
{
    askPage();
}

// Both buttons of the row end here. The handler is registered before either request is sent, and
// both kinds of request wait for the same reply id.
void ZR_NodeTeamCompare::askPage()
{
    SocketClient::getInstance()->registerResponseObject(
        kDetailReply, callfuncND_selector(ZR_NodeTeamCompare::onServerMsgRecv), this);
    m_bWaiting = true;
    if (m_IsAlien)
    {
        ZR_WorldWarData::getInstance()->cs_alien_view_other_dtl((unsigned int)m_RoleID);
        return;
    }
    ZR_TeamData* team = ZR_TeamData::getInstance();
    // The player's own team is asked for with server 0; another role needs the server id last kept
    // by the team data.
    unsigned short server = m_RoleID == ZR_RoleData::getInstance()->getUID() ? 0 : team->getLastServerID();
    team->cs_ger_view_other_dtl((unsigned int)m_RoleID, server);
}

void ZR_NodeTeamCompare::onServerMsgRecv(CCNode*, void* data)
{
    SocketResponse* response = (SocketResponse*)data;
    SerBuffer* b = response ? response->getResponseData() : nullptr;
    if (!b)
        return;
    ZR_TeamCompareDetail detail;
    // The row's general type goes into the decoding, and the detail that comes back carries the
    // index of the page to select.
    bool decoded = ZR_TeamCompareDetail::decode(b, m_typeId, detail);
    // Answered either way: a reply that can't be read ends this wait too.
    m_bWaiting = false;
    // One request takes one answer; later replies with this id no longer reach the row until it is
    // tapped again.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDetailReply, this);
    if (!decoded)
    {
        CCLog("zr_log_ ZR_NodeTeamCompare: team detail unreadable");
        return;
    }
    // These pointers refer to the local detail and are valid only until this method returns.
    TeamDataStruct* records[6];
    for (int i = 0; i < 6; ++i)
        records[i] = &detail.members[i];
    ZR_LayerEqCompare* pages = ZR_LayerEqCompare::create(records, detail.lieutenants, detail.selectedIndex,
                                                         detail.name.c_str(), detail.atkBonus, detail.hpBonus);
    if (!pages)
        return;
    // The row does not know its scene, so it climbs the parents to the first one; if there is
    // none, the pages are not shown.
    for (CCNode* p = getParent(); p; p = p->getParent())
    {
        if (ZR_SceneTeamCompare* scene = dynamic_cast<ZR_SceneTeamCompare*>(p))
        {
            scene->pushLayer(pages, true);
            break;
        }
    }
}

// Values are written while the layout loads and no node is kept, so there is nothing to release
// later and no refresh after init(). The base class gets each name first. Returning true reports
// the name as handled, even when the node is of an unsuitable type and nothing was written.
bool ZR_NodeTeamCompare::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    std::string name = pMemberVariableName;
    // Both labels share this branch: "name" gets the stored name, "level" the formatted text, for
    // instance "Lv.35".
    if (name == "name" || name == "level")
    {
        char text[32];
        snprintf(text, sizeof(text), "Lv.%d", (int)m_level);
        if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(pNode))
            label->setString(name == "name" ? m_name.c_str() : text);
        return true;
    }
    if (name == "sprite_face")
    {
        // Without a template the face path is empty, and the layout's own picture stays.
        if (!m_face.empty())
            ZR_IconArt::setImage(dynamic_cast<CCSprite*>(pNode), m_face.c_str());
        return true;
    }
    if (name == "sprite_elite")
    {
        pNode->setVisible(m_bElite);
        return true;
    }
    if (name == "sprite_quality")
    {
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(pNode))
            rgba->setColor(m_color);
        return true;
    }
    return false;
}

SEL_MenuHandler ZR_NodeTeamCompare::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDel1Clicked", ZR_NodeTeamCompare::onDel1Clicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDel2Clicked", ZR_NodeTeamCompare::onDel2Clicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeTeamCompare::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
