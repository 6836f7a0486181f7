#ifndef __CCTABLEVIEWCELL_H__
#define __CCTABLEVIEWCELL_H__

#include "base_nodes/CCNode.h"
#include "CCSorting.h"

NS_CC_EXT_BEGIN

/** One row of a table view; its index is its sort id. */
class CCTableViewCell : public CCNode, public CCSortableObject
{
public:
    CCTableViewCell() : m_uIdx(CC_INVALID_INDEX) {}
    CREATE_FUNC(CCTableViewCell);

    unsigned int getIdx() { return m_uIdx; }
    void setIdx(unsigned int uIdx) { m_uIdx = uIdx; }
    /** Cleans up before the cell is reused. */
    void reset() { m_uIdx = CC_INVALID_INDEX; }

    void setObjectID(unsigned int uIdx) { m_uIdx = uIdx; }
    unsigned int getObjectID() { return m_uIdx; }

private:
    unsigned int m_uIdx;
};

NS_CC_EXT_END

#endif
