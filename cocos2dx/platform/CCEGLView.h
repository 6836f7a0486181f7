#ifndef __CC_EGLVIEW_LINUX_H__
#define __CC_EGLVIEW_LINUX_H__

#include "platform/CCEGLViewProtocol.h"

NS_CC_BEGIN

/** The desktop view. Headless: no window; it is "open" from creation until end(). */
class CC_DLL CCEGLView : public CCEGLViewProtocol
{
public:
    CCEGLView();
    virtual ~CCEGLView();

    /** True until end(). */
    virtual bool isOpenGLReady();
    /** Closes the view; the application's main loop stops. */
    virtual void end();
    virtual void swapBuffers();
    virtual void setFrameSize(float width, float height);
    virtual void setIMEKeyboardState(bool bOpen);

    static CCEGLView* sharedOpenGLView();

protected:
    bool m_bOpen;
};

NS_CC_END

#endif // __CC_EGLVIEW_LINUX_H__
