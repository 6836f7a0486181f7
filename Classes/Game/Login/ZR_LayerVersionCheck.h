#ifndef __ZR_LAYERVERSIONCHECK_H__
#define __ZR_LAYERVERSIONCHECK_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenuItemImage;
class VersionManager;
}

// The resource update screen before the first login: runs one check with a
// VersionManager, shows its progress, asks before downloading off Wi-Fi,
// offers a new check after a failure or a postponed download, and gives way
// to the first login screen once the check is complete.
class ZR_LayerVersionCheck : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    ZR_LayerVersionCheck();
    virtual ~ZR_LayerVersionCheck();

    static ZR_LayerVersionCheck* create();
    virtual bool init();

    // Starts a new check with a new manager.
    virtual void onResetWnd();
    // The per-frame poll of the manager.
    void updateStatus(float delta);

    void onInitClicked(cocos2d::CCObject* sender);
    // "继续更新": the download starts.
    void onCommit(cocos2d::CCObject* sender = nullptr);
    // "稍后更新": the download waits for a new check.
    void onCancel(cocos2d::CCObject* sender = nullptr);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::VersionManager* getManager() const { return m_pManager; }
    cocos2d::CCLabelTTF* getDescription() const { return description; }
    cocos2d::CCLabelTTF* getPercent() const { return percent; }
    cocos2d::CCMenuItemImage* getInitButton() const { return m_pInitButton; }
    bool isDownloading() const { return m_bDownloading; }

    // "%.1f%%" of done / total; 0% when total is 0.
    static std::string percentText(double done, double total);
    // Bytes in megabytes (1,048,576 bytes), single precision.
    static float megabytes(unsigned long long bytes);

private:
    void setText(cocos2d::CCLabelTTF* label, const std::string& text);
    void setRetryEnabled(bool enabled);

    cocos2d::VersionManager* m_pManager;
    cocos2d::CCLabelTTF* description;
    cocos2d::CCLabelTTF* percent;
    bool m_bDownloading;
    bool m_bAsked;
    cocos2d::CCMenuItemImage* m_pInitButton;
};

#endif
