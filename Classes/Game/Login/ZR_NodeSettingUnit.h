#ifndef __ZR_NODESETTINGUNIT_H__
#define __ZR_NODESETTINGUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { namespace extension { class CCControlButton; } }
class ZR_LayerSettingMain;

// A row of the settings list: a small window that reads its own layout with
// itself as owner and keeps the node bound as "size".
class ZR_NodeSettingUnit : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    ZR_NodeSettingUnit();
    virtual ~ZR_NodeSettingUnit();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCNode* getSizeNode() const { return size; }
    // The settings window this row stands in, or null when it stands in none.
    ZR_LayerSettingMain* findSettingMain();

    // Allocates a row, runs its init and autoreleases it; null when init fails.
    template <class T>
    static T* createUnit()
    {
        T* row = new T();
        if (row->init())
        {
            row->autorelease();
            return row;
        }
        delete row;
        return nullptr;
    }

protected:
    // Layer set-up, then the layout read with the row as owner and added;
    // false when the layout can't be read.
    bool initWithLayout(const char* layout);
    // Binds a button member, retained; true when the name was `name`.
    bool bindButton(const char* memberName, const char* name, cocos2d::CCNode* node,
                    cocos2d::extension::CCControlButton*& member);
    static void setShown(cocos2d::CCNode* node, bool shown);

    cocos2d::CCNode* size;
};

#endif
