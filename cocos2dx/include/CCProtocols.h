/*
 * Declares abstract interfaces that let code work with an object's colour, blending, texture or
 * text without knowing its class. They hold no data, and their virtual destructors allow deletion
 * through an interface pointer. CCTextureProtocol extends CCBlendProtocol, so a textured class
 * must implement blending as well.
 */
#ifndef __CCPROTOCOLS_H__
#define __CCPROTOCOLS_H__

#include "ccTypes.h"

NS_CC_BEGIN

class CCTexture2D;

/** Colour and opacity of a node, with the cascade to its children. */
class CC_DLL CCRGBAProtocol
{
public:
    virtual ~CCRGBAProtocol() {}
    virtual void setColor(const ccColor3B& color) = 0;
    /* Returns a reference, so an implementation must keep the colour in a member; a local would be
       gone on return. */
    virtual const ccColor3B& getColor(void) = 0;
    /* The colour after the parent's has been applied, kept apart from getColor() so that the
       node's own colour survives the cascade. */
    virtual const ccColor3B& getDisplayedColor(void) = 0;
    virtual GLubyte getDisplayedOpacity(void) = 0;
    virtual GLubyte getOpacity(void) = 0;
    virtual void setOpacity(GLubyte opacity) = 0;
    virtual void setOpacityModifyRGB(bool bValue) = 0;
    virtual bool isOpacityModifyRGB(void) = 0;
    virtual bool isCascadeColorEnabled(void) = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    virtual void updateDisplayedColor(const ccColor3B& color) = 0;
    virtual bool isCascadeOpacityEnabled(void) = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    virtual void updateDisplayedOpacity(GLubyte opacity) = 0;
};

class CC_DLL CCBlendProtocol
{
public:
    virtual ~CCBlendProtocol() {}
    virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
    virtual ccBlendFunc getBlendFunc(void) = 0;
};

class CC_DLL CCTextureProtocol : public CCBlendProtocol
{
public:
    virtual CCTexture2D* getTexture(void) = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;
};

class CC_DLL CCLabelProtocol
{
public:
    virtual ~CCLabelProtocol() {}
    virtual void setString(const char* label) = 0;
    virtual const char* getString(void) = 0;
};

class CC_DLL CCDirectorDelegate
{
public:
    virtual ~CCDirectorDelegate() {}
    /* Called when the director uses its custom projection, leaving the delegate to set the
       matrices. */
    virtual void updateProjection(void) = 0;
};

NS_CC_END

#endif
