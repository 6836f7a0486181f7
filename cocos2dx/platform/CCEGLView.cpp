/*
 * Keeps one lazily created shared view whose open flag starts true and is cleared by end();
 * swapping buffers and the keyboard request do nothing.
 */
#include "platform/CCEGLView.h"

NS_CC_BEGIN

static CCEGLView* s_pEglView = NULL;

CCEGLView::CCEGLView()
    : m_bOpen(true)
{
    setViewName("zrclient");
}

CCEGLView::~CCEGLView()
{
    // Lets a later sharedOpenGLView() create a new view instead of returning the deleted one.
    if (s_pEglView == this) s_pEglView = NULL;
}

CCEGLView* CCEGLView::sharedOpenGLView()
{
    if (s_pEglView == NULL) s_pEglView = new CCEGLView();
    return s_pEglView;
}

bool CCEGLView::isOpenGLReady()
{
    return m_bOpen;
}

void CCEGLView::end()
{
    m_bOpen = false;
}

void CCEGLView::swapBuffers()
{
}

void CCEGLView::setFrameSize(float width, float height)
{
    CCEGLViewProtocol::setFrameSize(width, height);
}

void CCEGLView::setIMEKeyboardState(bool bOpen)
{
    CC_UNUSED_PARAM(bOpen);
}

NS_CC_END
