/*
 * Builds one row of a contest fight list from the object it is given. build picks a layout by the
 * object's class, the reader passes the layout's named nodes to onAssignCCBMemberVariable, and
 * only then are the labels filled, through structData for a fight. What counts as a fight, its
 * names and its new-flag come from virtual methods of the derived cell. The replay button reaches
 * the derived onClickReport by way of onReportControl.
 */
#include "ZR_FightRowCell.h"

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "ZR_Format.h"

#include "Game/Contest/ZR_KingFightUnitDescrible.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_FightRowCell::ZR_FightRowCell()
    : m_pFighter(nullptr)
    , m_pWiner(nullptr)
    , cellSize(nullptr)
    , m_pLabelWait(nullptr)
    , m_pRecord(nullptr)
{
}

ZR_FightRowCell::~ZR_FightRowCell()
{
    CC_SAFE_RELEASE(m_pFighter);
    CC_SAFE_RELEASE(m_pWiner);
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(m_pLabelWait);
    CC_SAFE_RELEASE(m_pRecord);
}

CCSize ZR_FightRowCell::getUnitSize()
{
    // Zero until a layout has bound cellSize, so build has to run before the cell can be measured.
    return cellSize ? cellSize->getContentSize() : CCSizeZero;
}

bool ZR_FightRowCell::build(CCObject* object)
{
    // structData stores its record without releasing an older one, so the old reference is dropped
    // and nulled here first. A text line or a measuring cell then leaves it null.
    CC_SAFE_RELEASE_NULL(m_pRecord);
    ZR_KingFightUnitDescrible* line = dynamic_cast<ZR_KingFightUnitDescrible*>(object);
    if (!line)
    {
        // A fight, or (for no object and for an object of no known kind) the layout alone.
        m_layout = "ccbfiles/obj_king_rp_unit.ccbi";
        CCBAnimationManager* timelines = nullptr;
        if (CCNode* root = zr_window::readLayout(m_layout.c_str(), this, &timelines))
            addChild(root);
        if (object && isRecord(object))
            structData(object, timelines);
        // Released only after structData, which may still start a timeline on it.
        CC_SAFE_RELEASE(timelines);
        return true;
    }
    // Only the two line layouts exist: a champion line is 3, every other line a heading.
    const unsigned int type = line->getType() == 3 ? 3 : 2;
    // Type 3 loads obj_king_rp_unit3.ccbi; types 0, 2 and 7 alike load obj_king_rp_unit2.ccbi.
    m_layout = ZR_Format::fill("ccbfiles/obj_king_rp_unit%d.ccbi", {type});
    if (CCNode* root = zr_window::readLayout(m_layout.c_str(), this))
        addChild(root);
    if (m_pFighter)
        m_pFighter->setString(line->getDescrible());
    return true;
}

void ZR_FightRowCell::structData(CCObject* record, CCBAnimationManager* timelines)
{
    if (m_pFighter)
        m_pFighter->setString(ZR_Format::fill("%s 对阵 %s", {attackerOf(record), defenderOf(record)}).c_str());
    if (m_pWiner)
        m_pWiner->setString(ZR_Format::fill("胜利方: %s", {winnerOf(record)}).c_str());
    record->retain();
    m_pRecord = record;
    if (isNew(record))
    {
        if (timelines)
            timelines->runAnimationsForSequenceNamed("Default Timeline");
        // Marks the record as seen once its animation has started, so showing it again takes the
        // branch below and gives the result at once.
        setOld(record);
    }
    else
    {
        if (m_pLabelWait)
            m_pLabelWait->setVisible(false);
        if (m_pWiner)
            m_pWiner->setVisible(true);
    }
}

bool ZR_FightRowCell::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (!strcmp(name, "m_pControl"))
    {
        // The replay button lets drags through to the list.
        if (CCControl* control = dynamic_cast<CCControl*>(pNode))
            control->setSwallowsTouches(false);
        return false;
    }
    using zr_window::bind;
    // The first matching name ends the chain; a name that none of the four binds takes goes on to
    // the base window.
    return bind(name, "m_pWiner", pNode, m_pWiner) || bind(name, "m_pFighter", pNode, m_pFighter) ||
           bind(name, "m_pLabelWait", pNode, m_pLabelWait) || bind(name, "cellSize", pNode, cellSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_FightRowCell::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_FightRowCell::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro itself returns the handler when target and name match, so the null below is
    // reached only for other selectors.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickReport", ZR_FightRowCell::onReportControl);
    return nullptr;
}

void ZR_FightRowCell::onReportControl(CCObject* sender, CCControlEvent)
{
    onClickReport(sender);
}
