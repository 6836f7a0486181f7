/*
 * Builds one carousel slot and swaps the item node it shows; the child list holds the item,
 * m_pContainer just points at it.
 */
#include "ZR_CirlreCell.h"

USING_NS_CC;

ZR_CirlreCell::ZR_CirlreCell()
    : m_pContainer(nullptr)
    , m_fAngle(0.0f)
    , m_pNextCirle(nullptr)
{
    // The slot's position is its item's centre, and the item scales about it.
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

ZR_CirlreCell* ZR_CirlreCell::create()
{
    ZR_CirlreCell* cell = new ZR_CirlreCell();
    if (cell->init())
    {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

void ZR_CirlreCell::setContainer(CCNode* node)
{
    if (node == m_pContainer)
        return;
    if (node)
    {
        node->setPosition(CCPoint(0, 0));
        addChild(node);
        setScale(1.0f);
        setContentSize(node->getContentSize());
    }
    // When `node` is null the slot is emptied but keeps its last size and scale.
    if (m_pContainer)
        m_pContainer->removeFromParentAndCleanup(true);
    m_pContainer = node;
}
