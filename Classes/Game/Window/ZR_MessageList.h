#ifndef __ZR_MESSAGE_LIST_H__
#define __ZR_MESSAGE_LIST_H__

// The floating message list: one-line notices rise one after another from
// below the screen into a stack in its upper part, stay for a moment and rise
// out of the top edge; after the last one the list removes itself and tells
// its host when the host is a ZR_MsgListDelegate.

#include <string>

#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d { class CCArray; }

// A notice entry: builds the layer that draws its line.
class ZR_MessageDetail : public cocos2d::CCLayer {
public:
    virtual cocos2d::CCLayer* getDetailLayer() = 0;
};

// Title and detail side by side, the detail in its own colour (white unless set).
class ZR_MessageTitleWithDetail : public ZR_MessageDetail {
public:
    ZR_MessageTitleWithDetail();
    static ZR_MessageTitleWithDetail* create();
    virtual bool init();

    virtual cocos2d::CCLayer* getDetailLayer();
    virtual std::string getTitle() { return m_title; }
    virtual void setTitle(std::string title) { m_title = title; }
    virtual std::string getDetail() { return m_detail; }
    virtual void setDetail(std::string detail) { m_detail = detail; }
    virtual cocos2d::ccColor3B getDetailColor() { return m_detailColor; }
    virtual void setDetailColor(cocos2d::ccColor3B color) { m_detailColor = color; }

private:
    std::string m_title;
    std::string m_detail;
    cocos2d::ccColor3B m_detailColor;
};

// One line of the list, sized by its layout "ccbfiles/obj_messagelist_unit.ccbi".
class ZR_MessageUnit : public cocos2d::CCLayer {
public:
    ZR_MessageUnit();
    virtual ~ZR_MessageUnit();
    static ZR_MessageUnit* create();
    virtual bool init();

    virtual void setBackgroundSize(const cocos2d::CCSize&) {}
    // Puts the line into the unit, centred.
    virtual void setMessageDetail(cocos2d::CCLayer* line);

private:
    cocos2d::CCNode* m_pNode;
};

class ZR_MessageListWnd : public cocos2d::CCLayer {
public:
    ZR_MessageListWnd();
    static ZR_MessageListWnd* create();

    virtual float getDelayTime() { return m_fDelayTime; }
    virtual void setDelayTime(float seconds) { m_fDelayTime = seconds; }

    // Starts the units already added (tagged 0, 1, ...).
    void show();
    void onUnitReached(cocos2d::CCNode* unit);
    void onMoveOut(cocos2d::CCNode* unit);

private:
    float m_fDelayTime;
    float m_fListHeight;
    unsigned int m_uUnitCount;
};

// The host of a list, told once its last line has gone.
class ZR_MsgListDelegate {
public:
    virtual ~ZR_MsgListDelegate() {}
    virtual void onListRemoved() = 0;
};

class ZR_MessageList {
public:
    // Shows the ZR_MessageDetail objects of `entries` (others are skipped), a
    // step of `stepTime` seconds apart, over `host` (null: the running scene).
    static void showMessageDetail(cocos2d::CCArray* entries, float stepTime, cocos2d::CCNode* host);
};

#endif
