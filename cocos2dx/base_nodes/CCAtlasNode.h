/*
 * Declares the base node for tile-based drawing, which owns a texture atlas and tracks how many of
 * its quads to draw. Subclasses write the quads, and the node supplies colour, opacity and
 * blending when it draws them.
 */
#ifndef __CCATLAS_NODE_H__
#define __CCATLAS_NODE_H__

#include "base_nodes/CCNode.h"
#include "CCProtocols.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCTextureAtlas;
class CCTexture2D;

// A node drawing quads of equal-sized tiles of one texture (a CCTextureAtlas).
// Subclasses fill the quads in updateAtlasValues.
class CC_DLL CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol
{
public:
    CCAtlasNode();
    virtual ~CCAtlasNode();

    static CCAtlasNode* create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                               unsigned int itemsToRender);
    bool initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                          unsigned int itemsToRender);
    bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    // Nothing in this class calls it; a subclass has to do so itself whenever its content changes.
    virtual void updateAtlasValues();
    virtual void draw(void);

    virtual CCTexture2D* getTexture(void);
    virtual void setTexture(CCTexture2D* texture);
    virtual bool isOpacityModifyRGB();
    virtual void setOpacityModifyRGB(bool isOpacityModifyRGB);
    virtual const ccColor3B& getColor(void);
    virtual void setColor(const ccColor3B& color);
    virtual void setOpacity(GLubyte opacity);

    virtual CCTextureAtlas* getTextureAtlas();
    virtual void setTextureAtlas(CCTextureAtlas* atlas);
    virtual ccBlendFunc getBlendFunc();
    virtual void setBlendFunc(ccBlendFunc blendFunc);
    virtual unsigned int getQuadsToDraw();
    virtual void setQuadsToDraw(unsigned int quadsToDraw);

protected:
    void calculateMaxItems();
    void updateBlendFunc();
    void updateOpacityModifyRGB();

    // Both counts are whole tiles that fit the texture, and 0 when there is no texture or a tile
    // dimension is 0.
    unsigned int m_uItemsPerRow;
    unsigned int m_uItemsPerColumn;
    unsigned int m_uItemWidth;
    unsigned int m_uItemHeight;
    // The colour as the caller set it, unaffected by rounding when opacity is applied repeatedly.
    ccColor3B m_tColorUnmodified;
    // Holds one reference, released in the destructor; NULL until initialisation succeeds.
    CCTextureAtlas* m_pTextureAtlas;
    bool m_bIsOpacityModifyRGB;
    ccBlendFunc m_tBlendFunc;
    unsigned int m_uQuadsToDraw;
};

NS_CC_END

#endif
