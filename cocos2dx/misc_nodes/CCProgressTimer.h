#ifndef __MISC_NODE_CCPROGRESS_TIMER_H__
#define __MISC_NODE_CCPROGRESS_TIMER_H__

#include "base_nodes/CCNode.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCSprite;

typedef enum {
    kCCProgressTimerTypeRadial,  // clockwise from the top, around the midpoint
    kCCProgressTimerTypeBar,     // grows from the midpoint along the bar change rate
} CCProgressTimerType;

// Shows the part of a sprite that the percentage (0..100) covers.
class CC_DLL CCProgressTimer : public CCNodeRGBA
{
public:
    CCProgressTimer();
    virtual ~CCProgressTimer();

    static CCProgressTimer* create(CCSprite* sp);
    bool initWithSprite(CCSprite* sp);

    inline CCProgressTimerType getType(void) { return m_eType; }
    inline float getPercentage(void) { return m_fPercentage; }
    inline CCSprite* getSprite(void) { return m_pSprite; }

    void setPercentage(float fPercentage);
    void setSprite(CCSprite* pSprite);
    void setType(CCProgressTimerType type);
    void setReverseProgress(bool reverse);

    virtual void draw(void);
    void setAnchorPoint(CCPoint anchorPoint);

    virtual void setColor(const ccColor3B& color);
    virtual const ccColor3B& getColor(void);
    virtual GLubyte getOpacity(void);
    virtual void setOpacity(GLubyte opacity);

    inline bool isReverseDirection() { return m_bReverseDirection; }
    inline void setReverseDirection(bool value) { m_bReverseDirection = value; }

    // The vertices drawn by the last update (texture coordinates, colours, node-space positions).
    int getVertexDataCount() const { return m_nVertexDataCount; }
    const ccV2F_C4B_T2F* getVertexData() const { return m_pVertexData; }

protected:
    ccTex2F textureCoordFromAlphaPoint(CCPoint alpha);
    ccVertex2F vertexFromAlphaPoint(CCPoint alpha);
    // Vertex index at the point given in the sprite's unit square.
    void setVertexAt(int index, CCPoint alpha);
    void updateProgress(void);
    void updateBar(void);
    void updateRadial(void);
    void updateColor(void);
    CCPoint boundaryTexCoord(char index);
    void freeVertexData();
    void allocVertexData(int count);

    CCProgressTimerType m_eType;
    float m_fPercentage;
    CCSprite* m_pSprite;
    int m_nVertexDataCount;
    ccV2F_C4B_T2F* m_pVertexData;

    CC_PROPERTY(CCPoint, m_tMidpoint, Midpoint);
    CC_PROPERTY(CCPoint, m_tBarChangeRate, BarChangeRate);

    bool m_bReverseDirection;
};

NS_CC_END

#endif
