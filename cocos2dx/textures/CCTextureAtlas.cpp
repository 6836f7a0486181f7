/*
 * Keeps textured quads in one malloc'd array and passes ranges of it to the renderer together with
 * a retained texture. The first m_uTotalQuads slots are live and those up to m_uCapacity are
 * spare; inserting, removing and moving shift quads with memmove so that live ones stay
 * contiguous. An init method has to run before quads are stored, since the constructor allocates
 * no buffer. The draw calls all lead to drawQuadsWithBlend, which clears the dirty flag once it
 * has drawn.
 */
#include "textures/CCTextureAtlas.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "renderer/CCRenderer.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCTextureAtlas::CCTextureAtlas() : m_bDirty(false), m_uTotalQuads(0), m_uCapacity(0), m_pQuads(NULL), m_pTexture(NULL)
{
}

CCTextureAtlas::~CCTextureAtlas()
{
    free(m_pQuads);
    CC_SAFE_RELEASE(m_pTexture);
}

const char* CCTextureAtlas::description()
{
    static char buf[96];
    snprintf(buf, sizeof(buf), "<CCTextureAtlas | totalQuads = %u>", m_uTotalQuads);
    return buf;
}

CCTextureAtlas* CCTextureAtlas::create(const char* file, unsigned int capacity)
{
    CCTextureAtlas* a = new CCTextureAtlas();
    if (a->initWithFile(file, capacity)) { a->autorelease(); return a; }
    delete a;
    return NULL;
}

CCTextureAtlas* CCTextureAtlas::createWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    CCTextureAtlas* a = new CCTextureAtlas();
    if (a->initWithTexture(texture, capacity)) { a->autorelease(); return a; }
    delete a;
    return NULL;
}

bool CCTextureAtlas::initWithFile(const char* file, unsigned int capacity)
{
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(file);
    // A file that can't be loaded still yields an atlas, drawn with the placeholder texture.
    if (!tex) tex = CCTextureCache::placeholderTexture();
    return initWithTexture(tex, capacity);
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    setTexture(texture);
    m_uTotalQuads = 0;
    free(m_pQuads);
    m_pQuads = NULL;
    m_uCapacity = 0;
    // The capacity was just set to 0, so resizeCapacity can't take its equal-size shortcut and
    // zeroes the whole new buffer. A requested 0 becomes 1.
    resizeCapacity(capacity ? capacity : 1);
    m_bDirty = true;
    return true;
}

void CCTextureAtlas::setTexture(CCTexture2D* texture)
{
    // Retaining first keeps the texture alive when the current one is set again.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

bool CCTextureAtlas::resizeCapacity(unsigned int n)
{
    if (n == m_uCapacity) return true;
    // The result goes to a temporary because a failed realloc leaves the old block valid. For n =
    // 0 one quad stays allocated, as realloc to size 0 isn't portable.
    ccV3F_C4B_T2F_Quad* q = (ccV3F_C4B_T2F_Quad*)realloc(m_pQuads, (n ? n : 1) * sizeof(ccV3F_C4B_T2F_Quad));
    if (!q) return false;
    m_pQuads = q;
    if (n > m_uCapacity) std::memset(m_pQuads + m_uCapacity, 0, (n - m_uCapacity) * sizeof(ccV3F_C4B_T2F_Quad));
    m_uCapacity = n;
    if (m_uTotalQuads > n) m_uTotalQuads = n;
    m_bDirty = true;
    return true;
}

// May write past the live count but not past the capacity: with 2 live quads, index 5 raises the
// count to 6, and slots 2 to 4 become live with whatever they hold.
void CCTextureAtlas::updateQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    if (!quad || index >= m_uCapacity) return;
    if (index + 1 > m_uTotalQuads) m_uTotalQuads = index + 1;
    m_pQuads[index] = *quad;
    m_bDirty = true;
}

void CCTextureAtlas::insertQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    insertQuads(quad, index, 1);
}

// Index m_uTotalQuads appends. Inserting X at 1 into A B C moves B and C up one slot and gives A X
// B C. The source must not lie in this atlas's own buffer, which can move before the copy.
void CCTextureAtlas::insertQuads(ccV3F_C4B_T2F_Quad* quads, unsigned int index, unsigned int amount)
{
    if (!quads || amount == 0 || index > m_uTotalQuads) return;
    if (m_uTotalQuads + amount > m_uCapacity && !resizeCapacity(m_uTotalQuads + amount)) return;
    std::memmove(m_pQuads + index + amount, m_pQuads + index, (m_uTotalQuads - index) * sizeof(ccV3F_C4B_T2F_Quad));
    std::memcpy(m_pQuads + index, quads, amount * sizeof(ccV3F_C4B_T2F_Quad));
    m_uTotalQuads += amount;
    m_bDirty = true;
}

// newIndex is where the quad ends up: in A B C D, moving 0 to 2 shifts B and C down and gives B C
// A D.
void CCTextureAtlas::insertQuadFromIndex(unsigned int oldIndex, unsigned int newIndex)
{
    if (oldIndex >= m_uTotalQuads || newIndex >= m_uTotalQuads || oldIndex == newIndex) return;
    ccV3F_C4B_T2F_Quad q = m_pQuads[oldIndex];
    if (oldIndex < newIndex)
        std::memmove(m_pQuads + oldIndex, m_pQuads + oldIndex + 1, (newIndex - oldIndex) * sizeof(q));
    else
        std::memmove(m_pQuads + newIndex + 1, m_pQuads + newIndex, (oldIndex - newIndex) * sizeof(q));
    m_pQuads[newIndex] = q;
    m_bDirty = true;
}

void CCTextureAtlas::removeQuadAtIndex(unsigned int index)
{
    removeQuadsAtIndex(index, 1);
}

void CCTextureAtlas::removeQuadsAtIndex(unsigned int index, unsigned int amount)
{
    if (index >= m_uTotalQuads) return;
    // With 5 quads, removing 10 from index 3 is cut to 2, so 3 remain and nothing has to shift.
    if (index + amount > m_uTotalQuads) amount = m_uTotalQuads - index;
    std::memmove(m_pQuads + index, m_pQuads + index + amount,
                 (m_uTotalQuads - index - amount) * sizeof(ccV3F_C4B_T2F_Quad));
    m_uTotalQuads -= amount;
    m_bDirty = true;
}

void CCTextureAtlas::removeAllQuads()
{
    m_uTotalQuads = 0;
}

void CCTextureAtlas::increaseTotalQuadsWith(unsigned int amount)
{
    // Makes slots live without writing them, and stops at the capacity instead of growing the
    // buffer.
    m_uTotalQuads += amount;
    if (m_uTotalQuads > m_uCapacity) m_uTotalQuads = m_uCapacity;
}

// newIndex is the block's first slot in the result: in A B C D E, moving 2 quads from 3 to 1 saves
// D E, shifts B C up by 2 and gives A D E B C.
void CCTextureAtlas::moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex)
{
    if (oldIndex + amount > m_uTotalQuads || newIndex + amount > m_uTotalQuads || oldIndex == newIndex) return;
    std::vector<ccV3F_C4B_T2F_Quad> tmp(m_pQuads + oldIndex, m_pQuads + oldIndex + amount);
    if (newIndex < oldIndex)
        std::memmove(m_pQuads + newIndex + amount, m_pQuads + newIndex, (oldIndex - newIndex) * sizeof(tmp[0]));
    else
        std::memmove(m_pQuads + oldIndex, m_pQuads + oldIndex + amount, (newIndex - oldIndex) * sizeof(tmp[0]));
    std::memcpy(m_pQuads + newIndex, &tmp[0], amount * sizeof(tmp[0]));
    m_bDirty = true;
}

// Shifts the whole tail from index on; it may reach into spare slots, so the limit is the
// capacity, and the live count stays as it was.
void CCTextureAtlas::moveQuadsFromIndex(unsigned int index, unsigned int newIndex)
{
    if (index > m_uTotalQuads || newIndex + (m_uTotalQuads - index) > m_uCapacity) return;
    std::memmove(m_pQuads + newIndex, m_pQuads + index, (m_uTotalQuads - index) * sizeof(ccV3F_C4B_T2F_Quad));
}

void CCTextureAtlas::fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount)
{
    if (index + amount > m_uCapacity) return;
    std::memset(m_pQuads + index, 0, amount * sizeof(ccV3F_C4B_T2F_Quad));
}

void CCTextureAtlas::drawQuadsWithBlend(const ccBlendFunc& blend, unsigned int n, unsigned int start)
{
    if (start >= m_uTotalQuads || n == 0) return;
    if (start + n > m_uTotalQuads) n = m_uTotalQuads - start;
    CCRenderer::sharedRenderer()->drawQuads(m_pTexture, m_pQuads + start, n, blend);
    m_bDirty = false;
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int n, unsigned int start)
{
    drawQuadsWithBlend(CCRenderer::sharedRenderer()->getCurrentBlendFunc(), n, start);
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int n)
{
    drawNumberOfQuads(n, 0);
}

void CCTextureAtlas::drawQuads()
{
    drawNumberOfQuads(m_uTotalQuads, 0);
}

NS_CC_END
