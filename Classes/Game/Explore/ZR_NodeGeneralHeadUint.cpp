/*
 * Shows one general as a clickable head with face, level, name, quality and a selection frame.
 * Creation reads the layout, which binds the node pointers, and then writes the general's values
 * into the nodes that were bound. The GerData is read only at that point and not kept, so later
 * changes to it do not show. A click is passed up to the enclosing ZR_LayerGodReady together with
 * this head's index.
 */
#include "ZR_NodeGeneralHeadUint.h"

#include <cstring>

#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_Format.h"
#include "ZR_LayerGodReady.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
const char* const kLayout = "ccbfiles/obj_general_god.ccbi";
}  // namespace

ZR_NodeGeneralHeadUint::ZR_NodeGeneralHeadUint()
    : m_FormationPosPos(0), m_Index(0), m_pGerFaceIcon(nullptr), m_pQualityColor(nullptr),
      m_pQualityFrame(nullptr), m_pLevelNumber(nullptr), m_pQualityNumber(nullptr), m_pGerName(nullptr),
      m_pSelectFrame(nullptr)
{
}

ZR_NodeGeneralHeadUint::~ZR_NodeGeneralHeadUint()
{
    CC_SAFE_RELEASE(m_pGerFaceIcon);
    CC_SAFE_RELEASE(m_pQualityColor);
    CC_SAFE_RELEASE(m_pQualityFrame);
    CC_SAFE_RELEASE(m_pLevelNumber);
    CC_SAFE_RELEASE(m_pQualityNumber);
    CC_SAFE_RELEASE(m_pGerName);
    CC_SAFE_RELEASE(m_pSelectFrame);
}

ZR_NodeGeneralHeadUint* ZR_NodeGeneralHeadUint::create(GerData* ger)
{
    ZR_NodeGeneralHeadUint* head = new ZR_NodeGeneralHeadUint();
    if (head->initWithGerTemplate(ger))
    {
        head->autorelease();
        return head;
    }
    delete head;
    return nullptr;
}

// Fails on a null general, a failed layer init or an unknown template. A layout that cannot be
// read is tolerated.
bool ZR_NodeGeneralHeadUint::initWithGerTemplate(GerData* ger)
{
    if (!ger || !CCLayer::init())
        return false;
    // Reading the layout fills the member pointers through onAssignCCBMemberVariable(), so it has
    // to come before onInitializedCCbi().
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root, 0, 0);
    return onInitializedCCbi(ger);
}

bool ZR_NodeGeneralHeadUint::onInitializedCCbi(GerData* ger)
{
    ZR_GerManager* generals = ZR_GerManager::getInstance();
    GerTemplete* templete = generals->getGerTempleteByID(ger->getGerTypeID());
    if (!templete)
        return false;
    if (m_pLevelNumber)
        m_pLevelNumber->setString(ZR_Format::fill("%d", {(int)ger->getGerLevel()}).c_str());
    // The number holds two parts: the last digit is the plus level, the rest adds to the star.
    // Quality 23 on a 3 star template shows "+3" and tints as 3 + 2 = 5; quality 20 hides the plus
    // label.
    const unsigned short quality = ger->getGerQuallity();
    if (m_pQualityNumber)
    {
        m_pQualityNumber->setVisible(quality % 10 != 0);
        if (quality % 10 != 0)
            m_pQualityNumber->setString(ZR_Format::fill("+%d", {quality % 10}).c_str());
    }
    if (m_pGerName)
        m_pGerName->setString(generals->getGerRealName(ger->getGerTypeID(), quality).c_str());
    ZR_IconArt::tintByQuality(m_pQualityColor, (unsigned short)(templete->getGerStar() + quality / 10));
    ZR_IconArt::setImage(m_pGerFaceIcon, templete->getGerFace());
    return true;
}

void ZR_NodeGeneralHeadUint::setSelect(bool selected)
{
    if (m_pSelectFrame)
        m_pSelectFrame->setVisible(selected);
}

bool ZR_NodeGeneralHeadUint::isSelected() const
{
    // Without a bound frame this stays false, even after setSelect(true).
    return m_pSelectFrame && m_pSelectFrame->isVisible();
}

void ZR_NodeGeneralHeadUint::onClicked(CCObject*)
{
    for (CCNode* n = getParent(); n; n = n->getParent())
    {
        if (ZR_LayerGodReady* ready = dynamic_cast<ZR_LayerGodReady*>(n))
        {
            // Indices count from 0 and the request from 1, so index 0 is sent as 1. Only the
            // nearest matching ancestor is told; without one the click does nothing.
            ready->cs_challengeGod_select_ger((unsigned char)(m_Index + 1));
            return;
        }
    }
}

bool ZR_NodeGeneralHeadUint::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pGerFaceIcon", pNode, m_pGerFaceIcon)
        || zr_window::bind(name, "m_pQualityColor", pNode, m_pQualityColor)
        || zr_window::bind(name, "m_pQualityFrame", pNode, m_pQualityFrame)
        || zr_window::bind(name, "m_pLevelNumber", pNode, m_pLevelNumber)
        || zr_window::bind(name, "m_pQualityNumber", pNode, m_pQualityNumber)
        || zr_window::bind(name, "m_pGerName", pNode, m_pGerName)
        || zr_window::bind(name, "m_pSelectFrame", pNode, m_pSelectFrame)
        || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeGeneralHeadUint::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The layout's "onItemClick" is the one name resolved; control events have no handlers here.
    if (pTarget == this && pSelectorName && strcmp(pSelectorName, "onItemClick") == 0)
        return menu_selector(ZR_NodeGeneralHeadUint::onClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGeneralHeadUint::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
