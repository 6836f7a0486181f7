#ifndef __ZR_LAYERMAINCAMPAIGN_H__
#define __ZR_LAYERMAINCAMPAIGN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// The campaign container: the hub's content for main layer 2 (tag 102). Its frame
// ("ccbfiles/gui_main_adventure.ccbi") hosts one campaign feature window at a time,
// chosen by a campaign sub-layer type (12 to 22); the raid and divining features
// open on the server's answer to the container's request.
class ZR_LayerMainCampaign : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when init fails.
    static ZR_LayerMainCampaign* create(int type, bool first);

    // Opens the feature window of the stored type again.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The first-entry flag handed to the adventure window.
    virtual bool getIsFisrt() { return m_bIsFirst; }
    virtual void setIsFisrt(bool first) { m_bIsFirst = first; }
    // The current campaign sub-layer type.
    virtual int getCampaignType() { return m_nCampaignType; }
    virtual void setCampaignType(int type) { m_nCampaignType = type; }
    // Reads the frame and plays its "open"; the feature window opens on the next frame.
    virtual bool init(int type, bool first);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Opens the feature window of a type; 14 and unknown types change nothing.
    void entersubLayer(int type);
    // Leaves a feature window (the raid screens' close): the current page is entered
    // again, except a raid page (15, 16, 17), which would only open the same raid once
    // more: the hub goes back to its main screen instead.
    void leaveFeature();
    // Whether the client has the feature window of a type.
    static bool hasFeature(int type);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The frame layout's root, null before init.
    cocos2d::CCNode* getRoot() { return m_pRoot; }

protected:
    ZR_LayerMainCampaign();
    virtual ~ZR_LayerMainCampaign();

private:
    // Puts `window` in place of the current feature window, or on top of the container.
    void placeLayer(ZR_LayerWindow* window);
    // Registers for the replies of a request and sends it without payload.
    void request(unsigned short id, unsigned short tag, const unsigned short* replies, unsigned int count);
    void listen(unsigned short id);
    void stopListening(unsigned short id);

    cocos2d::CCNode* m_pRoot;
    bool m_bIsFirst;
    int m_nCampaignType;
};

#endif
