#ifndef __MISCNODE_CCCLIPPING_NODE_H__
#define __MISCNODE_CCCLIPPING_NODE_H__

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

// Draws its children only where its stencil node draws (or only where it
// does not, when inverted). The stencil is drawn off-screen into a mask:
// with an alpha threshold of 1 (the default) every pixel the stencil touches
// counts, below 1 only pixels whose alpha is above the threshold.
class CC_DLL CCClippingNode : public CCNode
{
public:
    static CCClippingNode* create();
    static CCClippingNode* create(CCNode* pStencil);
    virtual ~CCClippingNode();

    virtual bool init();
    virtual bool init(CCNode* pStencil);

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void visit();

    CCNode* getStencil() const;
    void setStencil(CCNode* pStencil);
    GLfloat getAlphaThreshold() const;
    void setAlphaThreshold(GLfloat fAlphaThreshold);
    bool isInverted() const;
    void setInverted(bool bInverted);

protected:
    CCClippingNode();

    CCNode* m_pStencil;
    GLfloat m_fAlphaThreshold;
    bool m_bInverted;
};

NS_CC_END

#endif
