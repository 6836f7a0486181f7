#include "ZR_LayerGerDetail.h"

#include <cstring>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerGerDetail::ZR_LayerGerDetail()
    : m_pGerName(nullptr)
    , m_pExpBar(nullptr)
    , m_pQulity(nullptr)
    , m_pTalent(nullptr)
    , m_pTextLevel(nullptr)
    , m_pTextLife(nullptr)
    , m_pTextAttack(nullptr)
    , gerCard(nullptr)
    , m_GerID(~0ULL)
    , m_pdiscribe(nullptr)
    , m_pNodeDiscribe(nullptr)
    , m_pNodeAttruite(nullptr)
    , m_pNodeDestiny(nullptr)
    , m_pNodeSkill(nullptr)
    , m_CurTab(0)
    , m_pSkillScoller(nullptr)
    , m_pExpTimer(nullptr)
    , m_pQualityTimer(nullptr)
    , m_TeamIndex(-1)
    , m_LiIndex(-1)
    , m_bWaitingDetail(false)
{
    memset(m_pStar, 0, sizeof(m_pStar));
    memset(m_pDestinyName, 0, sizeof(m_pDestinyName));
    memset(m_pDestinyNeed, 0, sizeof(m_pDestinyNeed));
    memset(m_pDestinyDetail, 0, sizeof(m_pDestinyDetail));
    memset(m_pAttribute, 0, sizeof(m_pAttribute));
    memset(m_pPages, 0, sizeof(m_pPages));
    memset(m_pItem, 0, sizeof(m_pItem));
}

ZR_LayerGerDetail::~ZR_LayerGerDetail()
{
    if (m_bWaitingDetail && SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(10417, this);
}

ZR_LayerGerDetail* ZR_LayerGerDetail::create(short type)
{
    ZR_LayerGerDetail* layer = new ZR_LayerGerDetail();
    if (layer->init(type))
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ZR_LayerGerDetail* ZR_LayerGerDetail::createWithGerID(long long uid)
{
    ZR_LayerGerDetail* layer = new ZR_LayerGerDetail();
    if (layer->init(uid))
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_LayerGerDetail::init(short)
{
    m_GerID = ~0ULL;
    return true;
}

bool ZR_LayerGerDetail::init(long long uid)
{
    m_GerID = (unsigned long long)uid;
    return true;
}

bool ZR_LayerGerDetail::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerGerDetail::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerDetail::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerGerDetail::onNodeSkillClick(CCObject*) { changeByIndex(0); }
void ZR_LayerGerDetail::onNodeDestinyClick(CCObject*) { changeByIndex(1); }
void ZR_LayerGerDetail::onNodeAttributeClick(CCObject*) { changeByIndex(2); }
void ZR_LayerGerDetail::onNodeDiscribeClick(CCObject*) { changeByIndex(3); }

void ZR_LayerGerDetail::onCloseClicked(CCObject*, unsigned int)
{
    removeFromParentAndCleanup(true);
}

bool ZR_LayerGerDetail::changeByIndex(int tab)
{
    if (tab == m_CurTab || tab < 0 || tab > 3)
        return false;
    m_CurTab = tab;
    return true;
}

void ZR_LayerGerDetail::cs_ger_detail(long long) {}
void ZR_LayerGerDetail::onServerMsgRecv(CCNode*, SocketResponse*) {}
void ZR_LayerGerDetail::sc_ger_detail(SerBuffer*) {}
void ZR_LayerGerDetail::readValue(int, SerBuffer*, GerData*) {}
