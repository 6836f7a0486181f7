/*
 * Draws a sprite partly, as a pie or a bar, according to a percentage. The setters store their
 * value and call updateProgress(), which rebuilds vertices through updateRadial() or updateBar();
 * draw() turns these into indexed triangles with the sprite's texture and blend function. Shapes
 * are worked out in a unit square, (0, 0) bottom-left to (1, 1) top-right, and mapped onto the
 * sprite's quad. The vertex array is reused between updates, so a setter that changes its layout
 * or its fixed points must free it first.
 */
#include "misc_nodes/CCProgressTimer.h"
#include "renderer/CCRenderer.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "ccMacros.h"
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

NS_CC_BEGIN

#define kProgressTextureCoordsCount 4
// The corners (top-right, bottom-right, bottom-left, top-left) packed two bits each.
const char kCCProgressTextureCoords = 0x4b;

CCProgressTimer::CCProgressTimer()
: m_eType(kCCProgressTimerTypeRadial)
, m_fPercentage(0.0f)
, m_pSprite(NULL)
, m_nVertexDataCount(0)
, m_pVertexData(NULL)
, m_tMidpoint(CCPointZero)
, m_tBarChangeRate(CCPointZero)
, m_bReverseDirection(false)
{
}

CCProgressTimer::~CCProgressTimer()
{
    freeVertexData();
    CC_SAFE_RELEASE(m_pSprite);
}

CCProgressTimer* CCProgressTimer::create(CCSprite* sp)
{
    CCProgressTimer* p = new CCProgressTimer();
    if (p->initWithSprite(sp)) {
        p->autorelease();
        return p;
    }
    delete p;
    return NULL;
}

// The sprite is set last: on a new object the setters before it find no sprite and build nothing,
// so the vertices are made once, with the settings complete.
bool CCProgressTimer::initWithSprite(CCSprite* sp)
{
    if (!CCNodeRGBA::init()) return false;
    setPercentage(0.0f);
    freeVertexData();
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    setMidpoint(ccp(0.5f, 0.5f));
    setBarChangeRate(ccp(1, 1));
    setSprite(sp);
    return true;
}

void CCProgressTimer::freeVertexData()
{
    CC_SAFE_DELETE_ARRAY(m_pVertexData);
    m_nVertexDataCount = 0;
}

// Zeroed memory leaves the vertices black and transparent until updateColor() fills them in.
void CCProgressTimer::allocVertexData(int count)
{
    freeVertexData();
    m_nVertexDataCount = count;
    m_pVertexData = new ccV2F_C4B_T2F[count];
    memset(m_pVertexData, 0, sizeof(ccV2F_C4B_T2F) * count);
}

void CCProgressTimer::setPercentage(float fPercentage)
{
    if (m_fPercentage != fPercentage) {
        // Out-of-range values are clamped, so 150 is stored as 100 and -5 as 0.
        m_fPercentage = clampf(fPercentage, 0, 100);
        updateProgress();
    }
}

void CCProgressTimer::setSprite(CCSprite* pSprite)
{
    if (m_pSprite != pSprite) {
        // Retaining first keeps the order right even if the old sprite held the last reference to
        // the new one. With NULL the size becomes zero and no vertices are rebuilt, so draw() has
        // nothing to do.
        CC_SAFE_RETAIN(pSprite);
        CC_SAFE_RELEASE(m_pSprite);
        m_pSprite = pSprite;
        setContentSize(m_pSprite ? m_pSprite->getContentSize() : CCSizeZero);
        freeVertexData();
        updateProgress();
    }
}

void CCProgressTimer::setType(CCProgressTimerType type)
{
    if (type != m_eType) {
        // The two types lay out their vertices differently, and updateBar() reuses whatever array
        // exists without checking its size.
        freeVertexData();
        m_eType = type;
        updateProgress();
    }
}

void CCProgressTimer::setReverseProgress(bool reverse)
{
    if (m_bReverseDirection != reverse) {
        m_bReverseDirection = reverse;
        // A bar needs 4 vertices forward and 8 in reverse. Keeping the array of 4 would make
        // updateBar() write past its end.
        freeVertexData();
        updateProgress();
    }
}

// The sprite holds the colour and opacity; the vertices carry copies that updateColor() refreshes.
void CCProgressTimer::setColor(const ccColor3B& color)
{
    if (m_pSprite) m_pSprite->setColor(color);
    updateColor();
}

const ccColor3B& CCProgressTimer::getColor(void)
{
    if (m_pSprite) return m_pSprite->getColor();
    return CCNodeRGBA::getColor();
}

void CCProgressTimer::setOpacity(GLubyte opacity)
{
    if (m_pSprite) m_pSprite->setOpacity(opacity);
    updateColor();
}

GLubyte CCProgressTimer::getOpacity(void)
{
    if (m_pSprite) return m_pSprite->getOpacity();
    return CCNodeRGBA::getOpacity();
}

// Interpolates between the quad's bottom-left and top-right texture coordinates: with u running
// from 0.25 to 0.75, an alpha.x of 0.5 gives 0.5. Returns zeros without a sprite.
ccTex2F CCProgressTimer::textureCoordFromAlphaPoint(CCPoint alpha)
{
    ccTex2F ret = {0.0f, 0.0f};
    if (!m_pSprite) return ret;
    ccV3F_C4B_T2F_Quad quad = m_pSprite->getQuad();
    CCPoint min = ccp(quad.bl.texCoords.u, quad.bl.texCoords.v);
    CCPoint max = ccp(quad.tr.texCoords.u, quad.tr.texCoords.v);
    // A rotated frame keeps its texture turned a quarter: swap the axes.
    if (m_pSprite->isTextureRectRotated()) {
        float t = alpha.x;
        alpha.x = alpha.y;
        alpha.y = t;
    }
    ret.u = min.x * (1.f - alpha.x) + max.x * alpha.x;
    ret.v = min.y * (1.f - alpha.y) + max.y * alpha.y;
    return ret;
}

// Does the same for positions: with x from 0 to 100, an alpha.x of 0.25 gives 25. No axes are
// swapped here, as a rotated frame is turned in the texture and not on screen.
ccVertex2F CCProgressTimer::vertexFromAlphaPoint(CCPoint alpha)
{
    ccVertex2F ret = {0.0f, 0.0f};
    if (!m_pSprite) return ret;
    ccV3F_C4B_T2F_Quad quad = m_pSprite->getQuad();
    CCPoint min = ccp(quad.bl.vertices.x, quad.bl.vertices.y);
    CCPoint max = ccp(quad.tr.vertices.x, quad.tr.vertices.y);
    ret.x = min.x * (1.f - alpha.x) + max.x * alpha.x;
    ret.y = min.y * (1.f - alpha.y) + max.y * alpha.y;
    return ret;
}

// The array must exist and index must be below m_nVertexDataCount; neither is checked. Colours are
// left to updateColor().
void CCProgressTimer::setVertexAt(int index, CCPoint alpha)
{
    m_pVertexData[index].texCoords = textureCoordFromAlphaPoint(alpha);
    m_pVertexData[index].vertices = vertexFromAlphaPoint(alpha);
}

void CCProgressTimer::updateColor(void)
{
    if (!m_pSprite || !m_pVertexData) return;
    // One corner's colour is used for the whole shape, so differing corner colours on the sprite
    // are not reproduced.
    ccColor4B sc = m_pSprite->getQuad().tl.colors;
    for (int i = 0; i < m_nVertexDataCount; ++i) m_pVertexData[i].colors = sc;
}

void CCProgressTimer::updateProgress(void)
{
    switch (m_eType) {
    case kCCProgressTimerTypeRadial: updateRadial(); break;
    case kCCProgressTimerTypeBar: updateBar(); break;
    default: break;
    }
}

void CCProgressTimer::setAnchorPoint(CCPoint anchorPoint)
{
    CCNode::setAnchorPoint(anchorPoint);
}

CCPoint CCProgressTimer::getMidpoint(void)
{
    return m_tMidpoint;
}

void CCProgressTimer::setMidpoint(CCPoint midPoint)
{
    // Each axis is clamped on its own: (1.5, -0.2) becomes (1, 0).
    m_tMidpoint = ccpClamp(midPoint, CCPointZero, ccp(1, 1));
    // The shape depends on it: redraw now rather than at the next percentage change.
    freeVertexData();
    updateProgress();
}

CCPoint CCProgressTimer::getBarChangeRate(void)
{
    return m_tBarChangeRate;
}

void CCProgressTimer::setBarChangeRate(CCPoint rate)
{
    m_tBarChangeRate = rate;
    // Nothing needs freeing here: the rate changes neither the vertex count nor the fixed points,
    // and updateBar() rewrites the vertices that depend on it.
    updateProgress();
}

// Triangle fan from the midpoint: to the top middle, clockwise over the
// corners passed, to the point where the percentage's ray leaves the sprite.
void CCProgressTimer::updateRadial(void)
{
    if (!m_pSprite) return;
    float alpha = m_fPercentage / 100.f;
    // Positive angles turn counterclockwise, so the forward direction uses the remainder: 25%
    // turns by 0.75 of a circle, which is a quarter turn clockwise and points right.
    float angle = 2.f * ((float)M_PI) * (m_bReverseDirection ? alpha : 1.0f - alpha);

    CCPoint topMid = ccp(m_tMidpoint.x, 1.f);
    CCPoint percentagePt = ccpRotateByAngle(topMid, m_tMidpoint, angle);

    int index = 0;
    CCPoint hit = CCPointZero;
    // At 0 and 100% the ray points straight up, on the seam between the two top halves, so the
    // result is set directly. Index is the number of corners passed: 0 gives 3 vertices and a fan
    // with no area, 4 gives 7 vertices and the full sprite.
    if (alpha == 0.f) {
        hit = topMid;
        index = 0;
    } else if (alpha == 1.f) {
        hit = topMid;
        index = 4;
    } else {
        float min_t = FLT_MAX;
        // Five edges are tried, because the top one counts twice: i = 0 is the half where the
        // sweep starts and i = 4 the half where it ends.
        for (int i = 0; i <= kProgressTextureCoordsCount; ++i) {
            int pIndex = (i + (kProgressTextureCoordsCount - 1)) % kProgressTextureCoordsCount;
            CCPoint edgePtA = boundaryTexCoord(i % kProgressTextureCoordsCount);
            CCPoint edgePtB = boundaryTexCoord(pIndex);
            // The top edge is split at the top middle into its two halves.
            if (i == 0) edgePtB = ccpLerp(edgePtA, edgePtB, 1 - m_tMidpoint.x);
            else if (i == 4) edgePtA = ccpLerp(edgePtA, edgePtB, 1 - m_tMidpoint.x);
            float s = 0, t = 0;
            if (ccpLineIntersect(edgePtA, edgePtB, m_tMidpoint, percentagePt, &s, &t)) {
                // Both top halves lie on one line and give the same t, so s has to tell which half
                // was hit. The other sides need no such test, since the nearest line ahead of a
                // point inside the square is the one the ray leaves through.
                if ((i == 0 || i == 4) && !(0.f <= s && s <= 1.f)) continue;
                // t is measured in lengths of the midpoint-to-percentagePt ray, and a negative one
                // lies behind it. From a centred midpoint at 25%, the right side is hit at t = 1
                // and the left at t = -1, so index becomes 1 and the hit is (1, 0.5).
                if (t >= 0.f && t < min_t) {
                    min_t = t;
                    index = i;
                }
            }
        }
        hit = ccpAdd(m_tMidpoint, ccpMult(ccpSub(percentagePt, m_tMidpoint), min_t));
    }

    bool sameIndexCount = true;
    // The vertices are the midpoint, the top middle, the corners passed and the hit. For 25% from
    // the centre that is 1 + 3 = 4: (0.5, 0.5), (0.5, 1), (1, 1) and (1, 0.5).
    if (m_nVertexDataCount != index + 3) {
        sameIndexCount = false;
        freeVertexData();
    }
    if (!m_pVertexData) {
        allocVertexData(index + 3);
    }
    updateColor();

    // While the count stays the same, only the hit moves. This relies on the sprite, midpoint and
    // direction setters freeing the array, because a freed array has count 0 and so takes this
    // branch.
    if (!sameIndexCount) {
        setVertexAt(0, m_tMidpoint);
        setVertexAt(1, topMid);
        for (int i = 0; i < index; ++i) {
            CCPoint alphaPoint = boundaryTexCoord((char)i);
            setVertexAt(i + 2, alphaPoint);
        }
    }
    setVertexAt(m_nVertexDataCount - 1, hit);
}

// A rectangle around the midpoint whose size along each axis grows with the
// percentage by the bar change rate; the reverse bar draws what lies outside it.
void CCProgressTimer::updateBar(void)
{
    if (!m_pSprite) return;
    float alpha = m_fPercentage / 100.0f;
    // A rate of 1 makes an axis follow the percentage and 0 keeps it at full size. The factor 0.5
    // gives half the extent, measured from the midpoint to either side.
    CCPoint alphaOffset = ccpMult(ccp(1.0f * (1.0f - m_tBarChangeRate.x) + alpha * m_tBarChangeRate.x,
                                      1.0f * (1.0f - m_tBarChangeRate.y) + alpha * m_tBarChangeRate.y), 0.5f);
    CCPoint min = ccpSub(m_tMidpoint, alphaOffset);
    CCPoint max = ccpAdd(m_tMidpoint, alphaOffset);

    // A rectangle that sticks out is shifted back in with its size kept. With midpoint x 0, rate x
    // 1 and 30%, the range -0.15 to 0.15 becomes 0 to 0.3, a bar filling from the left; with
    // midpoint x 1 it becomes 0.7 to 1.
    if (min.x < 0.f) { max.x += -min.x; min.x = 0.f; }
    if (max.x > 1.f) { min.x -= max.x - 1.f; max.x = 1.f; }
    if (min.y < 0.f) { max.y += -min.y; min.y = 0.f; }
    if (max.y > 1.f) { min.y -= max.y - 1.f; max.y = 1.f; }

    if (!m_bReverseDirection) {
        if (!m_pVertexData) {
            allocVertexData(4);
        }
        setVertexAt(0, ccp(min.x, max.y));
        setVertexAt(1, ccp(min.x, min.y));
        setVertexAt(2, ccp(max.x, max.y));
        setVertexAt(3, ccp(max.x, min.y));
    } else {
        // The outer corners never move, so they are set once, on allocation. Vertices 0 to 3 form
        // the left strip and 4 to 7 the right. With a centred midpoint, rate (1, 0) and 50%, the
        // strips cover x from 0 to 0.25 and from 0.75 to 1.
        if (!m_pVertexData) {
            allocVertexData(8);
            setVertexAt(0, ccp(0, 1));
            setVertexAt(1, ccp(0, 0));
            setVertexAt(6, ccp(1, 1));
            setVertexAt(7, ccp(1, 0));
        }
        setVertexAt(2, ccp(min.x, max.y));
        setVertexAt(3, ccp(min.x, min.y));
        setVertexAt(4, ccp(max.x, max.y));
        setVertexAt(5, ccp(max.x, min.y));
    }
    updateColor();
}

// Unpacks a corner from the constant, x in the higher bit of each pair and y in the lower. In
// 0x4b, which is 01 00 10 11, index 0 reads the last pair, 11, for (1, 1). In reverse the pairs
// are read from the other end, so index 0 gives (0, 1) and the corners run counterclockwise.
CCPoint CCProgressTimer::boundaryTexCoord(char index)
{
    if (index < kProgressTextureCoordsCount) {
        if (m_bReverseDirection) {
            return ccp((kCCProgressTextureCoords >> (7 - (index << 1))) & 1,
                       (kCCProgressTextureCoords >> (7 - ((index << 1) + 1))) & 1);
        }
        return ccp((kCCProgressTextureCoords >> ((index << 1) + 1)) & 1,
                   (kCCProgressTextureCoords >> (index << 1)) & 1);
    }
    return CCPointZero;
}

void CCProgressTimer::draw(void)
{
    if (!m_pVertexData || !m_pSprite || m_nVertexDataCount < 3) return;
    // Colours follow the sprite (its colour or opacity may have changed since).
    updateColor();
    // The renderer takes vertices with three coordinates, so the flat ones are copied with z at 0.
    std::vector<ccV3F_C4B_T2F> verts((size_t)m_nVertexDataCount);
    for (int i = 0; i < m_nVertexDataCount; ++i) {
        verts[i].vertices.x = m_pVertexData[i].vertices.x;
        verts[i].vertices.y = m_pVertexData[i].vertices.y;
        verts[i].vertices.z = 0;
        verts[i].colors = m_pVertexData[i].colors;
        verts[i].texCoords = m_pVertexData[i].texCoords;
    }
    std::vector<unsigned short> indices;
    if (m_eType == kCCProgressTimerTypeRadial) {
        // Turns the fan into separate triangles around vertex 0: 4 vertices give 0 1 2 and 0 2 3.
        for (int i = 1; i + 1 < m_nVertexDataCount; ++i) {
            indices.push_back(0);
            indices.push_back((unsigned short)i);
            indices.push_back((unsigned short)(i + 1));
        }
    } else {
        // One strip of four (two strips when reversed).
        for (int base = 0; base + 3 < m_nVertexDataCount; base += 4) {
            // Vertices run top-left, bottom-left, top-right, bottom-right, so the strip splits
            // into 0 1 2 and 1 3 2, both with the same winding. Eight vertices give 12 indices,
            // with no triangle joining the two strips.
            const unsigned short s[6] = {(unsigned short)base, (unsigned short)(base + 1), (unsigned short)(base + 2),
                                         (unsigned short)(base + 1), (unsigned short)(base + 3), (unsigned short)(base + 2)};
            indices.insert(indices.end(), s, s + 6);
        }
    }
    if (indices.empty()) return;
    CCRenderer::sharedRenderer()->drawTriangles(m_pSprite->getTexture(), &verts[0], (unsigned int)verts.size(),
                                                &indices[0], (unsigned int)indices.size(), kCCRenderTriangles,
                                                m_pSprite->getBlendFunc());
}

NS_CC_END
