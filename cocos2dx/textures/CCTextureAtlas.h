/*
 * Declares a growable quad array bound to one texture, with editing by index and drawing by range.
 * The static creators return autoreleased objects, so a caller that keeps one must retain it.
 * Indices count quads, not vertices, and the edits work on the buffer in memory until a draw call
 * hands it to the renderer.
 */
#ifndef __CCTEXTURE_ATLAS_H__
#define __CCTEXTURE_ATLAS_H__

#include <string>
#include "cocoa/CCObject.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCTexture2D;

// Quads of one texture, drawn in one call in the current modelview transform.
class CC_DLL CCTextureAtlas : public CCObject
{
public:
    CCTextureAtlas();
    virtual ~CCTextureAtlas();

    const char* description();

    static CCTextureAtlas* create(const char* file, unsigned int capacity);
    bool initWithFile(const char* file, unsigned int capacity);
    static CCTextureAtlas* createWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    void updateQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    void insertQuad(ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    void insertQuads(ccV3F_C4B_T2F_Quad* quads, unsigned int index, unsigned int amount);
    void insertQuadFromIndex(unsigned int fromIndex, unsigned int newIndex);
    void removeQuadAtIndex(unsigned int index);
    void removeQuadsAtIndex(unsigned int index, unsigned int amount);
    void removeAllQuads();
    bool resizeCapacity(unsigned int n);
    void increaseTotalQuadsWith(unsigned int amount);
    void moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex);
    void moveQuadsFromIndex(unsigned int index, unsigned int newIndex);
    void fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount);

    void drawNumberOfQuads(unsigned int n);
    void drawNumberOfQuads(unsigned int n, unsigned int start);
    void drawQuads();
    // Draws with an explicit blend function (the default is the current one).
    void drawQuadsWithBlend(const ccBlendFunc& blend, unsigned int n, unsigned int start);

    inline bool isDirty(void) { return m_bDirty; }
    inline void setDirty(bool bDirty) { m_bDirty = bDirty; }

    unsigned int getTotalQuads() { return m_uTotalQuads; }
    unsigned int getCapacity() { return m_uCapacity; }
    CCTexture2D* getTexture() { return m_pTexture; }
    void setTexture(CCTexture2D* texture);
    // The pointer goes stale when resizeCapacity or a growing insert reallocates the buffer, so
    // fetch it again after those.
    ccV3F_C4B_T2F_Quad* getQuads() { return m_pQuads; }
    // The buffer is later given to realloc and free, so it must come from malloc and have room for
    // m_uCapacity quads.
    void setQuads(ccV3F_C4B_T2F_Quad* quads) { m_pQuads = quads; }

protected:
    bool m_bDirty;
    // Live quads, kept at or below m_uCapacity by the editing methods.
    unsigned int m_uTotalQuads;
    unsigned int m_uCapacity;
    ccV3F_C4B_T2F_Quad* m_pQuads;
    // Retained by setTexture and released by the destructor; may be NULL.
    CCTexture2D* m_pTexture;
};

NS_CC_END

#endif // __CCTEXTURE_ATLAS_H__
