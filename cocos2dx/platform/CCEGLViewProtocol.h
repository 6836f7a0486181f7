#ifndef __CCEGLVIEWPROTOCOL_H__
#define __CCEGLVIEWPROTOCOL_H__

#include "CCPlatformMacros.h"
#include "cocoa/CCGeometry.h"

enum ResolutionPolicy
{
    /** The whole design area is visible, stretched to the frame (aspect not kept). */
    kResolutionExactFit,
    /** The frame is filled keeping the aspect; part of the design area may be cut off. */
    kResolutionNoBorder,
    /** The whole design area is visible keeping the aspect; black borders may appear. */
    kResolutionShowAll,
    /** The design height is kept; the width follows the frame's aspect. */
    kResolutionFixedHeight,
    /** The design width is kept; the height follows the frame's aspect. */
    kResolutionFixedWidth,

    kResolutionUnKnown,
};

NS_CC_BEGIN

#define CC_MAX_TOUCHES 5

class EGLTouchDelegate;
class CCSet;
class CCTouch;

/** The frame (window) and how the design resolution maps onto it.
 *
 * Frame size: pixels of the window. Design resolution: points the game lays
 * out in (the director's window size). Scissor and viewport requests are
 * recorded in frame pixels for the renderer (and for tests). Touch input in
 * frame pixels (origin top-left) is converted to design points and fed to the
 * touch delegate (the director's touch dispatcher). */
class CC_DLL CCEGLViewProtocol
{
public:
    CCEGLViewProtocol();
    virtual ~CCEGLViewProtocol();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool bOpen) = 0;

    virtual const CCSize& getFrameSize() const;
    /** Also resets the design resolution to the frame size. */
    virtual void setFrameSize(float width, float height);

    virtual CCSize getVisibleSize() const;
    virtual CCPoint getVisibleOrigin() const;

    /** Sets the design size and policy, and the director's window size. */
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    virtual const CCSize& getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }

    virtual void setTouchDelegate(EGLTouchDelegate* pDelegate);

    /** Arguments in design points; recorded in frame pixels. */
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    /** Headless stand-in for the GL scissor test switch. */
    virtual void setScissorEnabled(bool enabled);
    virtual bool isScissorEnabled();
    /** The scissor box in design points. */
    virtual CCRect getScissorRect();
    /** The last viewport / scissor box requested, in frame pixels. */
    const CCRect& getViewPortInPixels() const { return m_obViewPortInPixels; }
    const CCRect& getScissorInPixels() const { return m_obScissorInPixels; }

    virtual void setViewName(const char* pszViewName);
    const char* getViewName();

    /** Touches in frame pixels, origin top-left; ids are the platform's. */
    virtual void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

    /** Where the design area lies in the frame, in pixels. */
    const CCRect& getViewPortRect() const;
    float getScaleX() const;
    float getScaleY() const;

private:
    void getSetOfTouchesEndOrCancel(CCSet& set, int num, int ids[], float xs[], float ys[]);
    int getUnusedIndex();
    int slotOfTouch(int platformId) const;
    void releaseTouchSlot(int index);

protected:
    EGLTouchDelegate* m_pDelegate;

    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
    CCRect m_obViewPortRect;
    char m_szViewName[50];

    float m_fScaleX;
    float m_fScaleY;
    ResolutionPolicy m_eResolutionPolicy;

    CCRect m_obViewPortInPixels;
    CCRect m_obScissorInPixels;
    bool m_bScissorEnabled;

    // touches in progress: each slot holds one CCTouch (retained) and the platform's id for it
    CCTouch* m_pTouches[CC_MAX_TOUCHES];
    int m_touchIds[CC_MAX_TOUCHES];
};

NS_CC_END

#endif // __CCEGLVIEWPROTOCOL_H__
