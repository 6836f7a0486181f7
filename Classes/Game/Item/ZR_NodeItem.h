#ifndef __ZR_NODEITEM_H__
#define __ZR_NODEITEM_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

class ItemData;
namespace cocos2d { class CCSprite; class CCLabelFX; }

// The small square icon of an item: picture on a quality frame tinted in the
// quality colour, level, plus-rank and count texts, and a fragment mark.
// What it shows is fixed when it is made.
class ZR_NodeItem : public cocos2d::CCLayer,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver
{
public:
    // Icon of an owned item by unique id (0 draws an empty slot), autoreleased.
    static ZR_NodeItem* create(unsigned long long uid);
    // Icon of an item template (picture, plain frame and colour only).
    static ZR_NodeItem* create(unsigned short typeID);
    // Icon of an owned record (the same look as by unique id); null for a null record.
    static ZR_NodeItem* create(ItemData* item);
    // Any picture in a frame of the given quality row.
    static ZR_NodeItem* create(const char* image, unsigned char quality);

    virtual unsigned long long getItemId() { return m_ItemId; }
    virtual void setItemId(unsigned long long id) { m_ItemId = id; }
    // The template id of a template icon.
    virtual unsigned short getItemType() { return m_ItemType; }
    virtual void setItemType(unsigned short type) { m_ItemType = type; }
    virtual bool init(unsigned long long uid);
    virtual bool init(unsigned short typeID);
    virtual bool init(ItemData* item);
    virtual bool init(const char* image, unsigned char quality);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // The frame's colour, for tinting a name in the item's quality.
    cocos2d::ccColor3B getNodeColor();
    // Writes the number into the count label (its visibility unchanged).
    void setNum(int number);

protected:
    ZR_NodeItem();
    virtual ~ZR_NodeItem();
    // Autoreleases the icon when its init succeeded, else deletes it (null).
    static ZR_NodeItem* finish(ZR_NodeItem* icon, bool ok);
    // Fills the icon from an owned record (null: the empty icon).
    void fillOwned(ItemData* item);

    cocos2d::CCSprite* ItemIcon;
    cocos2d::CCLabelFX* ItemLevel;
    cocos2d::CCLabelFX* ItemNum;
    cocos2d::CCLabelFX* ItemRank;
    cocos2d::CCSprite* IconFrame;
    cocos2d::CCNode* piece;
    unsigned long long m_ItemId;
    unsigned short m_ItemType;
};

#endif
