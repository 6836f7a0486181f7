/*
 * Builds a stack of one-line notices and drives it through chained cocos2d actions, with no update
 * method. showMessageDetail turns entries into units tagged from 0 up, attaches the list to the
 * host and calls show(). A unit then runs two sequences: the first brings it to its slot and ends
 * in onUnitReached, which starts the second, ending in onMoveOut. The tags and m_uUnitCount decide
 * the start delays, the stay and which unit tears the list down.
 */
#include "ZR_MessageList.h"
#include "ZR_MessageBox.h"

#include "ZR_LayoutReader.h"
#include "CCDirector.h"
#include "support/CCPointExtension.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"

#include "ZR_TextMgr.h"

USING_NS_CC;
USING_NS_CC_EXT;

// Touch priority of the list's touch catcher: after every other handler.
static const int kCatcherTouchPriority = 128;
// How long the stack stands once complete.
static const float kStaySeconds = 1.5f;

// ------------------------------------------------------------------- entries

ZR_MessageTitleWithDetail::ZR_MessageTitleWithDetail() : m_detailColor(ccc3(255, 255, 255)) {}

ZR_MessageTitleWithDetail* ZR_MessageTitleWithDetail::create()
{
    ZR_MessageTitleWithDetail* entry = new ZR_MessageTitleWithDetail();
    if (entry->init()) {
        entry->autorelease();
        return entry;
    }
    delete entry;
    return NULL;
}

bool ZR_MessageTitleWithDetail::init()
{
    if (!CCLayer::init()) return false;
    m_detailColor = ccc3(255, 255, 255);
    return true;
}

// Measures both labels first, because the layer's size and the label positions come from them.
// With a 60x14 title and a 40x14 detail the layer is 100x14, the title is centred at x 30 and the
// detail at 60 + 20 = 80.
CCLayer* ZR_MessageTitleWithDetail::getDetailLayer()
{
    const std::string& font = ZR_TextMgr::getText("10000056");
    CCLayer* layer = CCLayer::create();
    CCLabelTTF* title = CCLabelTTF::create(m_title.c_str(), font.c_str(), 12);
    CCLabelTTF* detail = CCLabelTTF::create(m_detail.c_str(), font.c_str(), 12);
    detail->setColor(m_detailColor);
    CCSize t = title->getContentSize();
    CCSize d = detail->getContentSize();
    layer->setContentSize(CCSizeMake(t.width + d.width, t.height));
    layer->setAnchorPoint(ccp(0, 0));
    title->setAnchorPoint(ccp(0.5f, 0.5f));
    detail->setAnchorPoint(ccp(0.5f, 0.5f));
    layer->addChild(title);
    layer->addChild(detail);
    title->setPosition(ccp(t.width / 2, t.height / 2));
    detail->setPosition(ccp(t.width + d.width / 2, d.height / 2));
    return layer;
}

// ---------------------------------------------------------------------- unit

ZR_MessageUnit::ZR_MessageUnit() : m_pNode(NULL) {}

ZR_MessageUnit::~ZR_MessageUnit()
{
    CC_SAFE_RELEASE(m_pNode);
}

ZR_MessageUnit* ZR_MessageUnit::create()
{
    ZR_MessageUnit* unit = new ZR_MessageUnit();
    if (unit->init()) {
        unit->autorelease();
        return unit;
    }
    delete unit;
    return NULL;
}

bool ZR_MessageUnit::init()
{
    if (!CCLayer::init()) return false;
    CCNode* node = zr_window::readLayout("ccbfiles/obj_messagelist_unit.ccbi", nullptr);
    if (!node) return false;
    addChild(node);
    // A reference of the unit's own besides the child link; the destructor releases it.
    node->retain();
    m_pNode = node;
    setContentSize(node->getContentSize());
    return true;
}

void ZR_MessageUnit::setMessageDetail(CCLayer* line)
{
    if (!line || !m_pNode) return;
    m_pNode->addChild(line);
    CCSize unit = getContentSize();
    CCSize size = line->getContentSize();
    // A layer is positioned by its lower left corner, so half the spare room centres it: a 100x14
    // line in a 400x40 unit goes to (150, 13).
    line->setPosition(ccp((unit.width - size.width) / 2, (unit.height - size.height) / 2));
}

// ---------------------------------------------------------------------- list

ZR_MessageListWnd::ZR_MessageListWnd() : m_fDelayTime(0.2f), m_fListHeight(0.0f), m_uUnitCount(0) {}

ZR_MessageListWnd* ZR_MessageListWnd::create()
{
    ZR_MessageListWnd* list = new ZR_MessageListWnd();
    if (list->init()) {
        list->autorelease();
        return list;
    }
    delete list;
    return NULL;
}

void ZR_MessageListWnd::show()
{
    CCArray* children = getChildren();
    if (!children || children->count() == 0) return;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    float d = m_fDelayTime;
    m_fListHeight = 0.4f * win.height;
    // The first slot lies at 0.5 + 0.2 of the window height, 448 in a window 640 high; each later
    // slot is one unit height lower.
    CCPoint p(win.width / 2, win.height / 2 + m_fListHeight / 2);
    // Counts units alone, since the touch catcher is a child as well.
    m_uUnitCount = 0;
    for (unsigned int i = 0; i < children->count(); ++i)
        if (dynamic_cast<ZR_MessageUnit*>((CCObject*)children->objectAtIndex(i))) ++m_uUnitCount;
    for (unsigned int k = 0; k < m_uUnitCount; ++k) {
        CCNode* unit = getChildByTag((int)k);
        if (!unit) continue;
        CCSize size = unit->getContentSize();
        p.x = win.width / 2 - size.width / 2;
        unit->setPosition(ccp(p.x, -size.height));
        unit->setVisible(false);
        // Unit k waits k steps hidden, rises for one and rests for one, so onUnitReached comes at
        // (k + 2) * d. CCMoveTo copies p, so lowering it below affects later units only.
        unit->runAction(CCSequence::create(CCDelayTime::create(d * k), CCShow::create(), CCMoveTo::create(d, p),
                                           CCDelayTime::create(d),
                                           CCCallFuncN::create(this, callfuncN_selector(ZR_MessageListWnd::onUnitReached)),
                                           NULL));
        p.y -= size.height;
    }
}

void ZR_MessageListWnd::onUnitReached(CCNode* unit)
{
    if (!unit) return;
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    float d = m_fDelayTime;
    // The stay is the same for each unit, so they leave in the order they came. With 3 units and d
    // = 0.2 they get here at 0.4, 0.6 and 0.8 s, stay 1.9 s and start out at 2.3, 2.5 and 2.7 s.
    float stay = d * (m_uUnitCount - 1) + kStaySeconds;
    unit->runAction(CCSequence::create(
        CCDelayTime::create(stay),
        CCMoveTo::create(d, ccp(unit->getPositionX(), win.height + unit->getContentSize().height)),
        CCCallFuncN::create(this, callfuncN_selector(ZR_MessageListWnd::onMoveOut)), NULL));
}

void ZR_MessageListWnd::onMoveOut(CCNode* unit)
{
    if (!unit) return;
    unit->setVisible(false);
    // The highest tag leaves last; earlier units are just hidden until the whole list goes.
    if (unit->getTag() != (int)m_uUnitCount - 1) return;
    // Kept until the frame ends: this runs inside one of the unit's actions.
    retain();
    // The host is told before the removal, because getParent() gives null afterwards.
    ZR_MsgListDelegate* host = dynamic_cast<ZR_MsgListDelegate*>(getParent());
    if (host) host->onListRemoved();
    stopAllActions();
    // Cleanup also stops the units' actions, whose CCCallFuncN objects retain the list.
    removeFromParentAndCleanup(true);
    autorelease();
}

void ZR_MessageList::showMessageDetail(CCArray* entries, float stepTime, CCNode* host)
{
    if (!host) host = CCDirector::sharedDirector()->getRunningScene();
    if (!host) return;
    ZR_MessageListWnd* list = ZR_MessageListWnd::create();
    if (!list) return;
    list->setDelayTime(stepTime);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    list->setContentSize(CCSizeMake(win.width * 0.7f, win.height));

    // Takes the touches that nobody else took while the list stands.
    ZR_MessageBox3* catcher = ZR_MessageBox3::create();
    if (catcher) {
        catcher->removeAllChildrenWithCleanup(true);
        catcher->setTouchPriority(kCatcherTouchPriority);
        catcher->setTouchEnabled(true);
        catcher->setPosition(ccp(win.width / 2, win.height / 2));
        list->addChild(catcher);
    }

    int added = 0;
    for (unsigned int i = 0; entries && i < entries->count(); ++i) {
        ZR_MessageDetail* entry = dynamic_cast<ZR_MessageDetail*>(entries->objectAtIndex(i));
        if (!entry) continue;
        ZR_MessageUnit* unit = ZR_MessageUnit::create();
        if (!unit) continue;
        unit->setMessageDetail(entry->getDetailLayer());
        // Skipped entries leave no gap in the tags, which show() relies on when it looks units up
        // by number.
        unit->setTag(added++);
        list->addChild(unit);
    }
    // Without units the list is never attached: the autorelease pool frees it with the catcher,
    // and onListRemoved is not called.
    if (added == 0) return;
    host->addChild(list);
    list->show();
}
