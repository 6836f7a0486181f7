#include "platform/CCApplication.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "CCDirector.h"
#include "platform/CCEGLView.h"
#include "platform/CCFileUtils.h"
#include "platform/CCRenderWindow.h"

NS_CC_BEGIN

CCApplication* CCApplication::sm_pSharedApplication = NULL;

CCApplication::CCApplication()
    : m_dAnimationInterval(1.0 / 60)
{
    CCAssert(sm_pSharedApplication == NULL, "only one application object");
    sm_pSharedApplication = this;
}

CCApplication::~CCApplication()
{
    if (sm_pSharedApplication == this) sm_pSharedApplication = NULL;
}

CCApplication* CCApplication::sharedApplication()
{
    return sm_pSharedApplication;
}

void CCApplication::setResourceRootPath(const std::string& rootResDir)
{
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    files->setDefaultResourceRootPath(rootResDir);
    m_resourceRootPath = files->getDefaultResourceRootPath();
}

void CCApplication::setAnimationInterval(double interval)
{
    m_dAnimationInterval = interval > 0 ? interval : 1.0 / 60;
}

int CCApplication::run()
{
    if (!applicationDidFinishLaunching()) return 0;

    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCDirector* director = CCDirector::sharedDirector();
    typedef std::chrono::steady_clock clock;
    clock::time_point next = clock::now();
    // CCDirector::end() ends the view at the next frame, which stops the loop
    while (view->isOpenGLReady()) {
        director->mainLoop();
        if (!view->isOpenGLReady()) break;

        // the next frame starts an animation interval after this one at the earliest
        next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(m_dAnimationInterval));
        clock::time_point now = clock::now();
        if (next < now) next = now;  // late: do not try to catch up

        // with nothing due, sleep until the next thing is: a callback, a window event, a wake
        const float due = ccRendererEventsHandled() ? 0 : director->getTimeToNextDue();
        if (due > 0) {
            // at most an hour (FLT_MAX: nothing due until an event or a wake); then asked again
            const double seconds = due < 3600 ? due : 3600;
            const clock::time_point wake = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
            if (wake > next) ccRendererWaitForEvents(std::chrono::duration<double>(wake - now).count());
            now = clock::now();
        }
        if (next > now) std::this_thread::sleep_until(next);
    }
    return 0;
}

ccLanguageType CCApplication::getCurrentLanguage()
{
    const char* env = std::getenv("LANG");
    if (env == NULL || *env == '\0') return kLanguageEnglish;

    std::string lang(env);
    std::string::size_type cut = lang.find_first_of("_.@");
    if (cut != std::string::npos) lang.erase(cut);

    static const struct {
        const char* code;
        ccLanguageType language;
    } kLanguages[] = {
        {"zh", kLanguageChinese},   {"en", kLanguageEnglish},    {"fr", kLanguageFrench},
        {"it", kLanguageItalian},   {"de", kLanguageGerman},     {"es", kLanguageSpanish},
        {"ru", kLanguageRussian},   {"ko", kLanguageKorean},     {"ja", kLanguageJapanese},
        {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic},
    };
    for (size_t i = 0; i < sizeof(kLanguages) / sizeof(kLanguages[0]); ++i) {
        if (lang == kLanguages[i].code) return kLanguages[i].language;
    }
    return kLanguageEnglish;
}

TargetPlatform CCApplication::getTargetPlatform()
{
    return kTargetLinux;
}

NS_CC_END
