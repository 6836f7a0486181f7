#ifndef __ZR_CCBUIMEMAUTOBINDING_H__
#define __ZR_CCBUIMEMAUTOBINDING_H__

#include <map>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "base_nodes/CCNode.h"
#include "ZR_LayerWindow.h"

// A window whose layout members are named by numbers ("1", "2", ...) and are
// reached by number. The subclass reads its layout with the window as owner.
class ZR_CCBUIMemAutoBinding : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    ZR_CCBUIMemAutoBinding();
    virtual ~ZR_CCBUIMemAutoBinding();

    virtual bool init();
    // Keeps a member whose name starts with a number other than 0 under that
    // number; takes every member of this window, dropping the others.
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The node bound under `n` as a T, or null.
    template <typename T = cocos2d::CCNode>
    T* getItem(unsigned int n)
    {
        std::map<unsigned int, cocos2d::CCNode*>::iterator it = m_items.find(n);
        return it == m_items.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    // Sets the text of item `n` when it is a CCLabelTTF.
    virtual void setItemText(unsigned int n, const char* text);
    virtual void visiableItem(unsigned int n, bool visible);
    // Adds `child` to item `n` with the child's own z order.
    virtual void itemAddChild(unsigned int n, cocos2d::CCNode* child);
    // Adds `child` to item `n` at z order 0 with `tag`.
    virtual void itemAddChild(unsigned int n, cocos2d::CCNode* child, int tag);

protected:
    std::map<unsigned int, cocos2d::CCNode*> m_items;
};

#endif
