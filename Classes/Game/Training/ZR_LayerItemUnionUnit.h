#ifndef __ZR_LAYERITEMUNIONUNIT_H__
#define __ZR_LAYERITEMUNIONUNIT_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

class ItemData;
namespace cocos2d { class CCLabelTTF; }

// One fragment-compound cell: the fragment's icon, name, owned and needed count,
// and a compound button (request 10631 with the fragment's template id).
class ZR_LayerItemUnionUnit : public cocos2d::CCLayer
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerItemUnionUnit* create();

    virtual bool init();
    // Shows the fragment stack (its template id is kept, not the record) and redraws.
    void setData(ItemData* fragment);
    void onComposeClicked(cocos2d::CCObject* sender);

    unsigned short getFragmentID() const { return m_fragmentID; }

protected:
    ZR_LayerItemUnionUnit();
    virtual ~ZR_LayerItemUnionUnit();

    unsigned short m_fragmentID;
    cocos2d::CCNode* m_pIcon;
    cocos2d::CCLabelTTF* m_pName;
    cocos2d::CCLabelTTF* m_pCount;
};

#endif
