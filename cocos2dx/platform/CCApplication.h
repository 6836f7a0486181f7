#ifndef __CC_APPLICATION_LINUX_H__
#define __CC_APPLICATION_LINUX_H__

#include <string>

#include "platform/CCApplicationProtocol.h"

NS_CC_BEGIN

/** The process's one application object. The game derives from it (its
 * application delegate); run() launches it and then runs the director's main
 * loop until the director ends. */
class CC_DLL CCApplication : public CCApplicationProtocol
{
public:
    CCApplication();
    virtual ~CCApplication();

    /** Seconds per frame of the main loop. */
    virtual void setAnimationInterval(double interval);
    double getAnimationInterval() const { return m_dAnimationInterval; }

    /** applicationDidFinishLaunching(), then frames until CCDirector::end(); returns the exit code. */
    int run();

    static CCApplication* sharedApplication();

    /** Makes rootResDir the file utilities' default resource root (see CCFileUtils). */
    void setResourceRootPath(const std::string& rootResDir);
    const std::string& getResourceRootPath() const { return m_resourceRootPath; }

    /** From the LANG environment variable (English when unknown). */
    virtual ccLanguageType getCurrentLanguage();
    virtual TargetPlatform getTargetPlatform();

protected:
    double m_dAnimationInterval;
    std::string m_resourceRootPath;
    static CCApplication* sm_pSharedApplication;
};

NS_CC_END

#endif // __CC_APPLICATION_LINUX_H__
