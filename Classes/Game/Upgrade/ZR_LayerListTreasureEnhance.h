#ifndef __ZR_LAYERLISTTREASUREENHANCE_H__
#define __ZR_LAYERLISTTREASUREENHANCE_H__

#include "Game/Window/ZR_LayerWindow.h"

class ItemData;
namespace cocos2d { class CCArray; }

// The treasure picker of the refine screen (its logic parent): picks the treasure
// to refine, or up to four food treasures.
class ZR_LayerListTreasureEnhance : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListTreasureEnhance* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    unsigned long long getItemID() const { return m_itemID; }
    // Hands the treasure to the refine screen and closes on the next frame.
    void changeItem(unsigned long long itemUID);
    // Toggles the treasure in the pick list: false when removed or refused
    // (four already picked, with a notice), true when added.
    bool changeSelect(ItemData* treasure);
    // The picked food treasures (ItemData).
    cocos2d::CCArray* getSelectArray() { return m_pSelected; }

protected:
    ZR_LayerListTreasureEnhance();
    virtual ~ZR_LayerListTreasureEnhance();
    void closeLater();

    unsigned long long m_itemID;
    cocos2d::CCArray* m_pSelected;
};

#endif
