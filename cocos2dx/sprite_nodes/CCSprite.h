#ifndef __SPRITE_NODE_CCSPRITE_H__
#define __SPRITE_NODE_CCSPRITE_H__

#include <string>
#include "base_nodes/CCNode.h"
#include "CCProtocols.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;
class CCTextureAtlas;

#define CCSpriteIndexNotInitialized 0xffffffff

// A textured quad. Its content size is the frame's original size; the quad
// sits inside it at the frame's offset. Colour and opacity follow CCNodeRGBA's
// cascade rules; with a premultiplied texture opacity also scales the colour.
// Inside a CCSpriteBatchNode the sprite is drawn by the batch node.
class CC_DLL CCSprite : public CCNodeRGBA, public CCTextureProtocol
{
public:
    static CCSprite* create();
    // A missing file gives a sprite showing the placeholder texture.
    static CCSprite* create(const char* pszFileName);
    static CCSprite* create(const char* pszFileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* pTexture);
    static CCSprite* createWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    // NULL when the frame name is unknown, as the engine does.
    static CCSprite* createWithSpriteFrameName(const char* pszSpriteFrameName);

    CCSprite();
    virtual ~CCSprite();

    virtual bool init();
    virtual bool initWithTexture(CCTexture2D* pTexture);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    virtual bool initWithSpriteFrameName(const char* pszSpriteFrameName);
    virtual bool initWithFile(const char* pszFilename);
    virtual bool initWithFile(const char* pszFilename, const CCRect& rect);

    // CCTextureProtocol
    virtual void setTexture(CCTexture2D* texture);
    virtual CCTexture2D* getTexture();
    inline void setBlendFunc(ccBlendFunc blendFunc) { m_sBlendFunc = blendFunc; }
    inline ccBlendFunc getBlendFunc() { return m_sBlendFunc; }

    // CCNode
    virtual void draw(void);

    // CCRGBAProtocol
    virtual void setColor(const ccColor3B& color3);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual void setOpacity(GLubyte opacity);
    virtual void setOpacityModifyRGB(bool modify);
    virtual bool isOpacityModifyRGB(void);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);

    virtual void updateTransform(void);

    virtual CCSpriteBatchNode* getBatchNode(void);
    virtual void setBatchNode(CCSpriteBatchNode* pobSpriteBatchNode);

    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    virtual void setVertexRect(const CCRect& rect);

    virtual void setDisplayFrame(CCSpriteFrame* pNewFrame);
    virtual bool isFrameDisplayed(CCSpriteFrame* pFrame);
    virtual CCSpriteFrame* displayFrame(void);
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);

    inline virtual bool isDirty(void) { return m_bDirty; }
    inline virtual void setDirty(bool bDirty) { m_bDirty = bDirty; }
    inline ccV3F_C4B_T2F_Quad getQuad(void) { return m_sQuad; }
    inline bool isTextureRectRotated(void) { return m_bRectRotated; }
    inline unsigned int getAtlasIndex(void) { return m_uAtlasIndex; }
    inline void setAtlasIndex(unsigned int uAtlasIndex) { m_uAtlasIndex = uAtlasIndex; }
    inline const CCRect& getTextureRect(void) { return m_obRect; }
    inline CCTextureAtlas* getTextureAtlas(void) { return m_pobTextureAtlas; }
    inline void setTextureAtlas(CCTextureAtlas* pobTextureAtlas) { m_pobTextureAtlas = pobTextureAtlas; }
    inline const CCPoint& getOffsetPosition(void) { return m_obOffsetPosition; }

    bool isFlipX(void);
    void setFlipX(bool bFlipX);
    bool isFlipY(void);
    void setFlipY(bool bFlipY);

    // The quad as drawn in the sprite's own space (vertices and colours current).
    const ccV3F_C4B_T2F_Quad& getDrawQuad() const { return m_sQuad; }

protected:
    void updateColor(void);
    virtual void setTextureCoords(CCRect rect);
    virtual void updateBlendFunc(void);
    void updateQuadVertices();

    CCTextureAtlas* m_pobTextureAtlas;
    unsigned int m_uAtlasIndex;
    CCSpriteBatchNode* m_pobBatchNode;

    bool m_bDirty;

    ccBlendFunc m_sBlendFunc;
    CCTexture2D* m_pobTexture;

    CCRect m_obRect;
    bool m_bRectRotated;

    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;

    ccV3F_C4B_T2F_Quad m_sQuad;

    bool m_bOpacityModifyRGB;

    bool m_bFlipX;
    bool m_bFlipY;
};

NS_CC_END

#endif // __SPRITE_NODE_CCSPRITE_H__
