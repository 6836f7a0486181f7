/*
 * Defines the plain value types that drawing and text code pass around: colours, 2D and 3D
 * vertices, texture coordinates, blend factors and font settings. Small structs nest into larger
 * ones, so a position, a colour and a texture coordinate make a vertex, and four vertices make a
 * quad. The inline makers fill a struct in declaration order, which means that reordering its
 * fields would silently change what they produce. The font structs near the end differ in having
 * constructors that set defaults. Constants and functions are static, so each source file that
 * includes the header gets its own copy and the linker sees no duplicates.
 */
#ifndef __CCTYPES_H__
#define __CCTYPES_H__

#include <string>
#include "platform/CCGLTypes.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

typedef struct _ccColor3B
{
    GLubyte r;
    GLubyte g;
    GLubyte b;
} ccColor3B;

static inline ccColor3B ccc3(const GLubyte r, const GLubyte g, const GLubyte b)
{
    ccColor3B c = {r, g, b};
    return c;
}

/* These constants have constant initialisers, so they are set before any constructor of a global
   object runs and can be used as defaults there. */
static const ccColor3B ccWHITE = {255, 255, 255};
static const ccColor3B ccYELLOW = {255, 255, 0};
static const ccColor3B ccBLUE = {0, 0, 255};
static const ccColor3B ccGREEN = {0, 255, 0};
static const ccColor3B ccRED = {255, 0, 0};
static const ccColor3B ccMAGENTA = {255, 0, 255};
static const ccColor3B ccBLACK = {0, 0, 0};
static const ccColor3B ccORANGE = {255, 127, 0};
static const ccColor3B ccGRAY = {166, 166, 166};

typedef struct _ccColor4B
{
    GLubyte r;
    GLubyte g;
    GLubyte b;
    GLubyte a;
} ccColor4B;

static inline ccColor4B ccc4(const GLubyte r, const GLubyte g, const GLubyte b, const GLubyte o)
{
    ccColor4B c = {r, g, b, o};
    return c;
}

typedef struct _ccColor4F
{
    GLfloat r;
    GLfloat g;
    GLfloat b;
    GLfloat a;
} ccColor4F;

static inline ccColor4F ccc4f(const GLfloat r, const GLfloat g, const GLfloat b, const GLfloat a)
{
    ccColor4F c4 = {r, g, b, a};
    return c4;
}

/* Bytes 0..255 map to 0..1 and the result is opaque, as the source has no alpha: ccORANGE (255,
   127, 0) becomes about (1, 0.498, 0, 1). */
static inline ccColor4F ccc4FFromccc3B(ccColor3B c)
{
    ccColor4F c4 = {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
    return c4;
}

static inline ccColor4F ccc4FFromccc4B(ccColor4B c)
{
    ccColor4F c4 = {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    return c4;
}

/* Channels must lie in 0..1, because converting a float that does not fit a GLubyte is undefined.
   The cast truncates rather than rounds: 0.5 * 255 = 127.5 gives 127. */
static inline ccColor4B ccc4BFromccc4F(ccColor4F c)
{
    ccColor4B ret = {(GLubyte)(c.r * 255), (GLubyte)(c.g * 255), (GLubyte)(c.b * 255), (GLubyte)(c.a * 255)};
    return ret;
}

/* Compares exactly, with no tolerance, so colours reached by different arithmetic may differ in
   the last bit and count as unequal. A NaN channel makes the result false, even against itself. */
static inline bool ccc4FEqual(ccColor4F a, ccColor4F b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

typedef struct _ccVertex2F
{
    GLfloat x;
    GLfloat y;
} ccVertex2F;

static inline ccVertex2F vertex2(const float x, const float y)
{
    ccVertex2F c = {x, y};
    return c;
}

typedef struct _ccVertex3F
{
    GLfloat x;
    GLfloat y;
    GLfloat z;
} ccVertex3F;

static inline ccVertex3F vertex3(const float x, const float y, const float z)
{
    ccVertex3F c = {x, y, z};
    return c;
}

typedef struct _ccTex2F
{
    GLfloat u;
    GLfloat v;
} ccTex2F;

static inline ccTex2F tex2(const float u, const float v)
{
    ccTex2F t = {u, v};
    return t;
}

typedef struct _ccPointSprite
{
    ccVertex2F pos;
    ccColor4B color;
    GLfloat size;
} ccPointSprite;

/* Corner order is not the same in all the quad structs: this one starts at the top left, ccQuad3
   at the bottom left. Set corners by name, since a positional initialiser copied from one to the
   other would flip the shape. */
typedef struct _ccQuad2
{
    ccVertex2F tl;
    ccVertex2F tr;
    ccVertex2F bl;
    ccVertex2F br;
} ccQuad2;

typedef struct _ccQuad3
{
    ccVertex3F bl;
    ccVertex3F br;
    ccVertex3F tl;
    ccVertex3F tr;
} ccQuad3;

/* With 4-byte floats a vertex takes 20 bytes: position at offset 0, colour at 8, texture
   coordinate at 12. Code that hands such arrays to OpenGL depends on this layout, so take offsets
   from the struct and not from fixed numbers. */
typedef struct _ccV2F_C4B_T2F
{
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
} ccV2F_C4B_T2F;

typedef struct _ccV2F_C4F_T2F
{
    ccVertex2F vertices;
    ccColor4F colors;
    ccTex2F texCoords;
} ccV2F_C4F_T2F;

/* The extra z moves the colour to offset 12 and the texture coordinate to 16, for 24 bytes in all. */
typedef struct _ccV3F_C4B_T2F
{
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
} ccV3F_C4B_T2F;

typedef struct _ccV2F_C4B_T2F_Triangle
{
    ccV2F_C4B_T2F a;
    ccV2F_C4B_T2F b;
    ccV2F_C4B_T2F c;
} ccV2F_C4B_T2F_Triangle;

typedef struct _ccV2F_C4B_T2F_Quad
{
    ccV2F_C4B_T2F bl;
    ccV2F_C4B_T2F br;
    ccV2F_C4B_T2F tl;
    ccV2F_C4B_T2F tr;
} ccV2F_C4B_T2F_Quad;

/* Stored as tl, bl, tr, br, column by column, unlike the two V2F quads, which run bl, br, tl, tr.
   Indices into an array of these quads must follow this order: 0 is top left and 3 is bottom
   right. */
typedef struct _ccV3F_C4B_T2F_Quad
{
    ccV3F_C4B_T2F tl;
    ccV3F_C4B_T2F bl;
    ccV3F_C4B_T2F tr;
    ccV3F_C4B_T2F br;
} ccV3F_C4B_T2F_Quad;

typedef struct _ccV2F_C4F_T2F_Quad
{
    ccV2F_C4F_T2F bl;
    ccV2F_C4F_T2F br;
    ccV2F_C4F_T2F tl;
    ccV2F_C4F_T2F tr;
} ccV2F_C4F_T2F_Quad;

typedef struct _ccBlendFunc
{
    GLenum src;
    GLenum dst;
} ccBlendFunc;

/* Source times one plus destination times zero: the drawn pixel replaces what was there, whatever
   its alpha. */
static const ccBlendFunc kCCBlendFuncDisable = {GL_ONE, GL_ZERO};

typedef enum
{
    kCCVerticalTextAlignmentTop,
    kCCVerticalTextAlignmentCenter,
    kCCVerticalTextAlignmentBottom,
} CCVerticalTextAlignment;

typedef enum
{
    kCCTextAlignmentLeft,
    kCCTextAlignmentCenter,
    kCCTextAlignmentRight,
} CCTextAlignment;

typedef struct _ccT2F_Quad
{
    ccTex2F bl;
    ccTex2F br;
    ccTex2F tl;
    ccTex2F tr;
} ccT2F_Quad;

typedef struct
{
    ccT2F_Quad texCoords;
    float delay;
    CCSize size;
} ccAnimationFrameData;

/* Starts disabled with zero blur and opacity; the offset is left to CCSize's own default
   constructor. */
typedef struct _ccFontShadow
{
    _ccFontShadow() : m_shadowEnabled(false), m_shadowBlur(0), m_shadowOpacity(0) {}
    bool m_shadowEnabled;
    CCSize m_shadowOffset;
    float m_shadowBlur;
    float m_shadowOpacity;
} ccFontShadow;

typedef struct _ccFontStroke
{
    _ccFontStroke() : m_strokeEnabled(false), m_strokeSize(0)
    {
        /* ccColor3B has no constructor, so without this assignment the colour would be
           indeterminate. */
        m_strokeColor = ccBLACK;
    }
    bool m_strokeEnabled;
    ccColor3B m_strokeColor;
    float m_strokeSize;
} ccFontStroke;

/* Defaults to white text, centred horizontally and aligned to the top, with shadow and stroke
   disabled by their own constructors. The font size starts at 0 and the name empty, so a caller
   has to set both to describe a real font. */
typedef struct _ccFontDefinition
{
    _ccFontDefinition()
        : m_fontSize(0), m_alignment(kCCTextAlignmentCenter), m_vertAlignment(kCCVerticalTextAlignmentTop),
          m_dimensions(CCSizeMake(0, 0))
    {
        m_fontFillColor = ccWHITE;
    }
    std::string m_fontName;
    int m_fontSize;
    CCTextAlignment m_alignment;
    CCVerticalTextAlignment m_vertAlignment;
    CCSize m_dimensions;
    ccColor3B m_fontFillColor;
    ccFontShadow m_shadow;
    ccFontStroke m_stroke;
} ccFontDefinition;

NS_CC_END

#endif
