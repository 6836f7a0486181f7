#ifndef __CSTATUSBUTTON_H__
#define __CSTATUSBUTTON_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// Two nodes of a layout, one drawn while a step is reached ("open") and one while it
// is not ("close"). Kept by value; the owner binds both nodes.
class CStatusButton : public cocos2d::CCObject
{
public:
    CStatusButton();
    CStatusButton(const CStatusButton& other);
    CStatusButton& operator=(const CStatusButton& other);
    virtual ~CStatusButton();

    virtual bool init() { return true; }

    // Retains the node, releasing the one held; null for none.
    void setOpenNode(cocos2d::CCNode* node);
    void setCloseNode(cocos2d::CCNode* node);
    cocos2d::CCNode* getOpenNode() const { return m_pOpenNode; }
    cocos2d::CCNode* getCloseNode() const { return m_pCloseNode; }

    // Shows the open node and hides the close one; nothing unless both are bound.
    void open();
    // Hides the open node and shows the close one; nothing unless both are bound.
    void close();

private:
    cocos2d::CCNode* m_pOpenNode;
    cocos2d::CCNode* m_pCloseNode;
};

#endif
