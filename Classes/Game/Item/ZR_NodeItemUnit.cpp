#include "ZR_NodeItemUnit.h"

#include "CCBReader/CCBAnimationManager.h"
#include "ItemData.h"
#include "ItemManager.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeItemUnit::ZR_NodeItemUnit()
    : m_SubType(0), m_ItemUID(0), change(nullptr), normal1(nullptr), normal2(nullptr), sale(nullptr),
      choose(nullptr), choose2(nullptr), open(nullptr), PositionSign(nullptr), m_pForgeNode(nullptr),
      m_pEnhanceNode(nullptr), m_pTreasureForgeNode(nullptr), m_pNodeLvup(nullptr), m_pNodeUse(nullptr),
      choose2MenuItem(nullptr), choose2Label(nullptr), isChecked(nullptr), isTreChecked(nullptr), name(nullptr),
      beEquip(nullptr), Description(nullptr), OverTime(nullptr), Exp(nullptr), m_pAnimationManager(nullptr)
{
    for (int i = 0; i < 4; ++i) { EffetType[i] = nullptr; EffetTypeDes[i] = nullptr; }
    for (int i = 0; i < 6; ++i) star[i] = nullptr;
}

ZR_NodeItemUnit::~ZR_NodeItemUnit() {}

ZR_NodeItemUnit* ZR_NodeItemUnit::create(int mode, ItemData* item)
{
    ZR_NodeItemUnit* row = new ZR_NodeItemUnit();
    if (row->init(mode, item)) { row->autorelease(); return row; }
    delete row;
    return nullptr;
}

ZR_NodeItemUnit* ZR_NodeItemUnit::create(int mode, unsigned long long itemUID)
{
    ZR_NodeItemUnit* row = new ZR_NodeItemUnit();
    if (row->init(mode, itemUID)) { row->autorelease(); return row; }
    delete row;
    return nullptr;
}

bool ZR_NodeItemUnit::init(int mode, unsigned long long itemUID)
{
    if (!CCLayer::init()) return false;
    setSubType(mode);
    setItemUID(itemUID);
    return true;
}

bool ZR_NodeItemUnit::init(int mode, ItemData* item)
{
    return init(mode, item ? item->getItemUID() : 0ULL);
}

bool ZR_NodeItemUnit::readLayout() { return false; }
ItemData* ZR_NodeItemUnit::currentItem() { return m_ItemUID ? ItemManager::getInstance()->getItemDataByUID(m_ItemUID) : nullptr; }
void ZR_NodeItemUnit::onResetWnd() {}
void ZR_NodeItemUnit::initNormal() {}
void ZR_NodeItemUnit::onResetData(int mode, ItemData* item) { setSubType(mode); setItemUID(item ? item->getItemUID() : 0ULL); }
void ZR_NodeItemUnit::onInitSelect(bool) {}
void ZR_NodeItemUnit::onOpenManyBox(int) {}
void ZR_NodeItemUnit::onDetailClicked(CCObject*) {}
void ZR_NodeItemUnit::onEnhanceClicked(CCObject*) {}
void ZR_NodeItemUnit::onEnhance2Clicked(CCObject*) {}
void ZR_NodeItemUnit::onLevelUpClicked(CCObject*) {}
void ZR_NodeItemUnit::onForgeClicked(CCObject*) {}
void ZR_NodeItemUnit::onTreasureForgeClicked(CCObject*) {}
void ZR_NodeItemUnit::onSaleClicked(CCObject*) {}
void ZR_NodeItemUnit::onChangeClicked(CCObject*) {}
void ZR_NodeItemUnit::onChooseClicked(CCObject*) {}
void ZR_NodeItemUnit::onTreChooseClicked(CCObject*) {}
void ZR_NodeItemUnit::onUseClicked(CCObject*) {}
void ZR_NodeItemUnit::onOpenClicked(CCObject*) {}

bool ZR_NodeItemUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_NodeItemUnit::onResolveCCBCCMenuItemSelector(CCObject*, const char*) { return nullptr; }
SEL_CCControlHandler ZR_NodeItemUnit::onResolveCCBCCControlSelector(CCObject*, const char*) { return nullptr; }
