/*
 * Keeps a layout's nodes in a map under the number their member name starts with, so that they can
 * be reached by it later. The layout reader hands in each named node through
 * onAssignCCBMemberVariable, which retains it, and the destructor releases what the map still
 * holds. The item methods do nothing when the number is not bound.
 */
#include "ZR_CCBUIMemAutoBinding.h"

#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;

namespace {

// The decimal number at the start of `name`; 0 when there is none or it does
// not fit in 32 bits.
unsigned int leadingNumber(const char* name)
{
    unsigned long long n = 0;
    for (const char* p = name; p && *p >= '0' && *p <= '9'; ++p)
    {
        n = n * 10 + (unsigned long long)(*p - '0');
        // Checked after each digit, so n is at most 4294967295 before the next step and cannot
        // overflow 64 bits. "12abc" gives 12, "4294967296" gives 0.
        if (n > 0xFFFFFFFFULL)
            return 0;
    }
    return (unsigned int)n;
}

}  // namespace

ZR_CCBUIMemAutoBinding::ZR_CCBUIMemAutoBinding()
{
}

ZR_CCBUIMemAutoBinding::~ZR_CCBUIMemAutoBinding()
{
    for (std::map<unsigned int, CCNode*>::iterator it = m_items.begin(); it != m_items.end(); ++it)
    {
        CC_SAFE_RELEASE(it->second);
        it->second = nullptr;
    }
    m_items.clear();
}

bool ZR_CCBUIMemAutoBinding::init()
{
    return CCLayer::init();
}

bool ZR_CCBUIMemAutoBinding::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                       CCNode* pNode)
{
    if (pTarget != this)
        return false;
    const unsigned int n = leadingNumber(pMemberVariableName);
    if (n != 0)
    {
        // Retained before the old node is released, so that binding the same node again cannot
        // free it in between. A null replaces a bound node but adds no new entry.
        CC_SAFE_RETAIN(pNode);
        std::map<unsigned int, CCNode*>::iterator it = m_items.find(n);
        if (it != m_items.end())
        {
            CC_SAFE_RELEASE(it->second);
            it->second = pNode;
        }
        else if (pNode)
        {
            m_items[n] = pNode;
        }
    }
    return true;
}

void ZR_CCBUIMemAutoBinding::setItemText(unsigned int n, const char* text)
{
    CCLabelTTF* label = getItem<CCLabelTTF>(n);
    if (label)
        label->setString(text ? text : "");
}

void ZR_CCBUIMemAutoBinding::visiableItem(unsigned int n, bool visible)
{
    CCNode* item = getItem(n);
    if (item)
        item->setVisible(visible);
}

void ZR_CCBUIMemAutoBinding::itemAddChild(unsigned int n, CCNode* child)
{
    CCNode* item = getItem(n);
    if (item && child)
        item->addChild(child);
}

void ZR_CCBUIMemAutoBinding::itemAddChild(unsigned int n, CCNode* child, int tag)
{
    CCNode* item = getItem(n);
    if (item && child)
        item->addChild(child, 0, tag);
}
