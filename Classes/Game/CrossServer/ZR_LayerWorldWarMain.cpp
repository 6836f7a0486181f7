/*
 * Shows the ladder page: the role's own fighter in one container and up to three other fighters in
 * slots. What the slots hold depends on one flag, m_bShowFirst, which the rank button flips before
 * it sends the matching request. Replies arrive in onReply, which closes the wait message or marks
 * the page dirty, while onResetWnd rebuilds the cells from the ZR_WorldWarData singleton, so no
 * fighter data is kept here.
 */
#include "ZR_LayerWorldWarMain.h"

#include "Game/CrossServer/ZR_NodeWorldWarFighter.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_Message.h"
#include "cocoa/CCArray.h"
#include "SerBuffer.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;

namespace {

const unsigned short kReplies[] = {14602, 14605, 14629, 14618, 14620, 14634, 14641};
const float kWait = 20.0f;

}  // namespace

ZR_LayerWorldWarMain::ZR_LayerWorldWarMain()
    : ZR_LayerWorldWarTab(kTabMain, "m_pBtnMain"), m_bIsFirstIn(false), m_bShowFirst(false), m_pNodeFirst(nullptr),
      m_pListOne(nullptr), m_pListTwo(nullptr), m_pListThree(nullptr)
{
    // 14602 and 14605 are unregistered as soon as they arrive, so every later request for them has
    // to call listen again.
    for (unsigned short id : kReplies)
        listen(id);
}

ZR_LayerWorldWarMain::~ZR_LayerWorldWarMain()
{
    // The pointers start as null, so a node the layout never bound is skipped here.
    CC_SAFE_RELEASE(m_pNodeFirst);
    CC_SAFE_RELEASE(m_pListOne);
    CC_SAFE_RELEASE(m_pListTwo);
    CC_SAFE_RELEASE(m_pListThree);
}

ZR_LayerWorldWarMain* ZR_LayerWorldWarMain::create()
{
    ZR_LayerWorldWarMain* page = new ZR_LayerWorldWarMain();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerWorldWarMain::init()
{
    return initTab("ccbfiles/gui_main_killsger02.ccbi", false);
}

void ZR_LayerWorldWarMain::onEnter()
{
    ZR_LayerWorldWarTab::onEnter();
    onResetWnd();
}

CCNode* ZR_LayerWorldWarMain::getSlot(int k) const
{
    CCNode* slots[] = {m_pListOne, m_pListTwo, m_pListThree};
    return k >= 0 && k < 3 ? slots[k] : nullptr;
}

void ZR_LayerWorldWarMain::onResetWnd()
{
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    updateHeader();
    if (m_pContainer)
    {
        // Old cells go first, otherwise each refresh would stack another fighter on top. With no
        // self info the container stays empty.
        m_pContainer->removeAllChildrenWithCleanup(true);
        if (ZR_FighterInfo* self = ladder->getSelfInfo())
            if (ZR_NodeWorldWarFighter* cell = ZR_NodeWorldWarFighter::create(self))
            {
                cell->setIsSelf(true);
                m_pContainer->addChild(cell);
            }
    }
    for (int k = 0; k < 3; ++k)
        if (CCNode* slot = getSlot(k))
            slot->removeAllChildrenWithCleanup(true);
    CCArray* list = m_bShowFirst ? ladder->getFirstFighter() : ladder->getFirstFiveFighter();
    // With five fighters in the list only the first three are drawn; with two, the third slot
    // stays empty.
    for (unsigned int k = 0; k < 3 && k < list->count(); ++k)
    {
        CCNode* slot = getSlot((int)k);
        ZR_NodeWorldWarFighter* cell =
            ZR_NodeWorldWarFighter::create(static_cast<ZR_FighterInfo*>(list->objectAtIndex(k)));
        if (!slot || !cell)
            continue;
        cell->setIsFight(!m_bShowFirst);
        slot->addChild(cell);
    }
    zr_worldwar::setText(m_pNodeFirst, m_bShowFirst ? "返回" : "勇冠三军");
    // Goes past the direct base's version, whose only extra work is reloading a table that this
    // tab does not build.
    ZR_LayerWindow::onResetWnd();
}

void ZR_LayerWorldWarMain::onBtnRankClick(CCObject*)
{
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    // Flipped before the reply comes, so any redraw from here on reads the other list and shows
    // the other button text.
    m_bShowFirst = !m_bShowFirst;
    ZR_Message::sharedZR_Message()->showMessage("", kWait);
    if (m_bShowFirst)
    {
        listen(14605);
        ladder->cs_alien_first_five(ladder->getGroupID());
    }
    else
    {
        listen(14602);
        ladder->cs_alien_info();
    }
}

void ZR_LayerWorldWarMain::onReply(unsigned short id, SerBuffer* body)
{
    switch (id)
    {
    case 14602:
    case 14605:
        stopListening(id);
        ZR_Message::removeALLMessage();
        dirty();
        break;
    case 14618:
    case 14629:
        ZR_Message::removeALLMessage();
        dirty();
        break;
    case 14620:
        // Has to come before the new wait message below, which it would otherwise close as well.
        // Any result but 2 ends here without a redraw.
        ZR_Message::removeALLMessage();
    {
        // The first payload byte is the result; 2: the ranks moved.
        unsigned char result = 0;
        if (body->ReadUINT8(&result) && result == 2)
        {
            ZR_Message::sharedZR_Message()->showMessage("", kWait);
            listen(14602);
            ZR_WorldWarData::getInstance()->cs_alien_info();
        }
        break;
    }
    case 14634:
    case 14641:
        dirty();
        break;
    default:
        break;
    }
}

bool ZR_LayerWorldWarMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget == this)
    {
        using zr_window::bind;
        if (bind(name, "m_pNodeFirst", pNode, m_pNodeFirst) || bind(name, "m_pListOne", pNode, m_pListOne) ||
            bind(name, "m_pListTwo", pNode, m_pListTwo) || bind(name, "m_pListThree", pNode, m_pListThree))
            return true;
    }
    return ZR_LayerWorldWarTab::onAssignCCBMemberVariable(pTarget, name, pNode);
}
