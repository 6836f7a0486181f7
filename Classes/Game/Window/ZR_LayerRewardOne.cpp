/*
 * Announces a single reward and offers to confirm or share it. The three creators pass their own
 * init method to createWith; each init hands a layout to build, which stores the reward, reads the
 * layout and calls onResetWnd to put in the card and the name. Both buttons call the stored target
 * through callTarget. Confirm then pops the window, while share replaces it with a share window
 * whose text reuses the caption shown here.
 */
#include "ZR_LayerRewardOne.h"

#include <cstring>

#include "ZR_LayoutReader.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "SinaWeibo/WeiboManager.h"
#include "ZR_Audio.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_RewardRows.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const size_t kNameBytes = 63;
const size_t kShareTextBytes = 299;
const size_t kNumberTextBytes = 31;

}  // namespace

ZR_LayerRewardOne::ZR_LayerRewardOne()
    : m_Type(0)
    , m_TypeID(0)
    , m_Num(0)
    , m_ShareType(0)
    , m_pTarget(nullptr)
    , m_pSelector(nullptr)
    , m_pCard(nullptr)
    , m_pName(nullptr)
{
}

ZR_LayerRewardOne::~ZR_LayerRewardOne()
{
    // The binding macro in onAssignCCBMemberVariable retains the card holder and the name label,
    // so both are released here.
    CC_SAFE_RELEASE(m_pCard);
    CC_SAFE_RELEASE(m_pName);
}

// The creators differ only in the init method, so allocation and clean-up sit here once. A failed
// init deletes the object directly, which is right because it has not been autoreleased yet and
// holds just the reference from new.
ZR_LayerRewardOne* ZR_LayerRewardOne::createWith(InitFunc initFunc, unsigned char type, unsigned short typeID,
                                                 unsigned int num)
{
    ZR_LayerRewardOne* popup = new ZR_LayerRewardOne();
    if ((popup->*initFunc)(type, typeID, num))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

ZR_LayerRewardOne* ZR_LayerRewardOne::create(unsigned char type, unsigned short typeID, unsigned int num)
{
    return createWith(&ZR_LayerRewardOne::init, type, typeID, num);
}

ZR_LayerRewardOne* ZR_LayerRewardOne::createNoShare(unsigned char type, unsigned short typeID, unsigned int num)
{
    return createWith(&ZR_LayerRewardOne::initNoShare, type, typeID, num);
}

ZR_LayerRewardOne* ZR_LayerRewardOne::createGer(unsigned char type, unsigned short typeID, unsigned int num)
{
    return createWith(&ZR_LayerRewardOne::initGer, type, typeID, num);
}

bool ZR_LayerRewardOne::init(unsigned char type, unsigned short typeID, unsigned int num)
{
    return build(type, typeID, num, "ccbfiles_2/gui_reward_one.ccbi");
}

bool ZR_LayerRewardOne::initNoShare(unsigned char type, unsigned short typeID, unsigned int num)
{
    return build(type, typeID, num, "ccbfiles_2/gui_reward_one.ccbi");
}

bool ZR_LayerRewardOne::initGer(unsigned char type, unsigned short typeID, unsigned int num)
{
    return build(type, typeID, num, "ccbfiles/gui_reward_one_s.ccbi");
}

// Common part of the three init methods. The reward values are stored before onResetWnd, which
// reads them, and the layout is read before it too, because reading binds the card holder and the
// label it writes to. A layout that gives no root does not fail the build; the later steps
// therefore test m_pCard and m_pName before use.
bool ZR_LayerRewardOne::build(unsigned char type, unsigned short typeID, unsigned int num, const char* layout)
{
    if (!CCLayer::init())
        return false;
    setType(type);
    setTypeID(typeID);
    setNum(num);

    CCNode* root = zr_window::readLayout(layout, this);
    if (root)
    {
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }

    // Compares the text of the path, not the pointer, so the sound depends on which layout was
    // asked for and not on the calling method.
    if (strcmp(layout, "ccbfiles/gui_reward_one_s.ccbi") == 0)
    {
        std::string sound = ZR_GameInfo::GetConfigValue("background_music.xml", 5, "filepath");
        ZR_Audio::getInstance()->playEffect(sound.c_str());
    }
    onResetWnd();
    return true;
}

// Shows the stored type, id and count, and can be called again after the setters change them.
// Items and generals each get their own card class and template lookup. For another type the name
// is cleared and the method returns early, with the card holder already emptied.
void ZR_LayerRewardOne::onResetWnd()
{
    // A refresh replaces the card rather than stacking a second one.
    if (m_pCard)
        m_pCard->removeAllChildrenWithCleanup(true);
    std::string name;
    // Tells a template that was found from one that was not; testing the name for emptiness would
    // treat a template with an empty name as missing.
    bool known = false;
    if (m_Type == kRewardTypeItem)
    {
        ZR_ItemCard* card = ZR_ItemCard::create(0);
        if (card)
        {
            card->setItemID(m_TypeID);
            if (m_pCard)
                m_pCard->addChild(card);
        }
        if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(m_TypeID))
        {
            name = templete->getItemName();
            known = true;
        }
    }
    else if (m_Type == kRewardTypeGeneral)
    {
        ZR_NodeGerCard* card = ZR_NodeGerCard::createWithType(m_TypeID);
        if (card && m_pCard)
            m_pCard->addChild(card);
        if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(m_TypeID))
        {
            name = templete->getGerName();
            known = true;
        }
    }
    else
    {
        if (m_pName)
            m_pName->setString("");
        return;
    }
    // The name "Sword" with a count of 3 gives "Sword*3".
    if (known && m_pName)
        m_pName->setString(ZR_Format::fill("%s*%u", {name, m_Num}, kNameBytes).c_str());
}

void ZR_LayerRewardOne::setTarget(CCObject* target, SEL_CallFuncO selector)
{
    m_pTarget = target;
    m_pSelector = selector;
}

// Does nothing until both target and selector are set. The target gets itself as argument, not the
// pressed control.
void ZR_LayerRewardOne::callTarget()
{
    if (m_pTarget && m_pSelector)
        (m_pTarget->*m_pSelector)(m_pTarget);
}

void ZR_LayerRewardOne::onCommitClicked(CCObject*, CCControlEvent)
{
    // The target may close screens that hold this pop-up.
    retain();
    // An open tutorial is told of the completed step before the target runs and before the window
    // is popped.
    if (ZR_TutorialManager::getInstance()->getIsOpen())
        ZR_TutorialManager::getInstance()->triggerComplete(false);
    callTarget();
    popLayer(false);
    release();
}

// Calls the target first, then swaps this window for the share window. When no share window can be
// created, the pop-up stays open.
void ZR_LayerRewardOne::onShareClicked(CCObject*, CCControlEvent)
{
    // callTarget and replaceLayer may both drop references to this pop-up, and its members are
    // read between them.
    retain();
    callTarget();
    ZR_LayerWeiboShare* share = ZR_LayerWeiboShare::create();
    if (share)
    {
        share->setType(m_ShareType);
        WeiboManager* weibo = WeiboManager::getInstance();
        std::string format = weibo->getRandmessage(2, weibo->getWeiboType() == 2);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        // Taken from the label, so the shared text carries the count as well, as in "Sword*3";
        // without a label it is empty.
        std::string caption = m_pName ? m_pName->getString() : "";
        std::string text = ZR_Format::fill(format, {role->getName(), caption}, kShareTextBytes);
        // Derived from the role's level: level 12 gives 12 * 10 + 1000, so "1120".
        std::string number = ZR_Format::fill("%u", {(unsigned int)role->getLevel() * 10u + 1000u}, kNumberTextBytes);
        share->setString(text.c_str(), number.c_str());
        replaceLayer(share, false);
    }
    release();
}

bool ZR_LayerRewardOne::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first chance at a name; the two names below are tried only when it
    // declines.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "card", CCNode*, m_pCard);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "name", CCLabelTTF*, m_pName);
    return false;
}

SEL_MenuHandler ZR_LayerRewardOne::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerRewardOne::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerRewardOne::onCommitClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShareClicked", ZR_LayerRewardOne::onShareClicked);
    return nullptr;
}
