/*
 * Declares a node that shows one texture region as nine separate sprites, so that a panel can be
 * resized without distorting its corners. The static creators and the init overloads accept a
 * file, a sprite frame or a frame name, with or without cap insets; initWithTexture takes a
 * texture directly. State is held in three groups: the source region, the part sprites under one
 * image node, and the sizes and insets. The size and inset getters only read stored values, while
 * the setters are virtual and defined elsewhere.
 */
#ifndef __CCScale9Sprite_H__
#define __CCScale9Sprite_H__

#include "base_nodes/CCNode.h"
#include "ExtensionMacros.h"

NS_CC_BEGIN
class CCSprite;
class CCSpriteFrame;
class CCTexture2D;
NS_CC_END

NS_CC_EXT_BEGIN

/**
 * An image cut into nine parts by its cap insets: the corners keep their size, the edges
 * stretch along one axis and the centre along both when the content size changes.
 */
class CCScale9Sprite : public CCNodeRGBA
{
public:
    CCScale9Sprite();
    virtual ~CCScale9Sprite();

    static CCScale9Sprite* create();
    /* With a file name and a single rectangle, the argument order decides the meaning:
       create(file, r) takes r as the region of the image to use, while create(r, file) takes it as
       the cap insets. Both are plain CCRect values, so the compiler can't warn when the wrong one
       is passed. */
    static CCScale9Sprite* create(const char* file, CCRect rect, CCRect capInsets);
    static CCScale9Sprite* create(CCRect capInsets, const char* file);
    static CCScale9Sprite* create(const char* file, CCRect rect);
    static CCScale9Sprite* create(const char* file);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName);

    virtual bool init();
    virtual bool initWithFile(const char* file, CCRect rect, CCRect capInsets);
    virtual bool initWithFile(const char* file, CCRect rect);
    virtual bool initWithFile(CCRect capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    /** `rect` is the image's rectangle in the texture; a rotated one is stored turned 90 degrees. */
    virtual bool initWithTexture(CCTexture2D* texture, CCRect rect, bool rotated, CCRect capInsets);

    CCScale9Sprite* resizableSpriteWithCapInsets(CCRect capInsets);

    virtual void setContentSize(const CCSize& size);
    virtual void visit();

    virtual CCSize getOriginalSize() const { return m_originalSize; }
    virtual CCSize getPreferredSize() { return m_preferredSize; }
    virtual void setPreferredSize(CCSize value);
    virtual CCRect getCapInsets() { return m_capInsets; }
    virtual void setCapInsets(CCRect value);
    /* The four insets are stored apart from m_capInsets, and each getter reads just its own field,
       so writing one form does not by itself alter the other. */
    virtual float getInsetLeft() { return m_insetLeft; }
    virtual void setInsetLeft(float value);
    virtual float getInsetTop() { return m_insetTop; }
    virtual void setInsetTop(float value);
    virtual float getInsetRight() { return m_insetRight; }
    virtual void setInsetRight(float value);
    virtual float getInsetBottom() { return m_insetBottom; }
    virtual void setInsetBottom(float value);

    virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);

    /* These override the colour and opacity virtuals of the base class. Their signatures must
       match it exactly: a changed parameter type would hide the base method, and calls through a
       base pointer would miss this class. */
    virtual void setOpacityModifyRGB(bool bValue);
    virtual bool isOpacityModifyRGB(void);
    virtual void setOpacity(GLubyte opacity);
    virtual void setColor(const ccColor3B& color);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);

    /** The part sprites, for tests: 0 bottom-left .. 8 top-right, row by row from the bottom. */
    CCSprite* getPart(int index) const;

protected:
    bool updateWithTexture(CCTexture2D* texture, CCRect rect, bool rotated, CCRect capInsets);

    void updateCapInset();
    void updatePositions();
    void applyColorAndOpacity();
    void clearParts();

    bool m_bSpritesGenerated;
    CCRect m_spriteRect;
    bool m_bSpriteFrameRotated;
    CCRect m_capInsetsInternal;
    bool m_positionsAreDirty;
    bool m_bIsOpacityModifyRGB;

    CCNode* m_pScale9Image;
    CCTexture2D* m_pTexture;
    /* Indexed as in getPart: row is index / 3 from the bottom, column is index % 3 from the left.
       Index 4 is the centre and 5 the middle of the right edge. */
    CCSprite* m_parts[9];

    CCSize m_originalSize;
    CCSize m_preferredSize;
    CCRect m_capInsets;
    float m_insetLeft;
    float m_insetTop;
    float m_insetRight;
    float m_insetBottom;
};

NS_CC_EXT_END

#endif
