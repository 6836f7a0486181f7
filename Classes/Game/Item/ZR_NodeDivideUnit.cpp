/*
 * Builds a one-button row and passes its click on to the list that owns it. init() reads the
 * layout, whose button is wired up through the selector resolver, and stores the owner;
 * onDivideClick() later finds out which kind of list that is.
 */
#include "ZR_NodeDivideUnit.h"

#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_LayerListEquip.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_sale_unit.ccbi";

}  // namespace

ZR_NodeDivideUnit::ZR_NodeDivideUnit()
    : m_pOwner(nullptr)
{
}

ZR_NodeDivideUnit::~ZR_NodeDivideUnit()
{
}

ZR_NodeDivideUnit* ZR_NodeDivideUnit::create(CCLayer* owner)
{
    ZR_NodeDivideUnit* row = new ZR_NodeDivideUnit();
    if (row->init(owner))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeDivideUnit::init(CCLayer* owner)
{
    CCLayer::init();
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
        addChild(root);
    // A plain pointer with no retain, so the owner must outlive the row.
    m_pOwner = owner;
    return true;
}

bool ZR_NodeDivideUnit::onAssignCCBMemberVariable(CCObject*, const char*, CCNode*)
{
    return false;
}

SEL_MenuHandler ZR_NodeDivideUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDivideClick", ZR_NodeDivideUnit::onDivideClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeDivideUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeDivideUnit::onDivideClick(CCObject*)
{
    // The owner's class picks the call; a null owner or one of another class makes the click do
    // nothing.
    if (ZR_NodeGerList* roster = dynamic_cast<ZR_NodeGerList*>(m_pOwner))
        roster->onSoldClick(nullptr);
    else if (ZR_LayerListEquip* bag = dynamic_cast<ZR_LayerListEquip*>(m_pOwner))
        bag->onSaleClicked(nullptr);
}
