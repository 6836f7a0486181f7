/*
 * Draws a whole tree of sprites in a single renderer call with one texture and one blend function.
 * On each visit the node sorts its children and walks the tree, copies every visible sprite's quad
 * into batch space and sends the list off. The children are therefore never visited or drawn on
 * their own. Sprites are told which batch they belong to when they are added and released from it
 * when removed, because they then measure texture coordinates against the batch's atlas. The
 * descendants list is kept beside this and has no influence on drawing.
 */
#include "sprite_nodes/CCSpriteBatchNode.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCAffineTransform.h"
#include "kazmath/GL/matrix.h"
#include "renderer/CCRenderer.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "CCGL.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* tex, unsigned int capacity)
{
    CCSpriteBatchNode* b = new CCSpriteBatchNode();
    if (b->initWithTexture(tex, capacity)) { b->autorelease(); return b; }
    delete b;
    return NULL;
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity)
{
    CCSpriteBatchNode* b = new CCSpriteBatchNode();
    if (b->initWithFile(fileImage, capacity)) { b->autorelease(); return b; }
    delete b;
    return NULL;
}

CCSpriteBatchNode::CCSpriteBatchNode() : m_pobTextureAtlas(NULL), m_pobDescendants(NULL)
{
    m_blendFunc.src = CC_BLEND_SRC;
    m_blendFunc.dst = CC_BLEND_DST;
}

CCSpriteBatchNode::~CCSpriteBatchNode()
{
    CC_SAFE_RELEASE(m_pobTextureAtlas);
    CC_SAFE_RELEASE(m_pobDescendants);
}

bool CCSpriteBatchNode::init()
{
    // Gives the atlas a texture object even though there is no image yet; setTexture can supply
    // the real one later.
    CCTexture2D* empty = new CCTexture2D();
    empty->autorelease();
    return initWithTexture(empty, 0);
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* tex, unsigned int capacity)
{
    if (!CCNode::init()) return false;
    m_blendFunc.src = CC_BLEND_SRC;
    m_blendFunc.dst = CC_BLEND_DST;
    CCTextureAtlas* atlas = new CCTextureAtlas();
    // A capacity of 0 means the default, which is how init gets its size.
    atlas->initWithTexture(tex, capacity ? capacity : kDefaultSpriteBatchCapacity);
    setTextureAtlas(atlas);
    atlas->release();
    // The premultiplied pair set above is kept only when the texture has premultiplied alpha; a
    // NULL texture gets the plain alpha pair.
    if (!tex || !tex->hasPremultipliedAlpha())
    {
        m_blendFunc.src = GL_SRC_ALPHA;
        m_blendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
    CC_SAFE_RELEASE(m_pobDescendants);
    m_pobDescendants = new CCArray();
    m_pobDescendants->init();
    return true;
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity)
{
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(fileImage);
    if (!tex) tex = CCTextureCache::placeholderTexture();
    return initWithTexture(tex, capacity);
}

CCTexture2D* CCSpriteBatchNode::getTexture()
{
    return m_pobTextureAtlas ? m_pobTextureAtlas->getTexture() : NULL;
}

// Changes the texture for the whole batch and chooses the blend function again, so a custom one
// must be set after this call.
void CCSpriteBatchNode::setTexture(CCTexture2D* texture)
{
    if (m_pobTextureAtlas) m_pobTextureAtlas->setTexture(texture);
    if (!texture || !texture->hasPremultipliedAlpha())
    {
        m_blendFunc.src = GL_SRC_ALPHA;
        m_blendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
    else
    {
        m_blendFunc.src = CC_BLEND_SRC;
        m_blendFunc.dst = CC_BLEND_DST;
    }
}

void CCSpriteBatchNode::setBlendFunc(ccBlendFunc blendFunc)
{
    m_blendFunc = blendFunc;
}

ccBlendFunc CCSpriteBatchNode::getBlendFunc()
{
    return m_blendFunc;
}

// Walks the whole subtree, passing through nodes that aren't sprites to reach sprites below them.
// A NULL batch detaches them.
static void markSprites(CCNode* node, CCSpriteBatchNode* batch, CCTextureAtlas* atlas)
{
    CCSprite* s = dynamic_cast<CCSprite*>(node);
    if (s) s->setBatchNode(batch);
    CCArray* ch = node->getChildren();
    if (ch)
        for (unsigned int i = 0; i < ch->count(); ++i) markSprites((CCNode*)ch->objectAtIndex(i), batch, atlas);
}

void CCSpriteBatchNode::addChild(CCNode* child)
{
    CCNode::addChild(child);
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder)
{
    CCNode::addChild(child, zOrder);
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag)
{
    if (!child) return;
    // Only direct children are checked. Other nodes deeper in the tree add no quad of their own,
    // but collectQuads still looks at their children.
    if (!dynamic_cast<CCSprite*>(child))
    {
        CCLog("CCSpriteBatchNode only takes CCSprite children");
        return;
    }
    CCNode::addChild(child, zOrder, tag);
    markSprites(child, this, m_pobTextureAtlas);
    // Lists the direct child once, even if insertChild has listed it already. Nodes below it are
    // not added here.
    if (m_pobDescendants && m_pobDescendants->indexOfObject(child) == CC_INVALID_INDEX)
        m_pobDescendants->addObject(child);
}

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder)
{
    CCNode::reorderChild(child, zOrder);
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup)
{
    if (!child) return;
    if (m_pobDescendants) m_pobDescendants->removeObject(child);
    // Detaches the subtree before the base class removes the child, since that may drop the last
    // reference to it.
    markSprites(child, NULL, NULL);
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    CCArray* ch = getChildren();
    // As in removeChild, the sprites are detached while the children array still keeps them alive.
    if (ch)
        for (unsigned int i = 0; i < ch->count(); ++i) markSprites((CCNode*)ch->objectAtIndex(i), NULL, NULL);
    if (m_pobDescendants) m_pobDescendants->removeAllObjects();
    CCNode::removeAllChildrenWithCleanup(cleanup);
}

void CCSpriteBatchNode::removeChildAtIndex(unsigned int index, bool doCleanup)
{
    CCArray* ch = getChildren();
    // An index past the end is ignored.
    if (ch && index < ch->count()) removeChild((CCNode*)ch->objectAtIndex(index), doCleanup);
}

void CCSpriteBatchNode::sortAllChildren()
{
    CCNode::sortAllChildren();
}

// Replaces the usual visit of each child: draw covers the entire tree. An invisible batch hides
// everything in it. The node's own transform goes on the matrix stack, which is why draw starts
// collecting from the identity transform.
void CCSpriteBatchNode::visit()
{
    if (!isVisible()) return;
    kmGLPushMatrix();
    transform();
    sortAllChildren();
    draw();
    kmGLPopMatrix();
    setOrderOfArrival(0);
}

// Appends quads in drawing order, back to front, with toBatch taking this node's space to the
// batch's. For a child moved by (10, 0) whose own child is moved by (5, 3), the inner point (0, 0)
// lands at (15, 3).
void CCSpriteBatchNode::collectQuads(CCNode* node, const CCAffineTransform& toBatch,
                                     std::vector<ccV3F_C4B_T2F_Quad>& out)
{
    // The loops below rely on ascending z order: the first stops at the first child with z of 0 or
    // more, and the last one goes on from that same index.
    node->sortAllChildren();
    CCArray* ch = node->getChildren();
    unsigned int n = ch ? ch->count() : 0, i = 0;
    // children below zero, the node itself, then the rest
    for (; i < n; ++i)
    {
        CCNode* c = (CCNode*)ch->objectAtIndex(i);
        if (c->getZOrder() >= 0) break;
        // An invisible child takes its whole subtree out of the batch.
        if (c->isVisible()) collectQuads(c, CCAffineTransformConcat(c->nodeToParentTransform(), toBatch), out);
    }
    CCSprite* s = dynamic_cast<CCSprite*>(node);
    if (s && node != this)
    {
        const CCRect& r = s->getTextureRect();
        // Same test as in CCSprite::draw, so an empty sprite adds no quad, though its children are
        // still collected.
        if (r.size.width > 0 && r.size.height > 0)
        {
            // Works on a copy; transforming the sprite's own quad would move it a bit further on
            // every draw.
            ccV3F_C4B_T2F_Quad q = s->getDrawQuad();
            ccV3F_C4B_T2F* corners[4] = { &q.bl, &q.br, &q.tl, &q.tr };
            for (int k = 0; k < 4; ++k)
            {
                CCPoint p = CCPointApplyAffineTransform(ccp(corners[k]->vertices.x, corners[k]->vertices.y), toBatch);
                corners[k]->vertices.x = p.x;
                corners[k]->vertices.y = p.y;
            }
            out.push_back(q);
        }
        s->setDirty(false);
    }
    for (; i < n; ++i)
    {
        CCNode* c = (CCNode*)ch->objectAtIndex(i);
        if (c->isVisible()) collectQuads(c, CCAffineTransformConcat(c->nodeToParentTransform(), toBatch), out);
    }
    node->setOrderOfArrival(0);
}

void CCSpriteBatchNode::draw()
{
    m_drawQuads.clear();
    collectQuads(this, CCAffineTransformIdentity, m_drawQuads);
    // Taking the address of the first element needs a list that isn't empty.
    if (m_drawQuads.empty()) return;
    // The batch's texture and blend function apply to all quads, whatever the single sprites have
    // set.
    CCRenderer::sharedRenderer()->drawQuads(getTexture(), &m_drawQuads[0], (unsigned int)m_drawQuads.size(),
                                            m_blendFunc);
}

// Atlas index bookkeeping: the quads are gathered at draw time, so these only keep
// the descendants list that callers may read.
void CCSpriteBatchNode::increaseAtlasCapacity()
{
    // Grows by about a third: 29 becomes 30 x 4 / 3 = 40. Adding 1 first lets a capacity of 0 grow
    // to 1.
    if (m_pobTextureAtlas) m_pobTextureAtlas->resizeCapacity((m_pobTextureAtlas->getCapacity() + 1) * 4 / 3);
}

// Lists and marks the sprite but doesn't make it a child node, so this alone won't get it drawn.
// The index is ignored.
void CCSpriteBatchNode::insertChild(CCSprite* child, unsigned int)
{
    if (child && m_pobDescendants && m_pobDescendants->indexOfObject(child) == CC_INVALID_INDEX)
        m_pobDescendants->addObject(child);
    if (child) child->setBatchNode(this);
}

void CCSpriteBatchNode::appendChild(CCSprite* sprite)
{
    insertChild(sprite, 0);
}

// Undoes insertChild; a sprite that is also a child node stays in the tree and is still drawn.
void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite)
{
    if (!sprite) return;
    if (m_pobDescendants) m_pobDescendants->removeObject(sprite);
    sprite->setBatchNode(NULL);
}

unsigned int CCSpriteBatchNode::rebuildIndexInOrder(CCSprite*, unsigned int index)
{
    return index;
}

// Looks at the sprite's own stored index and not at its children; a null sprite gives 0.
unsigned int CCSpriteBatchNode::highestAtlasIndexInChild(CCSprite* sprite)
{
    return sprite ? sprite->getAtlasIndex() : 0;
}

unsigned int CCSpriteBatchNode::lowestAtlasIndexInChild(CCSprite* sprite)
{
    return sprite ? sprite->getAtlasIndex() : 0;
}

unsigned int CCSpriteBatchNode::atlasIndexForChild(CCSprite* sprite, int)
{
    return sprite ? sprite->getAtlasIndex() : 0;
}

// Needs no work, as collectQuads sorts the children each time it gathers the quads.
void CCSpriteBatchNode::reorderBatch(bool)
{
}

NS_CC_END
