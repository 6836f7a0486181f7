#ifndef __ZR_LAYERCOMMANDMENU_H__
#define __ZR_LAYERCOMMANDMENU_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension { class CCBAnimationManager; class CCScrollView; }
}
class ZR_SceneMain;

// What the slide-in command menus of the main hub share: their layout with the
// timelines "open" and "close", the horizontally scrolling row of entries, the
// touch blocker while closing, and closing both menus on a touch outside the node
// "scrollsize".
class ZR_LayerCommandMenu : public cocos2d::CCLayer,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // Touch priority of the menus and their scroll list; the menus swallow the touches they claim.
    static const int kTouchPriority = -128;

    // Plays "open" and closes any open wait or message box.
    virtual void onOpen();
    // Plays "close" behind the invisible touch blocker (10 seconds at most); the menu
    // leaves its parent when the timeline ends.
    virtual void onClose();
    virtual void onCloseComplete();
    virtual void onExit();

    virtual void registerWithTouchDispatcher();
    // A touch outside "scrollsize" (left, right or above it) closes both menus of the hub and is claimed.
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // The replies the menu listens for.
    virtual void onServerMsgRecv(cocos2d::CCNode* sender, void* data) = 0;

    cocos2d::extension::CCBAnimationManager* getAnimationManager() { return m_pAnimationManager; }
    cocos2d::extension::CCScrollView* getScrollView() { return m_pScrollView; }

    // The hub (tag 101 of the running scene), or null.
    static ZR_SceneMain* findHub();
    // "%d级开启" and "主公，此功能%d级开放" with a level.
    static std::string openAtText(int level);
    static std::string openNoticeText(int level);

protected:
    ZR_LayerCommandMenu();
    virtual ~ZR_LayerCommandMenu();
    // Reads the menu's layout with the menu as owner and keeps its timelines.
    bool initWithLayout(const char* layout);
    // Puts a horizontal scroll view the size of `frame` into it and reads the row of
    // entries into it as its content, sized as "scrollsize".
    void buildList(cocos2d::CCNode* frame, const char* listLayout);
    // Switches to a hub screen; nothing without a hub.
    void enterHubLayer(int main, int sub);
    void showNotice(const std::string& text);
    // True when the role has reached `limit`; otherwise shows the closed entry's notice.
    bool isOpen(int limit);
    void showWait(const char* text, float seconds);
    // Registers and unregisters the menu's reply handler (unregistering only while the
    // socket client lives).
    void listen(unsigned short id);
    void stopListening(unsigned short id);

    static void setShown(cocos2d::CCNode* node, bool shown);
    static void setText(cocos2d::CCLabelTTF* label, const std::string& text);

    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    cocos2d::extension::CCScrollView* m_pScrollView;
    cocos2d::CCNode* scrollsize;
};

// Binds a label member as CCLabelTTF (empty when the node is of another kind) or a node member.
#define ZR_BIND_LABEL(NAME, MEMBER)                                              \
    if (pTarget == this && strcmp(pMemberVariableName, NAME) == 0)              \
    {                                                                           \
        cocos2d::CCLabelTTF* label = dynamic_cast<cocos2d::CCLabelTTF*>(pNode); \
        CC_SAFE_RETAIN(label);                                                  \
        CC_SAFE_RELEASE(MEMBER);                                                \
        MEMBER = label;                                                         \
        return true;                                                            \
    }
#define ZR_BIND_NODE(NAME, MEMBER)                                 \
    if (pTarget == this && strcmp(pMemberVariableName, NAME) == 0) \
    {                                                              \
        CC_SAFE_RETAIN(pNode);                                     \
        CC_SAFE_RELEASE(MEMBER);                                   \
        MEMBER = pNode;                                            \
        return true;                                               \
    }

#endif
