#include "ZR_LayerItemDetail.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerItemDetail::ZR_LayerItemDetail()
    : m_ItemID(0), m_ItemUID(0), m_pGerName(nullptr), m_pQulity(nullptr), m_pTextLevel(nullptr),
      m_pTextAttack(nullptr), m_pTextLife(nullptr), m_pTalent(nullptr), m_pTalent2(nullptr), Exp(nullptr),
      m_pdiscribe(nullptr), gerCard(nullptr), m_pQualityBar(nullptr)
{
    for (int i = 0; i < 6; ++i) m_pStar[i] = nullptr;
    for (int i = 0; i < 4; ++i) m_pAttrLines[i] = nullptr;
}

ZR_LayerItemDetail::~ZR_LayerItemDetail() {}

ZR_LayerItemDetail* ZR_LayerItemDetail::create(unsigned long long uid)
{
    ZR_LayerItemDetail* popup = new ZR_LayerItemDetail();
    popup->setItemUID(uid);
    if (popup->init()) { popup->autorelease(); return popup; }
    delete popup;
    return nullptr;
}

ZR_LayerItemDetail* ZR_LayerItemDetail::createByType(short id)
{
    ZR_LayerItemDetail* popup = new ZR_LayerItemDetail();
    popup->setItemUID(~0ULL);
    popup->setItemID((unsigned int)(int)id);
    if (popup->init()) { popup->autorelease(); return popup; }
    delete popup;
    return nullptr;
}

bool ZR_LayerItemDetail::init() { return CCLayer::init(); }
void ZR_LayerItemDetail::tickDiscount(float) {}
void ZR_LayerItemDetail::onCloseClicked(CCObject*) { removeFromParent(); }

bool ZR_LayerItemDetail::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerItemDetail::onResolveCCBCCMenuItemSelector(CCObject*, const char*) { return nullptr; }
SEL_CCControlHandler ZR_LayerItemDetail::onResolveCCBCCControlSelector(CCObject*, const char*) { return nullptr; }
