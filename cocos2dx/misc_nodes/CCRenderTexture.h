#ifndef __CCRENDER_TEXTURE_H__
#define __CCRENDER_TEXTURE_H__

#include "base_nodes/CCNode.h"
#include "textures/CCTexture2D.h"
#include "platform/CCImage.h"

NS_CC_BEGIN

class CCSprite;

typedef enum eImageFormat
{
    kCCImageFormatJPEG = 0,
    kCCImageFormatPNG = 1,
} tCCImageFormat;

// An off-screen target: between begin() and end() drawing goes into its
// texture, one texel per pixel of a point (times the content scale factor).
class CC_DLL CCRenderTexture : public CCNode
{
public:
    CCRenderTexture();
    virtual ~CCRenderTexture();

    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat eFormat);
    static CCRenderTexture* create(int w, int h);
    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat eFormat, GLuint uDepthStencilFormat);

    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat);
    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat, GLuint uDepthStencilFormat);

    virtual void visit();
    virtual void draw();

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    inline void endToLua() { end(); }
    void end();
    void clear(float r, float g, float b, float a);
    void clearDepth(float depthValue);
    void clearStencil(int stencilValue);

    // A new image of the contents (rows top-down); the caller releases it. It
    // holds the buffer's values as they are and is not flagged premultiplied.
    CCImage* newCCImage(bool flipImage = true);
    // Saved in the writable folder (CCFileUtils::getWritablePath), with the
    // buffer's values as they are: colour is not divided by alpha. The first
    // keeps alpha in a PNG; the second writes RGB only, PNG or JPEG.
    bool saveToFile(const char* szFilePath);
    bool saveToFile(const char* name, tCCImageFormat format);

    CCSprite* getSprite() { return m_pSprite; }
    void setSprite(CCSprite* sprite);

    unsigned int getClearFlags() const { return m_uClearFlags; }
    void setClearFlags(unsigned int uClearFlags) { m_uClearFlags = uClearFlags; }
    const ccColor4F& getClearColor() const { return m_sClearColor; }
    void setClearColor(const ccColor4F& clearColor) { m_sClearColor = clearColor; }
    float getClearDepth() const { return m_fClearDepth; }
    void setClearDepth(float fClearDepth) { m_fClearDepth = fClearDepth; }
    int getClearStencil() const { return m_nClearStencil; }
    void setClearStencil(int fClearStencil) { m_nClearStencil = fClearStencil; }
    bool isAutoDraw() const { return m_bAutoDraw; }
    void setAutoDraw(bool bAutoDraw) { m_bAutoDraw = bAutoDraw; }

protected:
    CCTexture2D* m_pTexture;
    CCSprite* m_pSprite;
    CCTexture2DPixelFormat m_ePixelFormat;
    unsigned int m_uClearFlags;
    ccColor4F m_sClearColor;
    float m_fClearDepth;
    int m_nClearStencil;
    bool m_bAutoDraw;
    bool m_bActive;
};

NS_CC_END

#endif // __CCRENDER_TEXTURE_H__
