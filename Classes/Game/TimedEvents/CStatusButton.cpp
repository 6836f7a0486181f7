/*
 * Switches between two retained nodes so that one is visible and the other hidden; copies share
 * the same nodes, each holding its own references.
 */
#include "CStatusButton.h"

#include "base_nodes/CCNode.h"

USING_NS_CC;

CStatusButton::CStatusButton() : m_pOpenNode(nullptr), m_pCloseNode(nullptr) {}

CStatusButton::CStatusButton(const CStatusButton& other)
    : CCObject(), m_pOpenNode(nullptr), m_pCloseNode(nullptr)
{
    // The members must already be null here, because the setter releases whatever pointer it
    // finds.
    setOpenNode(other.m_pOpenNode);
    setCloseNode(other.m_pCloseNode);
}

CStatusButton& CStatusButton::operator=(const CStatusButton& other)
{
    setOpenNode(other.m_pOpenNode);
    setCloseNode(other.m_pCloseNode);
    return *this;
}

CStatusButton::~CStatusButton()
{
    CC_SAFE_RELEASE(m_pOpenNode);
    CC_SAFE_RELEASE(m_pCloseNode);
}

void CStatusButton::setOpenNode(CCNode* node)
{
    // Retaining before releasing matters when the same node is set again: the other order could
    // destroy it first.
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(m_pOpenNode);
    m_pOpenNode = node;
}

void CStatusButton::setCloseNode(CCNode* node)
{
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(m_pCloseNode);
    m_pCloseNode = node;
}

void CStatusButton::open()
{
    if (!m_pOpenNode || !m_pCloseNode)
        return;
    m_pOpenNode->setVisible(true);
    m_pCloseNode->setVisible(false);
}

void CStatusButton::close()
{
    if (!m_pOpenNode || !m_pCloseNode)
        return;
    m_pOpenNode->setVisible(false);
    m_pCloseNode->setVisible(true);
}
