/*
 * Turns a reply into a scrolling list of fight reports. setData reads the number of entries, has
 * initScrollView build that many hidden rows, and then has installSingleData read one entry into
 * each row, found by its tag. The rows must exist before the entries are read. init stretches the
 * layout node beforehand, because the scroll view takes its size from it.
 */
#include "ZR_LyaerReportTop8.h"

#include "CCDirector.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "SerBuffer.h"
#include "support/CCPointExtension.h"
#include "ZR_ReplyHead.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Battle/ZR_NodeReportBox.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_pvprc_1.ccbi";

}  // namespace

ZR_LyaerReportTop8::ZR_LyaerReportTop8()
    : m_pLayout(nullptr)
    , m_pContainer(nullptr)
{
}

ZR_LyaerReportTop8::~ZR_LyaerReportTop8()
{
    CC_SAFE_RELEASE(m_pLayout);
    CC_SAFE_RELEASE(m_pContainer);
}

ZR_LyaerReportTop8* ZR_LyaerReportTop8::create()
{
    ZR_LyaerReportTop8* list = new ZR_LyaerReportTop8();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool ZR_LyaerReportTop8::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    convertNodeSpace(m_pLayout);
    return true;
}

void ZR_LyaerReportTop8::convertNodeSpace(CCNode* node)
{
    // A vertical scale of 0 would lead to a division by zero below.
    if (!node || node->getScaleY() == 0.0f)
        return;
    const float extra = CCDirector::sharedDirector()->getWinSize().height - 480.0f;
    // Without a parent the extra height counts as it is. On a screen 568 points high extra is 88;
    // under a parent scaled by 2, d becomes 44.
    float d = extra;
    // Measured in the parent's space, whatever the parent's offset.
    if (CCNode* parent = node->getParent())
        d = parent->convertToNodeSpace(CCPoint(0.0f, extra)).y - parent->convertToNodeSpace(CCPoint(0.0f, 0.0f)).y;
    if (d == 0.0f)
        return;
    const float scaleY = node->getScaleY();
    const CCSize size = node->getContentSize();
    // Dividing by the node's own scale makes it grow by d as its parent sees it: with d at 44 and
    // a scale of 0.5, the content grows by 88.
    node->setContentSize(CCSize(size.width, size.height + d / scaleY));
    const float anchorY = node->getAnchorPoint().y;
    node->setPositionY(node->getPositionY() + 0.5f * (anchorY - 1.0f) * d / scaleY);
}

bool ZR_LyaerReportTop8::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "layout", pNode, m_pLayout);
}

SEL_MenuHandler ZR_LyaerReportTop8::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LyaerReportTop8::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LyaerReportTop8::setData(SerBuffer* reply)
{
    unsigned short n = 0;
    if (reply)
        reply->ReadUINT16(&n);
    // Entries past the limit stay unread: a count of 12 builds and fills 10 rows.
    if (n > kMaxRows)
        n = kMaxRows;
    // Runs also for a null reply, with n at 0, and so clears the rows of an earlier call.
    initScrollView(n);
    for (unsigned short i = 0; i < n && !(reply && reply->ReadCutShort()); ++i)
        installSingleData(reply, i);
    if (reply && reply->ReadCutShort())
        zr_logCutReply(10807);
}

void ZR_LyaerReportTop8::initScrollView(unsigned short n)
{
    if (!m_pLayout)
        return;
    m_pLayout->removeAllChildren();
    // Lets go of an earlier call's container. The new one is retained below, because
    // installSingleData looks up its rows in it later.
    CC_SAFE_RELEASE_NULL(m_pContainer);
    m_pContainer = CCLayer::create();
    m_pContainer->retain();
    const CCSize viewSize = m_pLayout->getContentSize();
    CCScrollView* view = CCScrollView::create(viewSize);
    if (!view)
        return;
    view->setDirection(kCCScrollViewDirectionVertical);
    float rowHeight = 0.0f;
    for (unsigned short i = 0; i < n; ++i)
    {
        ZR_NodeReportBox* row = ZR_NodeReportBox::create();
        if (!row)
            continue;
        CCSize cell;
        row->getNodeSize(cell);
        // The first row made sets the size of the whole container.
        if (rowHeight == 0.0f)
        {
            rowHeight = cell.height;
            m_pContainer->setContentSize(CCSize(cell.width, cell.height * n));
        }
        // y counts from the bottom, so the first entry gets the largest: with 3 rows of 100, row 0
        // sits at 250 and row 2 at 50.
        row->setPosition(ccp(cell.width / 2, cell.height * (n - i - 1 + 0.5f)));
        row->setTag(i);
        row->visableBeatBackMenu(false);
        row->setVisible(false);
        m_pContainer->addChild(row);
    }
    view->setContainer(m_pContainer);
    m_pLayout->addChild(view);
    // Brings the top of the rows to the top of the view: in a view 400 high, 10 rows of 100 give
    // -600 and 3 rows give 100.
    view->setContentOffset(ccp(0, viewSize.height - n * rowHeight), false);
}

void ZR_LyaerReportTop8::installSingleData(SerBuffer* reply, unsigned short i)
{
    ZR_NodeReportBox* row =
        m_pContainer ? dynamic_cast<ZR_NodeReportBox*>(m_pContainer->getChildByTag(i)) : nullptr;
    if (!row || !reply)
        return;
    // An entry cut short stays hidden.
    p_pvp_replay_info info;
    if (info.read(reply))
        row->setReportInfo(info);
}
