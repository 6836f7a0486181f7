/*
 * Declares a node whose sprites share one texture atlas and are drawn together from it. The create
 * functions without a capacity forward to the ones that take it, passing
 * kDefaultSpriteBatchCapacity, which is 29. The node keeps a counted reference to its atlas, and
 * setTextureAtlas is the inline way to exchange it. The virtual functions replace the child
 * handling, visiting and drawing of CCNode, while the atlas functions beside them take sprites and
 * unsigned indices.
 */
#ifndef __CC_SPRITE_BATCH_NODE_H__
#define __CC_SPRITE_BATCH_NODE_H__

#include <vector>
#include "base_nodes/CCNode.h"
#include "CCProtocols.h"
#include "textures/CCTextureAtlas.h"
#include "ccMacros.h"

NS_CC_BEGIN

#define kDefaultSpriteBatchCapacity 29

class CCSprite;

// Draws all its CCSprite descendants (which must use its texture) in one call,
// in visit order. Its children are not visited individually.
class CC_DLL CCSpriteBatchNode : public CCNode, public CCTextureProtocol
{
public:
    CCSpriteBatchNode();
    ~CCSpriteBatchNode();

    static CCSpriteBatchNode* createWithTexture(CCTexture2D* tex, unsigned int capacity);
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* tex) { return createWithTexture(tex, kDefaultSpriteBatchCapacity); }
    static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity);
    static CCSpriteBatchNode* create(const char* fileImage) { return create(fileImage, kDefaultSpriteBatchCapacity); }

    bool initWithTexture(CCTexture2D* tex, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);
    bool init();

    // The pointer is lent, not retained for the caller. Code that keeps it across a later
    // setTextureAtlas must take its own reference.
    inline CCTextureAtlas* getTextureAtlas(void) { return m_pobTextureAtlas; }
    // NULL is accepted and leaves the node without an atlas, because the CC_SAFE macros skip null
    // pointers.
    inline void setTextureAtlas(CCTextureAtlas* textureAtlas)
    {
        if (textureAtlas != m_pobTextureAtlas)
        {
            // The new atlas is retained before the old one is released, since releasing the old
            // one first could free an object that the new one depends on.
            CC_SAFE_RETAIN(textureAtlas);
            CC_SAFE_RELEASE(m_pobTextureAtlas);
            m_pobTextureAtlas = textureAtlas;
        }
    }
    // Hands out the node's own array, not a copy, so changes made through it act on the node
    // itself.
    inline CCArray* getDescendants(void) { return m_pobDescendants; }

    void increaseAtlasCapacity();
    void removeChildAtIndex(unsigned int index, bool doCleanup);
    void insertChild(CCSprite* child, unsigned int index);
    void appendChild(CCSprite* sprite);
    void removeSpriteFromAtlas(CCSprite* sprite);
    unsigned int rebuildIndexInOrder(CCSprite* parent, unsigned int index);
    unsigned int highestAtlasIndexInChild(CCSprite* sprite);
    unsigned int lowestAtlasIndexInChild(CCSprite* sprite);
    unsigned int atlasIndexForChild(CCSprite* sprite, int z);
    void reorderBatch(bool reorder);

    // CCTextureProtocol
    virtual CCTexture2D* getTexture(void);
    virtual void setTexture(CCTexture2D* texture);
    virtual void setBlendFunc(ccBlendFunc blendFunc);
    virtual ccBlendFunc getBlendFunc(void);

    virtual void visit(void);
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void sortAllChildren();
    virtual void draw(void);

protected:
    void collectQuads(CCNode* node, const CCAffineTransform& toBatch, std::vector<ccV3F_C4B_T2F_Quad>& out);

    CCTextureAtlas* m_pobTextureAtlas;
    ccBlendFunc m_blendFunc;
    CCArray* m_pobDescendants;
    std::vector<ccV3F_C4B_T2F_Quad> m_drawQuads;
};

NS_CC_END

#endif // __CC_SPRITE_BATCH_NODE_H__
