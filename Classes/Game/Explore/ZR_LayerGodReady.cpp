/*
 * Runs the ready screen for one god dungeon: it loads the layout, fills the labels and lineup
 * heads from shared role, team and god data, and turns button presses into server requests.
 * create() goes through initWithDungeonId(), which must read the layout before onInitializedCCbi()
 * can fill the members bound during loading. Replies come back through onServerMsgRecv(), which
 * picks the handler by message id. After an accepted challenge a counters request goes out, and
 * its reply redraws the costs. m_LastPos and m_SelectPos count lineup positions from 1, while
 * holders and head tags count from 0.
 */
#include "ZR_LayerGodReady.h"

#include <cstring>
#include <vector>

#include "CCDirector.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ChallengeGodMain.h"
#include "ZR_Format.h"
#include "ZR_GodData.h"
#include "ZR_LayerChallengeGodSweep.h"
#include "ZR_NodeGeneralHeadUint.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_god_ready.ccbi";
const unsigned short kInfoRequest = 12701;
const unsigned short kInfoReply = 12702;
const unsigned short kSelectRequest = 12703;
const unsigned short kSelectReply = 12704;
const unsigned short kOnceRequest = 12705;
const unsigned short kOnceReply = 12706;
const unsigned short kTenRequest = 12707;
const unsigned short kTenReply = 12709;
const float kWaitSeconds = 10.0f;
// Serves both as the size of the batch that updateRoleInfo() prices and as the number of
// challenges needed to enable its button.
const int kTenTimes = 10;

// Listed in lineup order: entry i fills m_pNodeGer[i], so "m_pNodeGer1" is the holder of lineup
// index 0.
const char* const kHolderNames[ZR_LayerGodReady::kHeads] = {"m_pNodeGer1", "m_pNodeGer2", "m_pNodeGer3",
                                                            "m_pNodeGer4", "m_pNodeGer5", "m_pNodeGer6"};

}  // namespace

ZR_LayerGodReady::ZR_LayerGodReady()
    : m_LastPos(0), m_SelectPos(0), m_DungeonID(0), m_pGodFaceIcon(nullptr), m_pGodName(nullptr),
      m_pDropItem1(nullptr), m_pDropItem2(nullptr), m_pFreeOrPayTip(nullptr), m_pPayPriceForTenTimesTip(nullptr),
      m_pChallengeTenMenu(nullptr), m_pNodeSize(nullptr)
{
    memset(&m_snapshot, 0, sizeof(m_snapshot));
    // A holder that the layout does not supply stays null, and the methods that use holders test
    // for that.
    for (CCNode*& holder : m_pNodeGer)
        holder = nullptr;
    // This reply is listened for during the whole life of the screen; the others are registered
    // just before their requests go out.
    listen(kSelectReply);
}

ZR_LayerGodReady::~ZR_LayerGodReady()
{
    // A registration left behind would let a late reply call into a destroyed object, so all four
    // ids are dropped, even those with no request pending.
    if (SocketClient::isAlive())
    {
        // The fight, ten-times and counters replies are registered by their requests.
        unlisten(kSelectReply);
        unlisten(kOnceReply);
        unlisten(kTenReply);
        unlisten(kInfoReply);
    }
    for (CCNode* holder : m_pNodeGer)
    {
        if (holder)
            holder->removeAllChildrenWithCleanup(true);
        CC_SAFE_RELEASE(holder);
    }
    CC_SAFE_RELEASE(m_pGodFaceIcon);
    CC_SAFE_RELEASE(m_pGodName);
    CC_SAFE_RELEASE(m_pDropItem1);
    CC_SAFE_RELEASE(m_pDropItem2);
    CC_SAFE_RELEASE(m_pFreeOrPayTip);
    CC_SAFE_RELEASE(m_pPayPriceForTenTimesTip);
    CC_SAFE_RELEASE(m_pChallengeTenMenu);
    CC_SAFE_RELEASE(m_pNodeSize);
}

void ZR_LayerGodReady::listen(unsigned short id)
{
    SocketClient::getInstance()->registerResponseObject(id, callfuncND_selector(ZR_LayerGodReady::onServerMsgRecv),
                                                        this);
}

void ZR_LayerGodReady::unlisten(unsigned short id)
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(id, this);
}

// autorelease() comes only after a successful init, because the failure path deletes the object
// directly and a pending autorelease would then release it a second time.
ZR_LayerGodReady* ZR_LayerGodReady::create(unsigned short dungeonId)
{
    ZR_LayerGodReady* screen = new ZR_LayerGodReady();
    if (screen->initWithDungeonId(dungeonId))
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerGodReady::initWithDungeonId(unsigned short dungeonId)
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // Placed by its middle: the main window centres it on itself.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(root->getAnchorPoint());
    // The size node of the layout sets the size of the screen, and the root is placed at its own
    // anchor's share of it. With a size of 640 x 960 and an anchor of (0.5, 0.5), the root sits at
    // (320, 480).
    if (m_pNodeSize)
    {
        const CCSize size = m_pNodeSize->getContentSize();
        setContentSize(size);
        root->setContentSize(size);
        const CCPoint anchor = root->getAnchorPoint();
        root->setPosition(CCPoint(size.width * anchor.x, size.height * anchor.y));
    }
    m_DungeonID = dungeonId;
    // Must be set before onInitializedCCbi(), since InitGerFormation() reads m_LastPos to decide
    // which head to mark.
    m_LastPos = m_SelectPos = ZR_RoleData::getInstance()->getChallengeGerPos();
    return onInitializedCCbi();
}

// An unknown dungeon or a missing icon general returns false, which makes create() delete the
// screen. A missing label or drop item is merely skipped.
bool ZR_LayerGodReady::onInitializedCCbi()
{
    ZR_GodData* god = ZR_GodDataManager::getInstance()->getGodDataByDungeonID(m_DungeonID);
    if (!god)
        return false;
    if (m_pGodName)
        m_pGodName->setString(god->getName());
    // The dungeon's icon is the id of a general, and the picture shown is that general's face.
    GerTemplete* icon = ZR_GerManager::getInstance()->getGerTempleteByID(god->getDungeonIcon());
    if (!icon)
        return false;
    ZR_IconArt::setImage(m_pGodFaceIcon, icon->getGerFace());
    ItemManager* items = ItemManager::getInstance();
    if (ItemTemplete* drop = items->getItemTempleteByID(god->getDropItem1()))
    {
        if (m_pDropItem1)
            m_pDropItem1->setString(drop->getItemName());
    }
    if (ItemTemplete* drop = items->getItemTempleteByID(god->getDropItem2()))
    {
        if (m_pDropItem2)
            m_pDropItem2->setString(drop->getItemName());
    }
    InitGerFormation();
    updateRoleInfo();
    return true;
}

// Can be run again after the lineup changes, because each holder is emptied before a new head goes
// in. Slots without a general stay empty, and the result is true even when no head could be
// marked.
bool ZR_LayerGodReady::InitGerFormation()
{
    ZR_TeamData* team = ZR_TeamData::getInstance();
    for (int i = 0; i < kHeads; ++i)
    {
        if (!m_pNodeGer[i])
            continue;
        m_pNodeGer[i]->removeAllChildrenWithCleanup(true);
        TeamDataStruct* member = team->getTeamMemberByIndex(i);
        if (!member || !member->ger)
            continue;
        if (ZR_NodeGeneralHeadUint* head = ZR_NodeGeneralHeadUint::create(member->ger))
        {
            head->setIndex((unsigned short)i);
            head->setSelect(false);
            // The tag equals the lineup index, which is how setSelectStatus() finds the head
            // again.
            m_pNodeGer[i]->addChild(head, 0, i);
        }
    }
    // Position 3 marks index 2. The call fails when that slot has no head, and the search below
    // then takes over.
    if (m_LastPos >= 1 && setSelectStatus((unsigned short)(m_LastPos - 1), true))
        return true;
    // The server's challenger has no head: mark the first general, on the screen only.
    for (int i = 0; i < kHeads; ++i)
    {
        if (setSelectStatus((unsigned short)i, true))
        {
            // Both positions follow the mark, so that the next accepted selection knows which head
            // to clear.
            m_LastPos = m_SelectPos = (unsigned short)(i + 1);
            break;
        }
    }
    return true;
}

// Touches one head only, so a caller that moves the mark has to clear the old head itself. The
// index test comes first because it also guards the array access.
bool ZR_LayerGodReady::setSelectStatus(unsigned short index, bool selected)
{
    if (index >= kHeads || !m_pNodeGer[index])
        return false;
    ZR_NodeGeneralHeadUint* head = dynamic_cast<ZR_NodeGeneralHeadUint*>(m_pNodeGer[index]->getChildByTag(index));
    if (!head)
        return false;
    head->setSelect(selected);
    return true;
}

// Runs while the screen is built and again after each counters reply. sc_challenge_once() gives
// this snapshot to the decoder, so it must still hold the values from before the fight at that
// point.
void ZR_LayerGodReady::updateRoleInfo()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    m_snapshot.level = role->getLevel();
    m_snapshot.exp = role->getEXP();
    m_snapshot.energy = role->getEnergy();
    m_snapshot.discovery = role->getDiscoveryTimes();
    m_snapshot.skip = 1;
    const int price = role->getChallengeEachPayPrice();
    const int free = role->getChallengeFreeTimes();
    // The price appears only when the free count is zero; a single free challenge is enough for
    // the free text.
    if (m_pFreeOrPayTip)
        m_pFreeOrPayTip->setString(free != 0 ? "免费" : ZR_Format::fill("元宝:%d", {price}).c_str());
    // Free challenges beyond ten do not make the ten-times price negative.
    const int paid = free >= kTenTimes ? 0 : kTenTimes - free;
    // With 3 free challenges and a price of 20, paid is 7 and the label shows 140. With 12 free,
    // paid is 0 and the label shows 0.
    if (m_pPayPriceForTenTimesTip)
        m_pPayPriceForTenTimesTip->setString(ZR_Format::fill("元宝:%d", {price * paid}).c_str());
    // Depends on the challenge count and not on the free count, so the button can be disabled even
    // while the price reads 0.
    if (m_pChallengeTenMenu)
        m_pChallengeTenMenu->setEnabled(role->getChallengeGodTimes() >= kTenTimes);
}

// Asks for a new challenger by its position counted from 1. The mark does not move yet:
// m_SelectPos holds the wish until the server accepts it, and m_LastPos keeps the marked position
// until then.
void ZR_LayerGodReady::cs_challengeGod_select_ger(unsigned char pos)
{
    ZR_Message::sharedZR_Message()->showMessage(nullptr, kWaitSeconds);
    m_SelectPos = pos;
    SocketRequest* request = SocketRequest::begin(kSelectRequest);
    request->getRequestData()->WriteUINT8(pos);
    SocketRequest::send(request, kSelectReply);
}

void ZR_LayerGodReady::cs_challengegod_info()
{
    // Registered before the request is sent, so the reply finds its listener. Unlike the other
    // requests, this one shows no waiting message.
    listen(kInfoReply);
    SocketRequest::sendEmpty(kInfoRequest, kInfoReply);
}

// Sends the dungeon id alone; the challenger is not part of the request. The listener serves one
// reply, as sc_challenge_once() removes it.
void ZR_LayerGodReady::onChallengeOnceClicked(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage(nullptr, kWaitSeconds);
    listen(kOnceReply);
    SocketRequest* request = SocketRequest::begin(kOnceRequest);
    request->getRequestData()->WriteUINT16(m_DungeonID);
    SocketRequest::send(request, kOnceReply);
}

// Sends the same body as a single challenge under another id, and relies on updateRoleInfo() to
// keep the button disabled below ten challenges.
void ZR_LayerGodReady::onChallengeTenthClicked(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage(nullptr, kWaitSeconds);
    listen(kTenReply);
    SocketRequest* request = SocketRequest::begin(kTenRequest);
    request->getRequestData()->WriteUINT16(m_DungeonID);
    SocketRequest::send(request, kTenReply);
}

void ZR_LayerGodReady::onCloseClick(CCObject*)
{
    // Walking up the parents finds the main screen at any nesting depth. It needs the parent chain
    // intact, so it comes before the pop.
    for (CCNode* n = getParent(); n; n = n->getParent())
    {
        if (ZR_ChallengeGodMain* main = dynamic_cast<ZR_ChallengeGodMain*>(n))
        {
            main->setVisableGerList(true);
            break;
        }
    }
    popLayer(false);
}

void ZR_LayerGodReady::onServerMsgRecv(CCNode*, void* data)
{
    // Done before the handlers run, so that a message put up by one of them is not wiped with the
    // waiting message.
    ZR_Message::removeALLMessage();
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kOnceReply: sc_challenge_once(buffer); break;
    case kSelectReply: sc_challengegod_select_ger(buffer); break;
    case kTenReply: sc_challenge_ten_times(buffer); break;
    case kInfoReply: sc_challengegod_info(); break;
    default: break;
    }
}

// Speaks for the two challenge replies only; a refused selection has its own text in its handler.
void ZR_LayerGodReady::showErrorMessage(unsigned short id, unsigned char result)
{
    if (id != kOnceReply && id != kTenReply)
        return;
    ZR_Message::sharedZR_Message()->showMessage(ZR_GodDataManager::resultText(result));
}

void ZR_LayerGodReady::sc_challenge_once(SerBuffer* buffer)
{
    unlisten(kOnceReply);
    ZR_GodFight decoded;
    const bool started = ZR_GodDataManager::decodeChallengeOnce(buffer, m_snapshot, &decoded);
    // A result other than 1 is a refusal and ends here without a counters request. A result of 1
    // with started false still refreshes the counters but opens no scene.
    if (decoded.result != 1)
    {
        showErrorMessage(kOnceReply, decoded.result);
        return;
    }
    cs_challengegod_info();
    if (!started)
        return;
    ZR_TaskManager::getInstance()->addTime(kTaskKindChallengeGod);
    // The scene owns the fight and the reward from here.
    if (CCScene* scene = ZR_SceneGame::scene(decoded.fight, decoded.reward, 0))
        CCDirector::sharedDirector()->pushScene(scene);
}

void ZR_LayerGodReady::sc_challengegod_select_ger(SerBuffer* buffer)
{
    if (!ZR_GodDataManager::decodeSelectGer(buffer))
    {
        ZR_Message::sharedZR_Message()->showMessage("该位置没有武将");
        return;
    }
    // The old head is cleared before the new one is set, so choosing the same position again
    // leaves it marked. Going from position 2 to 5 clears index 1, sets index 4 and leaves
    // m_LastPos at 5.
    if (m_LastPos >= 1)
        setSelectStatus((unsigned short)(m_LastPos - 1), false);
    if (m_SelectPos >= 1)
        setSelectStatus((unsigned short)(m_SelectPos - 1), true);
    m_LastPos = m_SelectPos;
}

void ZR_LayerGodReady::sc_challenge_ten_times(SerBuffer* buffer)
{
    unlisten(kTenReply);
    // Sent before the result is read, so a refused batch refreshes the counters as well.
    cs_challengegod_info();
    unsigned char result = 0;
    std::vector<p_challenge_result> records;
    ZR_GodDataManager::decodeTenTimes(buffer, &result, &records);
    if (result != 1)
    {
        showErrorMessage(kTenReply, result);
        return;
    }
    if (records.empty())
        return;
    // Each returned record counts once towards the task: a batch with 7 records adds 7, not 10.
    for (size_t i = 0; i < records.size(); ++i)
        ZR_TaskManager::getInstance()->addTime(kTaskKindChallengeGod);
    if (ZR_LayerChallengeGodSweep* list = ZR_LayerChallengeGodSweep::create(records.data(), (unsigned short)records.size()))
    {
        // The result list is attached to the main screen found above, not to this one.
        for (CCNode* n = getParent(); n; n = n->getParent())
        {
            if (ZR_ChallengeGodMain* main = dynamic_cast<ZR_ChallengeGodMain*>(n))
            {
                main->addChild(list);
                break;
            }
        }
    }
    // Comes after the list has been built, because create() reads the records.
    ZR_GodDataManager::freeResults(&records);
}

// Takes no buffer: the labels are redrawn from the role data, not from the body of this reply.
void ZR_LayerGodReady::sc_challengegod_info()
{
    unlisten(kInfoReply);
    updateRoleInfo();
}

// The first successful bind ends the chain, and a name that none of them claims is passed on to
// the base window.
bool ZR_LayerGodReady::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    for (int i = 0; i < kHeads; ++i)
    {
        if (zr_window::bind(name, kHolderNames[i], pNode, m_pNodeGer[i]))
            return true;
    }
    return zr_window::bind(name, "m_pGodFaceIcon", pNode, m_pGodFaceIcon)
        || zr_window::bind(name, "m_pGodName", pNode, m_pGodName)
        || zr_window::bind(name, "m_pDropItem1", pNode, m_pDropItem1)
        || zr_window::bind(name, "m_pDropItem2", pNode, m_pDropItem2)
        || zr_window::bind(name, "m_pFreeOrPayTip", pNode, m_pFreeOrPayTip)
        || zr_window::bind(name, "m_pPayPriceForTenTimesTip", pNode, m_pPayPriceForTenTimesTip)
        || zr_window::bind(name, "m_pChallengeTenMenu", pNode, m_pChallengeTenMenu)
        || zr_window::bind(name, "m_pNodeSize", pNode, m_pNodeSize)
        || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Each glue macro returns from the method when its name matches, so null is reached only for an
// unknown name.
SEL_MenuHandler ZR_LayerGodReady::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChallengeOnceClicked", ZR_LayerGodReady::onChallengeOnceClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onChallengeTenthClicked", ZR_LayerGodReady::onChallengeTenthClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerGodReady::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGodReady::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
