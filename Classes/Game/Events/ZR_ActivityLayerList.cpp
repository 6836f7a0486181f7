/*
 * Builds a tall layer with the event's description on top and one row below it for each rebate
 * activity, all taken from the gift-money manager. The layout is computed once in init, and the
 * height grows with the number of activities. Afterwards a one-second tick updates the countdown,
 * and reset refreshes the existing rows, which it finds by using the activity id as child tag.
 */
#include "ZR_ActivityLayerList.h"

#include "Game/Events/ZR_GiftMoneyActivityUint.h"
#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Events/ZR_NodeActivityDescribe.h"
#include "ZR_Format.h"

USING_NS_CC;

ZR_ActivityLayerList::ZR_ActivityLayerList() : m_pDescribe(nullptr) {}

ZR_ActivityLayerList::~ZR_ActivityLayerList()
{
    CC_SAFE_RELEASE(m_pDescribe);
}

ZR_ActivityLayerList* ZR_ActivityLayerList::create()
{
    ZR_ActivityLayerList* list = new ZR_ActivityLayerList();
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool ZR_ActivityLayerList::init()
{
    if (!CCLayer::init())
        return false;
    ZR_GiftMoneyManager* manager = ZR_GiftMoneyManager::getInstance();
    CCArray* activities = manager->getRebateList();
    const unsigned int n = activities ? activities->count() : 0;
    if (n == 0)
        return false;
    // Retained at once: the destructor releases it when init fails below.
    m_pDescribe = ZR_NodeActivityDescribe::create();
    if (!m_pDescribe)
        return false;
    m_pDescribe->retain();
    // This row is never added to the layer; it only supplies the row height needed before the
    // total height can be computed.
    ZR_GiftMoneyActivityUint* sample = ZR_GiftMoneyActivityUint::create();
    if (!sample)
        return false;
    const CCSize describe = m_pDescribe->getNodeSize();
    const float rowHeight = sample->getSize().height;
    const float width = describe.width;
    // Coordinates run upwards from the bottom. With a description 100 high and three rows of 50,
    // the height is 250, the description is centred at 200 and the rows at 125, 75 and 25.
    const float height = describe.height + n * rowHeight;
    setContentSize(CCSize(width, height));
    addChild(m_pDescribe);
    m_pDescribe->setDiscribe(manager->getDescribe().c_str());
    m_pDescribe->setPosition(CCPoint(width / 2, height - describe.height / 2));
    float y = n * rowHeight - rowHeight / 2;
    for (unsigned int i = 0; i < n; ++i)
    {
        ZR_DataRebateItem* activity = dynamic_cast<ZR_DataRebateItem*>(activities->objectAtIndex(i));
        ZR_GiftMoneyActivityUint* row = activity ? ZR_GiftMoneyActivityUint::create() : nullptr;
        if (row)
        {
            row->setActivityID(activity->getRebateID());
            addChild(row, 0, activity->getRebateID());
            row->setPosition(CCPoint(width / 2, y));
        }
        // The step down happens even when no row was made, so a skipped entry leaves a gap and the
        // later rows keep their places.
        y -= rowHeight;
    }
    setAnchorPoint(CCPoint(0, 1));
    // The first tick comes a full interval after the layer starts running, so setTimeLeft is not
    // called before then.
    schedule(schedule_selector(ZR_ActivityLayerList::onTick), 1.0f);
    return true;
}

// Rows are neither added, removed nor moved here. An activity that joined the list after init has
// no child with its tag and is skipped; a row whose activity has gone keeps its last content.
void ZR_ActivityLayerList::reset()
{
    CCArray* activities = ZR_GiftMoneyManager::getInstance()->getRebateList();
    for (unsigned int i = 0; activities && i < activities->count(); ++i)
    {
        ZR_DataRebateItem* activity = dynamic_cast<ZR_DataRebateItem*>(activities->objectAtIndex(i));
        if (!activity)
            continue;
        if (ZR_GiftMoneyActivityUint* row = dynamic_cast<ZR_GiftMoneyActivityUint*>(getChildByTag(activity->getRebateID())))
            row->setActivityID(activity->getRebateID());
    }
}

// Each unit is what remains after the larger one: 93784 seconds give 1 day, 2 hours, 3 minutes and
// 4 seconds. Negative values are not handled here; onTick returns before passing one.
std::string ZR_ActivityLayerList::countdownText(long long left)
{
    return ZR_Format::fill("%02ld天%02ld时%02ld分%02ld秒",
                           {left / 86400, (left % 86400) / 3600, (left % 3600) / 60, left % 60});
}

void ZR_ActivityLayerList::onTick(float)
{
    const long long left = ZR_GiftMoneyManager::getInstance()->getTimeLeft();
    // Zero still counts as running and is shown as all zeros; the event is left only once the
    // value is negative.
    if (left < 0)
    {
        // The hall holding this list is replaced here; the scheduler keeps the
        // list alive for the rest of the call, and nothing else is touched.
        ZR_GiftMoneyManager::getInstance()->exitActivity();
        return;
    }
    if (m_pDescribe)
        m_pDescribe->setTimeLeft(countdownText(left).c_str());
}
