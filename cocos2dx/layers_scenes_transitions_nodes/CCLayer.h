#ifndef __CCLAYER_H__
#define __CCLAYER_H__

#include <cstdarg>

#include "base_nodes/CCNode.h"
#include "touch_dispatcher/CCTouchDelegateProtocol.h"
#include "platform/CCAccelerometerDelegate.h"
#include "keypad_dispatcher/CCKeypadDelegate.h"

NS_CC_BEGIN

typedef enum {
    kCCTouchesAllAtOnce,
    kCCTouchesOneByOne,
} ccTouchesMode;

/** A full-window node that can receive touches, accelerometer and keypad events.
 *
 * Touch is off by default; mode all-at-once (a standard delegate at priority
 * 0), or one-by-one (a targeted, swallowing delegate at getTouchPriority()).
 * A running layer registers at once when touch is enabled; otherwise it
 * registers in onEnter (before its children) and unregisters in onExit. */
class CC_DLL CCLayer : public CCNode, public CCTouchDelegate, public CCAccelerometerDelegate, public CCKeypadDelegate
{
public:
    CCLayer();
    virtual ~CCLayer();
    virtual bool init();
    static CCLayer* create(void);

    virtual void onEnter();
    virtual void onExit();
    virtual void onEnterTransitionDidFinish();

    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent);

    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent);
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent);
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent);
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent);

    virtual void didAccelerate(CCAcceleration* pAccelerationValue);

    /** Registers with the director's touch dispatcher according to the touch mode. */
    virtual void registerWithTouchDispatcher(void);

    virtual bool isTouchEnabled();
    virtual void setTouchEnabled(bool value);
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode();
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();

    virtual bool isAccelerometerEnabled();
    virtual void setAccelerometerEnabled(bool value);
    virtual void setAccelerometerInterval(double interval);

    virtual bool isKeypadEnabled();
    virtual void setKeypadEnabled(bool value);
    virtual void keyBackClicked(void);
    virtual void keyMenuClicked(void);

protected:
    bool m_bTouchEnabled;
    bool m_bAccelerometerEnabled;
    bool m_bKeypadEnabled;

private:
    int m_nTouchPriority;
    ccTouchesMode m_eTouchMode;
};

/** A layer with colour and opacity (cascading like CCNodeRGBA). */
class CC_DLL CCLayerRGBA : public CCLayer, public CCRGBAProtocol
{
public:
    CREATE_FUNC(CCLayerRGBA);

    CCLayerRGBA();
    virtual ~CCLayerRGBA();
    virtual bool init();

    virtual GLubyte getOpacity();
    virtual GLubyte getDisplayedOpacity();
    virtual void setOpacity(GLubyte opacity);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);

    virtual const ccColor3B& getColor();
    virtual const ccColor3B& getDisplayedColor();
    virtual void setColor(const ccColor3B& color);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual bool isCascadeColorEnabled();
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled);

    virtual void setOpacityModifyRGB(bool bValue) { CC_UNUSED_PARAM(bValue); }
    virtual bool isOpacityModifyRGB() { return false; }

protected:
    GLubyte _displayedOpacity, _realOpacity;
    ccColor3B _displayedColor, _realColor;
    bool _cascadeOpacityEnabled, _cascadeColorEnabled;
};

/** A layer filled with one colour. Keeps the quad's vertices and colours
 * (m_pSquareVertices, m_pSquareColors; order: bottom-left, bottom-right,
 * top-left, top-right) up to date for the renderer's draw(). */
class CC_DLL CCLayerColor : public CCLayerRGBA, public CCBlendProtocol
{
protected:
    ccVertex2F m_pSquareVertices[4];
    ccColor4F m_pSquareColors[4];

public:
    CCLayerColor();
    virtual ~CCLayerColor();

    virtual void draw();
    virtual void setContentSize(const CCSize& var);

    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color, GLfloat width, GLfloat height);
    static CCLayerColor* create(const ccColor4B& color);

    virtual bool init();
    virtual bool initWithColor(const ccColor4B& color, GLfloat width, GLfloat height);
    virtual bool initWithColor(const ccColor4B& color);

    void changeWidth(GLfloat w);
    void changeHeight(GLfloat h);
    void changeWidthAndHeight(GLfloat w, GLfloat h);

    virtual ccBlendFunc getBlendFunc(void);
    virtual void setBlendFunc(ccBlendFunc var);

    virtual void setOpacityModifyRGB(bool bValue) { CC_UNUSED_PARAM(bValue); }
    virtual bool isOpacityModifyRGB(void) { return false; }
    virtual void setColor(const ccColor3B& color);
    virtual void setOpacity(GLubyte opacity);

    /** The quad as the renderer needs it. */
    const ccVertex2F* getSquareVertices() const { return m_pSquareVertices; }
    const ccColor4F* getSquareColors() const { return m_pSquareColors; }

protected:
    virtual void updateColor();

    ccBlendFunc m_tBlendFunc;
};

/** A layer with a linear gradient from the start colour to the end colour
 * along a vector (default (0, -1), top to bottom). */
class CC_DLL CCLayerGradient : public CCLayerColor
{
public:
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end);
    static CCLayerGradient* create(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);
    static CCLayerGradient* create();

    virtual bool init();
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end);
    virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v);

    virtual const ccColor3B& getStartColor();
    virtual void setStartColor(const ccColor3B& var);
    virtual const ccColor3B& getEndColor();
    virtual void setEndColor(const ccColor3B& var);
    virtual GLubyte getStartOpacity();
    virtual void setStartOpacity(GLubyte var);
    virtual GLubyte getEndOpacity();
    virtual void setEndOpacity(GLubyte var);
    virtual const CCPoint& getVector();
    virtual void setVector(const CCPoint& var);

    virtual void setCompressedInterpolation(bool bCompressedInterpolation);
    virtual bool isCompressedInterpolation();

protected:
    virtual void updateColor();

    ccColor3B m_startColor;
    ccColor3B m_endColor;
    GLubyte m_cStartOpacity;
    GLubyte m_cEndOpacity;
    CCPoint m_AlongVector;
    bool m_bCompressedInterpolation;
};

/** Holds several layers and shows one of them at a time. */
class CC_DLL CCLayerMultiplex : public CCLayer
{
protected:
    unsigned int m_nEnabledLayer;
    CCArray* m_pLayers;

public:
    CCLayerMultiplex();
    virtual ~CCLayerMultiplex();

    static CCLayerMultiplex* create();
    static CCLayerMultiplex* createWithArray(CCArray* arrayOfLayers);
    /** A NULL-terminated list of layers. */
    static CCLayerMultiplex* create(CCLayer* layer, ...);
    static CCLayerMultiplex* createWithLayer(CCLayer* layer);

    void addLayer(CCLayer* layer);
    bool initWithLayers(CCLayer* layer, va_list params);
    bool initWithArray(CCArray* arrayOfLayers);

    /** Shows layer n instead of the current one (which is kept). */
    void switchTo(unsigned int n);
    /** Shows layer n and drops the current one from the multiplex. */
    void switchToAndReleaseMe(unsigned int n);
};

NS_CC_END

#endif // __CCLAYER_H__
