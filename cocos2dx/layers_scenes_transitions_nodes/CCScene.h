#ifndef __CCSCENE_H__
#define __CCSCENE_H__

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

/** The root of what the director runs: anchor (0.5, 0.5), ignores the anchor
 * for its position, content size = window size. */
class CC_DLL CCScene : public CCNode
{
public:
    CCScene();
    virtual ~CCScene();
    bool init();
    static CCScene* create(void);
};

NS_CC_END

#endif // __CCSCENE_H__
